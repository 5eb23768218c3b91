// A calculator obtained through the export, released when the test ends.
#ifndef EXPRCALC_TESTS_UTESTCALCULATOR_H
#define EXPRCALC_TESTS_UTESTCALCULATOR_H

#include <gtest/gtest.h>

#include <string>

#include "uCalcIntf.h"
#include "uExpressionCases.h"

class TTestCalculator {
public:
    TTestCalculator() { CalcIntf(&FCalc); }
    ~TTestCalculator() {
        if (FCalc != nullptr) FCalc->Release();
    }
    TTestCalculator(const TTestCalculator&) = delete;
    TTestCalculator& operator=(const TTestCalculator&) = delete;

    ICalculator* operator->() const { return FCalc; }
    ICalculator* get() const { return FCalc; }

    // The result of Text and the error text afterwards.
    std::pair<double, std::string> Run(const char* Text) {
        const double value = FCalc->CalcExpression(Text);
        return {value, FCalc->GetErrorText()};
    }

private:
    ICalculator* FCalc = nullptr;
};

// Runs one row of the shared table on a fresh calculator holding the table's parameters.
inline void ExpectCase(const TExpressionCase& row) {
    SCOPED_TRACE(row.Text);
    TTestCalculator calc;
    for (const TCaseParam& param : kCaseParams) calc->AddParam(param.Name, param.Value);
    const auto [value, error] = calc.Run(row.Text);
    EXPECT_TRUE(MatchesExpected(row, value)) << "got " << value << ", expected " << row.Value;
    EXPECT_EQ(error, row.Error);
}

#endif
