#include "uNumberText.h"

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

}  // namespace

// The language has no exponent form, so a result is printed in plain decimal wherever that stays short enough
// to read: from 1e-7 up to 1e21, the bounds within which a plain text is at most 28 characters.
std::string FormatNumber(double value) {
    if (!std::isfinite(value)) return FormatSpecial(value);
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= kPlainFrom && magnitude < kPlainBelow);
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   plain ? std::chars_format::fixed : std::chars_format::scientific).ptr;
    return std::string(buffer, end);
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
