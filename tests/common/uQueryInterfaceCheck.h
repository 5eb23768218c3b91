// QueryInterface as every host sees it, checked by one body on Linux and under Wine, so that both builds are held
// to the same rules.
#ifndef EXPRCALC_TESTS_UQUERYINTERFACECHECK_H
#define EXPRCALC_TESTS_UQUERYINTERFACECHECK_H

#include <gtest/gtest.h>

#include <initializer_list>

#include "uCalcIntf.h"

namespace QueryInterfaceCheck {

// Interfaces the calculator does not have: one that differs from IUnknown in its first field only, and one that
// differs from ICalculator in its last byte only, so that a comparison skipping either end lets them through.
inline constexpr GUID kIDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID kNearICalculator = {
    0x117E6E53, 0x3B97, 0x46BC, {0xAF, 0xA7, 0x6B, 0xA9, 0x70, 0xE7, 0xE9, 0xFD}};

}  // namespace QueryInterfaceCheck

// Calc holds one reference, the caller's, and holds exactly that one again afterwards: the calculator for
// ICalculator and IUnknown, one more reference for each; E_NOINTERFACE and a null pointer for any other
// interface; E_POINTER for a null out.
inline void ExpectQueryInterfaceHandsOutKnownInterfacesOnly(ICalculator* Calc) {
    void* out = nullptr;
    ASSERT_EQ(Calc->QueryInterface(IID_ICalculator, &out), CALC_S_OK);
    EXPECT_EQ(out, Calc);
    ASSERT_EQ(Calc->QueryInterface(IID_IUnknown, &out), CALC_S_OK);
    EXPECT_EQ(out, static_cast<IUnknown*>(Calc));
    EXPECT_EQ(Calc->Release(), 2u);
    EXPECT_EQ(Calc->Release(), 1u);
    for (const GUID& unknown : {QueryInterfaceCheck::kIDispatch, QueryInterfaceCheck::kNearICalculator}) {
        out = &out;
        EXPECT_EQ(Calc->QueryInterface(unknown, &out), CALC_E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(Calc->QueryInterface(IID_ICalculator, nullptr), CALC_E_POINTER);
    // No failed query added a reference.
    EXPECT_EQ(Calc->AddRef(), 2u);
    EXPECT_EQ(Calc->Release(), 1u);
}

// The second interface and back: one object, one reference count; its IUnknown is the calculator's.
inline void ExpectQueryInterfaceLeadsBetweenTheTwoInterfaces(ICalculator* Calc) {
    void* out = nullptr;
    ASSERT_EQ(Calc->QueryInterface(IID_ICalculatorRows, &out), CALC_S_OK);
    auto* rows = static_cast<ICalculatorRows*>(out);
    ASSERT_NE(rows, nullptr);
    EXPECT_NE(static_cast<void*>(rows), static_cast<void*>(Calc));
    EXPECT_EQ(rows->AddRef(), 3u);
    EXPECT_EQ(rows->Release(), 2u);
    void* back = nullptr;
    ASSERT_EQ(rows->QueryInterface(IID_ICalculator, &back), CALC_S_OK);
    EXPECT_EQ(back, Calc);
    void* unknown = nullptr;
    ASSERT_EQ(rows->QueryInterface(IID_IUnknown, &unknown), CALC_S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(Calc));
    void* again = nullptr;
    ASSERT_EQ(rows->QueryInterface(IID_ICalculatorRows, &again), CALC_S_OK);
    EXPECT_EQ(again, rows);
    EXPECT_EQ(rows->QueryInterface(IID_ICalculatorRows, nullptr), CALC_E_POINTER);
    EXPECT_EQ(rows->Release(), 4u);
    EXPECT_EQ(Calc->Release(), 3u);
    EXPECT_EQ(rows->Release(), 2u);
    EXPECT_EQ(rows->Release(), 1u);
    // The calculator still answers through its first interface.
    EXPECT_EQ(Calc->CalcExpression("2+3"), 5);
}

// The third interface: the same object and count, and the other two from it.
inline void ExpectQueryInterfaceLeadsToDiagnostics(ICalculator* Calc) {
    void* out = nullptr;
    ASSERT_EQ(Calc->QueryInterface(IID_ICalculatorDiagnostics, &out), CALC_S_OK);
    auto* diagnostics = static_cast<ICalculatorDiagnostics*>(out);
    ASSERT_NE(diagnostics, nullptr);
    EXPECT_NE(static_cast<void*>(diagnostics), static_cast<void*>(Calc));
    void* rows = nullptr;
    ASSERT_EQ(diagnostics->QueryInterface(IID_ICalculatorRows, &rows), CALC_S_OK);
    void* again = nullptr;
    ASSERT_EQ(static_cast<ICalculatorRows*>(rows)->QueryInterface(IID_ICalculatorDiagnostics, &again), CALC_S_OK);
    EXPECT_EQ(again, diagnostics);
    void* back = nullptr;
    ASSERT_EQ(diagnostics->QueryInterface(IID_ICalculator, &back), CALC_S_OK);
    EXPECT_EQ(back, Calc);
    void* unknown = nullptr;
    ASSERT_EQ(diagnostics->QueryInterface(IID_IUnknown, &unknown), CALC_S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(Calc));
    EXPECT_EQ(diagnostics->QueryInterface(IID_ICalculatorDiagnostics, nullptr), CALC_E_POINTER);
    EXPECT_EQ(diagnostics->AddRef(), 7u);
    EXPECT_EQ(Calc->Release(), 6u);  // back
    EXPECT_EQ(Calc->Release(), 5u);  // unknown
    EXPECT_EQ(static_cast<ICalculatorRows*>(rows)->Release(), 4u);
    EXPECT_EQ(diagnostics->Release(), 3u);  // again
    EXPECT_EQ(diagnostics->Release(), 2u);  // the AddRef
    EXPECT_EQ(diagnostics->Release(), 1u);
    EXPECT_EQ(Calc->CalcExpression("2+3"), 5);
}

#endif
