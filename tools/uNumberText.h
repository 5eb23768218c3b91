// Numbers as the tool reads and prints them.
#ifndef EXPRCALC_TOOLS_UNUMBERTEXT_H
#define EXPRCALC_TOOLS_UNUMBERTEXT_H

#include <optional>
#include <string>
#include <string_view>

// The shortest text that reads back to the same double; "inf", "-inf" and "nan" for the special values.
std::string FormatNumber(double value);

// A short label for a chart axis: six significant digits are enough to read it.
std::string FormatAxisLabel(double value);

// The whole text as a decimal number ("inf" and "nan" included); nothing if any character is left over.
std::optional<double> ParseNumber(std::string_view text);

#endif
