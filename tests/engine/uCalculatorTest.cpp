#include "uCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
    TTestCalculator calc;
    EXPECT_EQ(calc->CalcExpression("0.00000000001"), 0);
    EXPECT_FALSE(calc->CalculateBool());
    EXPECT_EQ(calc->CalcExpression("0.0000000002"), 2e-10);
    EXPECT_TRUE(calc->CalculateBool());
    EXPECT_FALSE(std::signbit(calc->CalcExpression("0*(0-1)")));
}

TEST(Calculator, TheErrorTextPersistsUntilTheNextFailure) {
    TTestCalculator calc;
    EXPECT_EQ(calc.Run("1+"), std::make_pair(0.0, std::string(kStackError)));
    EXPECT_EQ(calc.Run("2"), std::make_pair(2.0, std::string(kStackError)));
    calc->SetExpression("3");
    calc->ClearParams(false);
    EXPECT_STREQ(calc->GetErrorText(), kStackError);
    EXPECT_EQ(calc.Run("1..2"), std::make_pair(0.0, std::string(kNumberError)));
    EXPECT_EQ(calc.Run("(1)(2)"), std::make_pair(0.0, std::string(kNumberError)));
}

TEST(Calculator, BooleanResults) {
    TTestCalculator calc;
    EXPECT_TRUE(calc->CalcExpressionBool("2>1"));
    EXPECT_FALSE(calc->CalcExpressionBool("1>2"));
    EXPECT_TRUE(calc->CalcExpressionBool("0-5"));
    EXPECT_TRUE(calc->CalcExpressionBool("INF"));
    EXPECT_FALSE(calc->CalcExpressionBool("1+"));
}

TEST(Calculator, TwoCalculatorsAreIndependent) {
    TTestCalculator first, second;
    first->AddParam("x", 2);
    first->SetExpression("x+1");
    EXPECT_EQ(first->CalcExpression("1+"), 0);
    EXPECT_STREQ(second->GetExpression(), "");
    EXPECT_STREQ(second->GetErrorText(), "");
    EXPECT_EQ(second.Run("x+1"), std::make_pair(0.0, std::string(kStackError)));
    EXPECT_EQ(first->CalcExpression("x+1"), 3);
}

TEST(Calculator, QueryInterfaceHandsOutKnownInterfacesOnly) {
    TTestCalculator calc;
    void* out = nullptr;
    ASSERT_EQ(calc->QueryInterface(IID_ICalculator, &out), CALC_S_OK);
    EXPECT_EQ(out, calc.get());
    const GUID unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    ASSERT_EQ(calc->QueryInterface(unknown, &out), CALC_S_OK);
    EXPECT_EQ(out, calc.get());
    EXPECT_EQ(calc->Release(), 2u);  // the two references QueryInterface added, then one
    EXPECT_EQ(calc->Release(), 1u);
    const GUID other = {0x117E6E53, 0x3B97, 0x46BC, {0xAF, 0xA7, 0x6B, 0xA9, 0x70, 0xE7, 0xE9, 0xFD}};
    out = &out;
    EXPECT_EQ(calc->QueryInterface(other, &out), CALC_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(calc->QueryInterface(IID_ICalculator, nullptr), CALC_E_POINTER);
    EXPECT_EQ(calc->AddRef(), 2u);
    EXPECT_EQ(calc->Release(), 1u);
}

TEST(Calculator, PreparedTextIsKeptBesideTheExpression) {
    TCalculator* calc = TCalculator::Create();
    calc->AddRef();
    calc->SetExpression(" 2 and 3 ");
    EXPECT_EQ(calc->Prepared(), "2&3");
    EXPECT_STREQ(calc->GetExpression(), " 2 and 3 ");
    EXPECT_EQ(calc->Release(), 0u);
}
