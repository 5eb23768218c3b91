// The shared table of expressions, evaluated by the DLL: the same results and messages as on Linux.
#include <gtest/gtest.h>

#include <string>

#include "uFaultCompositionCases.h"
#include "uHostLibrary.h"

namespace {

using ExpressionTable = THostTest;
using Trigonometry = THostTest;
using FaultComposition = THostTest;

void ExpectRow(TCalcIntf calcIntf, const TExpressionCase& row) {
    SCOPED_TRACE(row.Text);
    const TRowResult result = RunRow(calcIntf, row.Text);
    EXPECT_TRUE(MatchesExpected(row, result.Value)) << "got " << testing::PrintToString(result.Value);
    EXPECT_EQ(result.Error, row.Error);
}

TEST_F(ExpressionTable, EveryRowGivesItsResultAndMessage) {
    for (const TExpressionCase& row : kExpressionCases) ExpectRow(FCalcIntf, row);
}

TEST_F(FaultComposition, ANaNOperandWinsBesideAnOperandAtAFaultValue) {
    for (const auto& row : ComposedCases::NaNCases()) ExpectRow(FCalcIntf, {row.Text.c_str(), row.Value, row.Error});
}

// The C library of the DLL raises some faults in the x87 unit alone, where a later rounding must not clear them.
TEST_F(FaultComposition, AFaultSurvivesTheRoundingRowsAfterIt) {
    for (const auto& row : ComposedCases::FaultThenRoundingCases())
        ExpectRow(FCalcIntf, {row.Text.c_str(), row.Value, row.Error});
}

// Far from zero the x87 unit's own reduction of the argument is wrong; these are the library's values on Linux.
TEST_F(Trigonometry, LargeArgumentsMatchTheLinuxValues) {
    const std::string e15 = "1" + std::string(15, '0');
    const std::string e22 = "1" + std::string(22, '0');
    const std::string e300 = "1" + std::string(300, '0');
    const struct {
        std::string Text;
        double Linux;
    } rows[] = {
        {"Sin(" + e15 + ")", 0.8582727931702359},  {"Cos(" + e15 + ")", -0.5131937377869703},
        {"Tan(" + e15 + ")", -1.672414782127583},  {"Sin(" + e22 + ")", -0.8522008497671888},
        {"Cos(" + e22 + ")", 0.523214785395139},   {"Tan(" + e22 + ")", -1.628778225606899},
        {"Sin(" + e300 + ")", -0.8178819121159085}, {"Cos(" + e300 + ")", -0.5753861119575491},
        {"Tan(" + e300 + ")", 1.4214488238747245},
    };
    for (const auto& row : rows) ExpectRow(FCalcIntf, {row.Text.c_str(), row.Linux, ""});
}

}  // namespace
