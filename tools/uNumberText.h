// Numbers as the tool reads and prints them.
#ifndef EXPRCALC_TOOLS_UNUMBERTEXT_H
#define EXPRCALC_TOOLS_UNUMBERTEXT_H

#include <optional>
#include <string>
#include <string_view>

// Magnitudes printed in plain decimal: from kPlainFrom up to, not including, kPlainBelow (and 0).
inline constexpr double kPlainFrom = 1e-7;
inline constexpr double kPlainBelow = 1e21;

// The shortest digits that read back to the same double, in plain decimal (100000, 0.0001) between kPlainFrom
// and kPlainBelow, in exponent form (1e+21) beyond; "inf", "-inf" and "nan" for the special values.
std::string FormatNumber(double value);

// A short label for a chart axis: six significant digits are enough to read it.
std::string FormatAxisLabel(double value);

// The whole text as a decimal number ("inf" and "nan" included); nothing if any character is left over.
std::optional<double> ParseNumber(std::string_view text);

#endif
