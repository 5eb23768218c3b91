/*
 * Checks the calculator as a client meets it: results and truth values, how long text, parameters
 * and error messages last, and that two calculators share none of them. Each test builds its own
 * TTestCalculator, so nothing carries over between tests; within a test the state carries from run
 * to run, and several expectations depend on that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "uQueryInterfaceCheck.h"
#include "uTestCalculator.h"

TEST(Calculator, ANewCalculatorEvaluatesTheEmptyText) {
    TTestCalculator calc;
    EXPECT_STREQ(calc->GetExpression(), "");
    EXPECT_STREQ(calc->GetErrorText(), "");
    EXPECT_EQ(calc->Calculate(), 0);
    EXPECT_FALSE(calc->CalculateBool());
    EXPECT_STREQ(calc->GetErrorText(), "");
}

TEST(Calculator, CalcExpressionKeepsTheTextSet) {
    TTestCalculator calc;
    EXPECT_EQ(calc->CalcExpression("1+2*3"), 7);
    EXPECT_STREQ(calc->GetExpression(), "1+2*3");
    EXPECT_EQ(calc->Calculate(), 7);
}

TEST(Calculator, ResultsNearZeroSnapToPositiveZero) {
    struct TCase {
        const char* Text;
        double Value;  // compared bit for bit, so that -0 is told from +0
        bool Truth;
    };
    // 1e-11 becomes 0 while 2e-10 is kept, so the threshold lies between them. In plain double
    // arithmetic 0*(0-1) would give -0 and the last case -1e-11.
    const TCase cases[] = {
        {"0.00000000001", 0, false},
        {"0.0000000002", 2e-10, true},
        {"0*(0-1)", 0, false},
        {"(0-0.00000000001)*1", 0, false},
    };
    TTestCalculator calc;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        ExpectRun(calc, {c.Text, c.Value, ""});
        EXPECT_EQ(calc->CalculateBool(), c.Truth);
    }
}

TEST(Calculator, TheErrorTextPersistsUntilTheNextFailure) {
    TTestCalculator calc;
    // The second run succeeds with 2 and still reports the message that "1+" left.
    ExpectRuns(calc, {{"1+", 0, kStackError}, {"2", 2, kStackError}});
    calc->SetExpression("3");
    calc->ClearParams(false);
    EXPECT_STREQ(calc->GetErrorText(), kStackError);
    ExpectRuns(calc, {
        {"1..2", 0, kNumberError},
        {"(1)(2)", 0, kNumberError},  // two values left: 0, and no message of its own
    });
}

TEST(Calculator, BooleanResults) {
    const std::pair<const char*, bool> cases[] = {
        {"2>1", true}, {"1>2", false}, {"0-5", true}, {"INF", true}, {"1+", false},
    };
    TTestCalculator calc;
    for (const auto& [text, truth] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(calc->CalcExpressionBool(text), truth);
    }
}

TEST(Calculator, TwoCalculatorsAreIndependent) {
    TTestCalculator first, second;
    first->AddParam("x", 2);
    first->SetExpression("x+1");
    EXPECT_EQ(first->CalcExpression("1+"), 0);
    EXPECT_STREQ(second->GetExpression(), "");
    EXPECT_STREQ(second->GetErrorText(), "");
    // x was added to the first calculator only, so here it is unknown and the run fails.
    EXPECT_EQ(second.Run("x+1"), std::make_pair(0.0, std::string(kStackError)));
    // The failed "1+" cost the first calculator no parameters: x is still 2, so 2+1 gives 3.
    EXPECT_EQ(first->CalcExpression("x+1"), 3);
}

TEST(Calculator, QueryInterfaceHandsOutKnownInterfacesOnly) {
    TTestCalculator calc;
    ExpectQueryInterfaceHandsOutKnownInterfacesOnly(calc.get());
}

TEST(Calculator, QueryInterfaceLeadsBetweenTheTwoInterfaces) {
    TTestCalculator calc;
    ExpectQueryInterfaceLeadsBetweenTheTwoInterfaces(calc.get());
}
