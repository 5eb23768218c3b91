#include "uRange.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "uNumberText.h"
#include "uUsageError.h"

namespace {

// A step that falls short of TO by rounding alone (0.3/0.1 is 2.9999999999999996) still reaches it.
constexpr double kStepSlack = 1e-9;

double ParseBound(std::string_view text, const char* what, std::string_view whole) {
    const std::optional<double> value = ParseNumber(text);
    // ParseNumber accepts "inf" and "nan", which would leave nothing countable, so they are
    // refused here.
    if (!value || !std::isfinite(*value))
        throw TUsageError("--table: " + std::string(what) + " is not a finite number: " + std::string(whole));
    return *value;
}

// FROM + i*STEP carries the rounding of the product (0.1*3 is 0.30000000000000004). Fifteen significant digits
// drop that noise; the cleaned value is kept only if it moves the point by far less than a step.
double CleanStepNoise(double value, double step) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    double cleaned = value;
    std::from_chars(buffer, end, cleaned);
    // For a value of 1234567890123456 and a step of 1, fifteen digits give 1234567890123460; that
    // is off by 4, so the uncleaned value stays.
    return std::fabs(cleaned - value) <= std::fabs(step) * kStepSlack ? cleaned : value;
}

std::size_t CountRows(double from, double to, double step, std::string_view whole) {
    if (step == 0) throw TUsageError("--table: the step must not be 0: " + std::string(whole));
    double steps = (to - from) / step;
    if (!std::isfinite(steps)) steps = to / step - from / step;  // the distance overflows; its steps need not
    if (steps < 0) throw TUsageError("--table: the step points away from TO: " + std::string(whole));
    if (!(steps + kStepSlack < static_cast<double>(kMaxTableRows)))
        throw TUsageError("--table: more than a million rows: " + std::string(whole));
    return static_cast<std::size_t>(std::floor(steps + kStepSlack)) + 1;
}

}  // namespace

double TRange::ValueAt(std::size_t row) const {
    if (row == 0) return From;
    double value = From + static_cast<double>(row) * Step;
    if (!std::isfinite(value)) value = (From / 2 + static_cast<double>(row) * (Step / 2)) * 2;  // near the range's edge
    return CleanStepNoise(value, Step);
}

TRange ParseRange(std::string_view text) {
    const auto equals = text.find('=');
    // Searching from the '=' lets the name itself hold colons. A third colon after it stays in the
    // STEP text, where ParseBound refuses it.
    const auto colon1 = text.find(':', equals == std::string_view::npos ? 0 : equals);
    const auto colon2 = colon1 == std::string_view::npos ? colon1 : text.find(':', colon1 + 1);
    if (equals == 0 || equals == std::string_view::npos || colon2 == std::string_view::npos)
        throw TUsageError("--table wants NAME=FROM:TO:STEP: " + std::string(text));
    TRange range;
    range.Name = std::string(text.substr(0, equals));
    range.From = ParseBound(text.substr(equals + 1, colon1 - equals - 1), "FROM", text);
    range.To = ParseBound(text.substr(colon1 + 1, colon2 - colon1 - 1), "TO", text);
    range.Step = ParseBound(text.substr(colon2 + 1), "STEP", text);
    range.Rows = CountRows(range.From, range.To, range.Step, text);
    return range;
}
