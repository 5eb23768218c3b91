// The DLL's CalculateRows held to the row-by-row sequence over the shared table, as on Linux.
#include <gtest/gtest.h>

#include "uHostLibrary.h"
#include "uRowsCheck.h"

namespace {

using Rows = THostTest;

TEST_F(Rows, EveryTableRowOverRandomColumnsMatchesTheSequence) {
    RowsCheck::ExpectEveryTableRowMatchesTheSequence(FCalcIntf);
}

TEST_F(Rows, ResultsOverAColumnMatchTheSequence) {
    RowsCheck::ExpectResultsOverAColumnMatchTheSequence(FCalcIntf);
}

TEST_F(Rows, OneRowOfEachColumnCountMatchesTheSequence) {
    RowsCheck::ExpectOneRowOfEachColumnCountMatchesTheSequence(FCalcIntf);
}

}  // namespace
