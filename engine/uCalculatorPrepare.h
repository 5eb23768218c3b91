// Preparation of expression text: spaces removed, every operator name replaced by its row's code.
#ifndef EXPRCALC_UCALCULATORPREPARE_H
#define EXPRCALC_UCALCULATORPREPARE_H

#include <cstdint>
#include <string>
#include <string_view>

enum TReplaceFlags : uint8_t {
    rfNone = 0,
    rfReplaceAll = 1,  // every occurrence, not only the first
    rfIgnoreCase = 2,  // ASCII letters match their other case; every other byte must be equal
};

// Replaces Pattern by NewText in Text, left to right, never searching what a replacement put in. An empty pattern
// is never found. Everything outside the occurrences keeps its letter case.
std::string ReplaceText(std::string_view Text, std::string_view Pattern, std::string_view NewText, uint8_t Options);

// The prepared form of an expression text.
std::string PrepareExpression(std::string_view Text);

#endif
