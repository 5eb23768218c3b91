// The DLL as a Windows host sees it: loaded with LoadLibrary from the test's own folder, its exports found with
// GetProcAddress, its calculators driven through their vtable.
#ifndef EXPRCALC_TESTS_WINE_UHOSTLIBRARY_H
#define EXPRCALC_TESTS_WINE_UHOSTLIBRARY_H

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "uCalcIntf.h"
#include "uExpressionCases.h"

using TCalcIntf = void(CALC_EXPORT_CALL*)(ICalculator** Intf);
using TClearSingletons = void(CALC_EXPORT_CALL*)();

inline constexpr const char* kLibraryName = "ExprCalc.dll";

// GetProcAddress's result as the export's own type.
template <class TProc>
TProc ProcAs(FARPROC proc) {
    return reinterpret_cast<TProc>(reinterpret_cast<void*>(proc));
}

// Each test loads the DLL and unloads it at its end, as a host would.
class THostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new calculator; the caller holds its one reference.
    ICalculator* NewCalculator() const;

    HMODULE FModule = nullptr;
    TCalcIntf FCalcIntf = nullptr;
    TClearSingletons FClearSingletons = nullptr;
};

struct TRowResult {
    double Value = 0;
    bool Truth = false;
    std::string Error;
};

// One row of the shared table as the Linux tests run it: a fresh calculator holding kCaseParams evaluates the
// text, then reads it as a truth value and reads the message. AfterCall runs after every call into the library.
template <class TAfterCall>
TRowResult RunRow(TCalcIntf calcIntf, const char* text, TAfterCall afterCall) {
    ICalculator* calc = nullptr;
    calcIntf(&calc);
    afterCall();
    for (const TCaseParam& param : kCaseParams) {
        calc->AddParam(param.Name, param.Value);
        afterCall();
    }
    TRowResult result;
    result.Value = calc->CalcExpression(text);
    afterCall();
    result.Truth = calc->CalculateBool();
    afterCall();
    result.Error = calc->GetErrorText();
    afterCall();
    calc->Release();
    afterCall();
    return result;
}

inline TRowResult RunRow(TCalcIntf calcIntf, const char* text) {
    return RunRow(calcIntf, text, [] {});
}

#endif
