// One row of the shared expression table run through the exports, the same way on every platform.
#ifndef EXPRCALC_TESTS_WINE_UROWRUN_H
#define EXPRCALC_TESTS_WINE_UROWRUN_H

#include <string>

#include "uCalcIntf.h"
#include "uExpressionCases.h"

using TCalcIntf = void(CALC_EXPORT_CALL*)(ICalculator** Intf);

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
