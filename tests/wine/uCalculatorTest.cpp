// ICalculator through its vtable, as a Windows host calls it: reference counts, interface queries, every slot,
// independent calculators, and a COM smart pointer that needs __uuidof(ICalculator).
#include <windows.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include "uHostLibrary.h"
#include "uQueryInterfaceCheck.h"

namespace {

using Calculator = THostTest;
using SmartPointer = THostTest;
using Microsoft::WRL::ComPtr;

// A new calculator starts with one reference, the caller's. AddRef and Release return the count
// after the change, so 0 marks the last one.
TEST_F(Calculator, ReferenceCountsFollowAddRefAndRelease) {
    ICalculator* calc = NewCalculator();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->AddRef(), 2u);
    EXPECT_EQ(calc->Release(), 1u);
    EXPECT_EQ(calc->Release(), 0u);
}

TEST_F(Calculator, QueryInterfaceHandsOutTheCalculatorForItsTwoInterfacesOnly) {
    ICalculator* calc = NewCalculator();
    ExpectQueryInterfaceHandsOutKnownInterfacesOnly(calc);
    // A count of 0 here also shows that the helper gave back each reference its queries took.
    EXPECT_EQ(calc->Release(), 0u);
}

TEST_F(Calculator, QueryInterfaceLeadsBetweenTheTwoInterfaces) {
    ICalculator* calc = NewCalculator();
    ExpectQueryInterfaceLeadsBetweenTheTwoInterfaces(calc);
    EXPECT_EQ(calc->Release(), 0u);
}

TEST_F(Calculator, CalcIntfReleasesTheCalculatorItReplaces) {
    ICalculator* old = NewCalculator();
    // The second reference keeps the old calculator alive when FCalcIntf releases the one held in
    // the variable: the count goes 2, 1, then 0 at the Release below. Without it that Release
    // would touch a destroyed object.
    old->AddRef();
    ICalculator* variable = old;
    FCalcIntf(&variable);
    ASSERT_NE(variable, old);
    EXPECT_EQ(old->Release(), 0u);
    EXPECT_EQ(variable->Release(), 0u);
}

TEST_F(Calculator, EveryMethodAnswersThroughItsSlot) {
    ICalculator* calc = NewCalculator();
    calc->SetExpression("y * 2 + 1");
    EXPECT_STREQ(calc->GetExpression(), "y * 2 + 1");
    calc->AddParam("y", 4.5);
    // The parameter added after the expression still counts: 4.5 * 2 + 1 = 10.
    EXPECT_EQ(calc->Calculate(), 10);
    EXPECT_TRUE(calc->CalculateBool());
    EXPECT_EQ(calc->CalcExpression("y-4.5"), 0);
    EXPECT_FALSE(calc->CalcExpressionBool("y<1"));
    EXPECT_TRUE(calc->CalcExpressionBool("PI>3"));
    // With false the constant PI goes too, so PI+1 fails with 0 and a message; true brings PI
    // back.
    calc->ClearParams(false);
    EXPECT_EQ(calc->CalcExpression("PI+1"), 0);
    EXPECT_STREQ(calc->GetErrorText(), kStackError);
    calc->ClearParams(true);
    EXPECT_EQ(calc->CalcExpression("PI"), 3.141592653589793);
    EXPECT_EQ(calc->Release(), 0u);
}

TEST_F(Calculator, TwoCalculatorsAreIndependent) {
    ICalculator* first = NewCalculator();
    ICalculator* second = NewCalculator();
    ASSERT_NE(first, second);
    first->AddParam("y", 5);
    first->SetExpression("y*2");
    EXPECT_EQ(second->CalcExpression("1+"), 0);
    EXPECT_STREQ(first->GetErrorText(), "");
    // CalcExpression keeps its text as the calculator's expression, even when it fails.
    EXPECT_STREQ(second->GetExpression(), "1+");
    // Only the first calculator knows y, so the same text fails here and gives 5 * 2 = 10 there.
    EXPECT_EQ(second->CalcExpression("y*2"), 0);
    EXPECT_STREQ(second->GetErrorText(), kStackError);
    EXPECT_EQ(first->Calculate(), 10);
    EXPECT_STREQ(first->GetExpression(), "y*2");
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_EQ(first->Release(), 0u);
}

TEST_F(SmartPointer, UuidofNamesTheCalculatorInterface) {
    EXPECT_TRUE(IsEqualGUID(__uuidof(ICalculator), IID_ICalculator));
    EXPECT_TRUE(IsEqualGUID(__uuidof(ICalculatorDiagnostics), IID_ICalculatorDiagnostics));
}

// ComPtr's As finds the third interface by its uuid, on the same object.
TEST_F(SmartPointer, ComPtrReachesTheDiagnosticsInterface) {
    ComPtr<ICalculator> calc;
    // FCalcIntf releases what the variable already holds, so the pointer passed must be null or
    // own a reference; a fresh ComPtr is null.
    FCalcIntf(calc.GetAddressOf());
    ASSERT_NE(calc.Get(), nullptr);
    ComPtr<ICalculatorDiagnostics> diagnostics;
    ASSERT_EQ(calc.As(&diagnostics), S_OK);
    calc->SetExpression("1 + 2)");
    // The unmatched parenthesis is one finding, seen through the other interface without a call to
    // Calculate.
    EXPECT_EQ(diagnostics->GetFindingCount(), 1u);
}

TEST_F(SmartPointer, ComPtrHoldsQueriesAndReleasesTheCalculator) {
    ComPtr<ICalculator> calc;
    FCalcIntf(calc.GetAddressOf());
    ASSERT_NE(calc.Get(), nullptr);
    {
        ComPtr<IUnknown> unknown;
        ASSERT_EQ(calc.As(&unknown), S_OK);
        ComPtr<ICalculator> again;
        ASSERT_EQ(unknown.As(&again), S_OK);
        EXPECT_EQ(again.Get(), calc.Get());
        EXPECT_EQ(again->CalcExpression("1+2*3"), 7);
    }
    // The two pointers of the block have given their references back.
    EXPECT_EQ(calc.Get()->AddRef(), 2u);
    EXPECT_EQ(calc.Get()->Release(), 1u);
    // Detach hands over the last reference without releasing it, so the destructor of calc does
    // not release it a second time.
    ICalculator* raw = calc.Detach();
    EXPECT_EQ(raw->Release(), 0u);
}

}  // namespace
