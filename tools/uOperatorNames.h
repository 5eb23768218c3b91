// The operators of the language as the tool shows and checks them, taken from the engine's operator table at
// compile time, so that a row added or renamed there shows here without an edit.
#ifndef EXPRCALC_TOOLS_UOPERATORNAMES_H
#define EXPRCALC_TOOLS_UOPERATORNAMES_H

#include <array>
#include <string_view>

#include "uCalculatorTable.h"

struct TToolOperator {
    char Code;              // the byte that stands for it in prepared text
    int Rank;               // a smaller rank binds tighter
    std::string_view Name;  // empty where only the code is written
    int Arity;              // 2, 1, or 0 for punctuation

    // The code is written for itself where it is plain ASCII; the codes from 0x80 up have only their names.
    constexpr bool CodeIsWritten() const { return static_cast<unsigned char>(Code) < 0x80; }
};

// Every row of the table, in its order. Only the fields are copied: the tool never calls the engine's functions.
inline constexpr std::array<TToolOperator, kOperatorCount> kToolOperators = [] {
    std::array<TToolOperator, kOperatorCount> rows{};
    for (int i = 0; i < kOperatorCount; ++i)
        rows[i] = {OperatorTable[i].Code, OperatorTable[i].Priority, OperatorTable[i].Name, OperatorTable[i].ArgCount};
    return rows;
}();

// The operator names in the order preparation replaces them: a name that occurs in a longer one comes after it,
// so the first one found in a text is the one preparation takes.
inline constexpr std::array<std::string_view, SubstitutionOrder.size()> kNamesInSubstitutionOrder = [] {
    std::array<std::string_view, SubstitutionOrder.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = OperatorTable[SubstitutionOrder[i]].Name;
    return names;
}();

// The row whose code is the byte, or nullptr.
constexpr const TToolOperator* FindToolOperator(char code) {
    for (const TToolOperator& row : kToolOperators)
        if (row.Code == code) return &row;
    return nullptr;
}

#endif
