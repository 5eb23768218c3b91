// A calculator obtained through the export, released when the test ends.
#ifndef EXPRCALC_TESTS_UTESTCALCULATOR_H
#define EXPRCALC_TESTS_UTESTCALCULATOR_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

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

// One row evaluated on Calc: its result and the error text afterwards. A long text is named by its start only.
inline void ExpectRun(TTestCalculator& Calc, const TExpressionCase& Row) {
    SCOPED_TRACE(std::string_view(Row.Text).substr(0, 80));
    const auto [value, error] = Calc.Run(Row.Text);
    EXPECT_TRUE(MatchesExpected(Row, value)) << "got " << value << ", expected " << Row.Value;
    EXPECT_EQ(error, Row.Error);
}

// The rows evaluated in order on one calculator: a row sees the error text that the rows before it left.
inline void ExpectRuns(TTestCalculator& Calc, std::initializer_list<TExpressionCase> Rows) {
    for (const TExpressionCase& row : Rows) ExpectRun(Calc, row);
}

// Runs one row of the shared table on a fresh calculator holding the table's parameters.
inline void ExpectCase(const TExpressionCase& row) {
    TTestCalculator calc;
    for (const TCaseParam& param : kCaseParams) calc->AddParam(param.Name, param.Value);
    ExpectRun(calc, row);
}

#endif
