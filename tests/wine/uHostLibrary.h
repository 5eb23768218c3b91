// The DLL as a Windows host sees it: loaded with LoadLibrary from the test's own folder, its exports found with
// GetProcAddress, its calculators driven through their vtable.
#ifndef EXPRCALC_TESTS_WINE_UHOSTLIBRARY_H
#define EXPRCALC_TESTS_WINE_UHOSTLIBRARY_H

#include <windows.h>

#include <gtest/gtest.h>

#include "uCalcIntf.h"
#include "uRowRun.h"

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

#endif
