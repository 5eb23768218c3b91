// Rows of the operator table found by what they are, never by where they stand, so that a row inserted anywhere
// leaves the tests as they were. A name that no row has does not compile.
#ifndef EXPRCALC_TESTS_UOPERATORROWS_H
#define EXPRCALC_TESTS_UOPERATORROWS_H

#include <string_view>

#include "uCalculatorTable.h"

// The row whose Name is name, exactly as the table spells it.
consteval int RowNamed(std::string_view name) {
    for (int row = 0; row < kOperatorCount; ++row)
        if (OperatorTable[row].Name == name) return row;
    throw "no row of the operator table has this name";
}

#endif
