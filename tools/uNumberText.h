// Numbers as the tool reads and prints them.
#ifndef EXPRCALC_TOOLS_UNUMBERTEXT_H
#define EXPRCALC_TOOLS_UNUMBERTEXT_H

#include <optional>
#include <string>
#include <string_view>

// How a result is written: Plain at every magnitude (the language has no exponent form, so any result can be
// pasted into an expression), or Compact, in exponent form outside kCompactPlainFrom to kCompactPlainBelow.
enum class TNumberForm { Plain, Compact };

inline constexpr double kCompactPlainFrom = 1e-7;
inline constexpr double kCompactPlainBelow = 1e21;

// The shortest digits that read back to the same double, written out in full (100000, 0.0001, 1e+21 as 22
// digits) or, Compact, in exponent form beyond the bounds (1e+21, 1e-08); "inf", "-inf" and "nan" for the
// special values.
std::string FormatNumber(double value, TNumberForm form = TNumberForm::Plain);

// A short label for a chart axis: six significant digits are enough to read it.
std::string FormatAxisLabel(double value);

// The whole text as a decimal number ("inf" and "nan" included); nothing if any character is left over.
std::optional<double> ParseNumber(std::string_view text);

#endif
