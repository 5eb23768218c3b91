#include "uNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

std::string FormatSpecial(double value) {
    if (std::isnan(value)) return "nan";  // one spelling, whatever the sign bit of the NaN
    return value > 0 ? "inf" : "-inf";
}

// GCC 12's from_chars reports a value too small for a double like one too large. As the library does for
// number tokens, the small one reads as its nearest double (0 or a subnormal); the large one is refused.
// strtod is safe here: the tool never changes the C locale, so its decimal separator is the point.
std::optional<double> NearestIfTooSmall(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    return value;
}

// The shortest digits that read back, in exponent form ("-1.5e-08"), written out in full ("-0.000000015"). The
// fixed form of std::to_chars would give the exact value's digits instead where they are not shorter (all 309 of
// 1e308's).
std::string WrittenOut(std::string_view scientific) {
    const bool negative = scientific.front() == '-';
    if (negative) scientific.remove_prefix(1);
    const auto e = scientific.find('e');
    std::string digits(scientific.substr(0, e));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    int exponent = 0;
    const std::string_view power = scientific.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(), exponent);
    std::string text;
    if (exponent < 0) {
        text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        text = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." + digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return negative ? "-" + text : text;
}

}  // namespace

std::string FormatNumber(double value, TNumberForm form) {
    if (!std::isfinite(value)) return FormatSpecial(value);
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buffer[32];
    const std::string scientific(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr);
    const double magnitude = std::fabs(value);
    const bool compact = form == TNumberForm::Compact && (magnitude < kCompactPlainFrom || magnitude >= kCompactPlainBelow);
    return compact ? scientific : WrittenOut(scientific);
}

std::string FormatAxisLabel(double value) {
    if (!std::isfinite(value)) return FormatSpecial(value);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    return std::string(buffer, end);
}

std::optional<double> ParseNumber(std::string_view text) {
    // from_chars takes no leading '+'; a user writing '+2' means 2.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return NearestIfTooSmall(std::string(text));
    if (error != std::errc()) return std::nullopt;
    return value;
}
