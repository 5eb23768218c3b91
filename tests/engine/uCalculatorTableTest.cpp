/*
 * Checks the operator table and the lookups that go with it: a row's rule fits its argument count,
 * a code leads back to its row, ranks order the operators, and names are replaced in a fixed
 * order. RowNamed finds rows by name, so the tests do not depend on row numbers.
 */
#include "uCalculatorTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uOperatorRows.h"

// A row whose ArgCount is neither 1 nor 2 must have both rule pointers null.
TEST(OperatorTable, EveryRowWithOperandsHasTheRuleOfItsArity) {
    for (const TOperatorRec& row : OperatorTable) {
        // The cast through unsigned char shows codes above 0x7F as 128 to 255 even where char is
        // signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(row.Code)));
        EXPECT_EQ(row.Unary != nullptr, row.ArgCount == 1);
        EXPECT_EQ(row.Binary != nullptr, row.ArgCount == 2);
    }
}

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

TEST(OperatorTable, RanksOrderTheOperators) {
    // A lower rank binds tighter. The code passed must have a row, because the result of
    // FindOperator indexes the table directly.
    auto rank = [](char code) { return OperatorTable[FindOperator(code)].Priority; };
    EXPECT_EQ(rank('('), 0);
    EXPECT_LT(OperatorTable[RowNamed("Min")].Priority, rank('!'));
    EXPECT_LT(rank('!'), rank('^'));
    EXPECT_LT(rank('^'), rank('*'));
    EXPECT_EQ(rank('*'), rank('/'));
    EXPECT_LT(rank('*'), rank('+'));
    EXPECT_LT(rank('+'), rank('<'));
    EXPECT_LT(rank('<'), rank('='));
    EXPECT_LT(rank('='), rank('&'));
    EXPECT_LT(rank('&'), rank('|'));
    EXPECT_LT(rank('|'), rank(','));
    EXPECT_LT(rank(','), rank(')'));
    EXPECT_EQ(OperatorTable[RowNamed("Pow")].Priority, 10);  // "Pow" binds tighter than '^'
}

TEST(OperatorTable, NumberCharsAreThePointAndTheDigits) {
    std::string members;
    // The counter is an int because a char could not reach 256.
    for (int c = 0; c < 256; ++c)
        if (NumberChars.Contains(static_cast<char>(c))) members.push_back(static_cast<char>(c));
    EXPECT_EQ(members, ".0123456789");
}

TEST(OperatorTable, SubstitutionOrderPutsLongerNamesFirst) {
    // A name must come before any shorter one it contains. With "Log" ahead of "Log10", the text
    // "Log10(x)" would become the code of Log followed by "10(x)"; with "Sin" ahead of "ArcSin",
    // "Arc" would be left over.
    const std::vector<std::string> expected = {
        "Div", "Mod", "Plus", "Sub", "Min", "Max", "ABS", "Pow", "Sqr", "Sqt", "Log2", "Log10", "Log", "Ln",
        "Ldexp", "Fact", "Hypot", "ArcSinh", "ArcSin", "Sinh", "Sin", "ArcCosh", "ArcCos", "Cosh", "Cos",
        "ArcTanh", "ArcTan", "Tanh", "Tan", "ArcCotH", "ArcCot", "CotH", "Cot", "ArcSecH", "ArcSec", "SecH", "Sec",
        "ArcCscH", "ArcCsc", "CscH", "Csc", "RTD", "DTR", "<=", ">=", "<>", "and", "or", "not"};
    std::vector<std::string> actual;
    for (uint8_t row : SubstitutionOrder) actual.emplace_back(OperatorTable[row].Name);
    EXPECT_EQ(actual, expected);
}
