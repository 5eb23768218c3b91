// The range of --table NAME=FROM:TO:STEP: the values FROM, FROM+STEP, ... up to TO.
#ifndef EXPRCALC_TOOLS_URANGE_H
#define EXPRCALC_TOOLS_URANGE_H

#include <cstddef>
#include <string>
#include <string_view>

struct TRange {
    std::string Name;
    double From = 0;
    double To = 0;
    double Step = 1;
    std::size_t Rows = 1;

    // The value of row i, 0 <= i < Rows.
    double ValueAt(std::size_t row) const;
};

inline constexpr std::size_t kMaxTableRows = 1000000;

// Parses NAME=FROM:TO:STEP; throws TUsageError for a malformed text, a step of 0 or one pointing away from TO,
// and a range of more than kMaxTableRows rows.
TRange ParseRange(std::string_view text);

#endif
