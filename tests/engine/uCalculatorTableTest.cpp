#include "uCalculatorTable.h"

#include <gtest/gtest.h>

#include <string>

#include "uOperatorRows.h"

TEST(OperatorTable, FindOperatorFindsRowsByCode) {
    EXPECT_EQ(FindOperator('a'), kNoOperator);
    EXPECT_EQ(FindOperator('7'), kNoOperator);
    EXPECT_EQ(FindOperator('.'), kNoOperator);
    EXPECT_EQ(FindOperator(' '), kNoOperator);
    // The codes the language gives its operators lead to the rows of those names.
    EXPECT_EQ(FindOperator('&'), RowNamed("and"));
    EXPECT_EQ(FindOperator('|'), RowNamed("or"));
    EXPECT_EQ(FindOperator('!'), RowNamed("not"));
    EXPECT_EQ(FindOperator(static_cast<char>(0x96)), RowNamed("Sin"));
    EXPECT_EQ(FindOperator(static_cast<char>(0xBE)), RowNamed("Hypot"));
    EXPECT_EQ(FindOperator(static_cast<char>(0xAE)), kNoOperator);  // a byte inside the code range that no row has
    // Each row is found by its own code, so that no two rows share one.
    for (int row = 0; row < kOperatorCount; ++row) EXPECT_EQ(FindOperator(OperatorTable[row].Code), row);
}

TEST(OperatorTable, NumberCharsAreThePointAndTheDigits) {
    std::string members;
    // The counter is an int because a char could not reach 256.
    for (int c = 0; c < 256; ++c)
        if (NumberChars.Contains(static_cast<char>(c))) members.push_back(static_cast<char>(c));
    EXPECT_EQ(members, ".0123456789");
}
