// A host linked with the import library libExprCalc.dll.a: its __stdcall declarations resolve to the DLL's
// undecorated exports.
#include <gtest/gtest.h>

#include "uCalcIntf.h"

TEST(ImportLibrary, ALinkedHostCallsBothExports) {
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->CalcExpression("1+2*3"), 7);
    EXPECT_EQ(calc->Release(), 0u);
    ClearSingletons();
}
