/*
 * Loads the DLL before each test and unloads it afterwards, so a test calls both exports through
 * the fixture's pointers, while an exception filter, installed during static initialisation, turns
 * an unhandled exception into a printed code and exit status 3.
 */
#include "uHostLibrary.h"

#include <cstdio>

namespace {

// A crash (a floating-point trap above all) ends the run with its code instead of a debugger prompt.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    std::fprintf(stderr, "unhandled exception 0x%08lX at %p\n", info->ExceptionRecord->ExceptionCode,
                 info->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    ExitProcess(3);
}

const LPTOP_LEVEL_EXCEPTION_FILTER kPreviousFilter = SetUnhandledExceptionFilter(ReportCrash);

}  // namespace

void THostTest::SetUp() {
    FModule = LoadLibraryA(kLibraryName);
    ASSERT_NE(FModule, nullptr) << kLibraryName << " did not load, error " << GetLastError();
    FCalcIntf = ProcAs<TCalcIntf>(GetProcAddress(FModule, "CalcIntf"));
    FClearSingletons = ProcAs<TClearSingletons>(GetProcAddress(FModule, "ClearSingletons"));
    ASSERT_NE(FCalcIntf, nullptr);
    ASSERT_NE(FClearSingletons, nullptr);
}

void THostTest::TearDown() {
    // GoogleTest calls TearDown even after a failed SetUp, so the module may be null.
    if (FModule != nullptr) {
        EXPECT_TRUE(FreeLibrary(FModule));
    }
}

ICalculator* THostTest::NewCalculator() const {
    ICalculator* calc = nullptr;
    FCalcIntf(&calc);
    return calc;
}
