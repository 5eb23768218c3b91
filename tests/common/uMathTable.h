// A table of about 2000 arguments for each function row that computes with a math routine, every magnitude of its
// domain, with the result bits and the fault that the Linux build gave when the table was generated
// (tests/math/uMakeMathTable.cpp writes uMathTableData.inc). The Linux tests and the Windows host test hold the
// library to it bit for bit, so that both builds give the same result for every argument.
#ifndef EXPRCALC_TESTS_UMATHTABLE_H
#define EXPRCALC_TESTS_UMATHTABLE_H

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "uCalcIntf.h"

struct TMathFunction {
    const char* Expression;  // of the parameters x and y
    bool Binary;
};

// The order is the table's: a case names its function by its index here.
inline const TMathFunction kMathFunctions[] = {
    {"Sin(x)", false},   {"Cos(x)", false},     {"Tan(x)", false},     {"ArcSin(x)", false}, {"ArcCos(x)", false},
    {"ArcTan(x)", false}, {"Sinh(x)", false},   {"Cosh(x)", false},    {"Tanh(x)", false},   {"ArcSinh(x)", false},
    {"ArcCosh(x)", false}, {"ArcTanh(x)", false}, {"Ln(x)", false},     {"Log2(x)", false},   {"Log10(x)", false},
    {"x^y", true},       {"Hypot(x,y)", true},
};

// The message of an evaluation as a number: none, or one of the three faults.
enum class TMathFault : uint8_t { None, Invalid, DivisionByZero, Overflow, Other };

struct TMathCase {
    uint8_t Function;
    uint64_t X, Y, Result;  // bits
    TMathFault Fault;
};

inline constexpr TMathCase kMathCases[] = {
#include "uMathTableData.inc"
};

inline TMathFault FaultOf(const char* error) {
    const std::string text = error;
    if (text.empty()) return TMathFault::None;
    if (text == "Invalid floating point operation") return TMathFault::Invalid;
    if (text == "Floating point division by zero") return TMathFault::DivisionByZero;
    if (text == "Floating point overflow") return TMathFault::Overflow;
    return TMathFault::Other;
}

inline double DoubleOf(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline uint64_t BitsOf(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

struct TMathOutcome {
    uint64_t Result;
    TMathFault Fault;
};

using TMathCalcIntf = void(CALC_EXPORT_CALL*)(ICalculator** Intf);

// A calculator that evaluates one function of the table for argument after argument: the expression is set
// once, the parameter list is made again with each case's values (the first of equal names wins); since a message
// is never cleared, a failed evaluation is followed by a fresh calculator. No floating-point arithmetic runs between the calls, so the caller
// may hold any floating-point state meanwhile.
class TMathTableCalculator {
public:
    TMathTableCalculator(TMathCalcIntf calcIntf, const TMathFunction& function)
        : FCalcIntf(calcIntf), FExpression(function.Expression) {
        Renew();
    }
    ~TMathTableCalculator() { FCalc->Release(); }
    TMathTableCalculator(const TMathTableCalculator&) = delete;
    TMathTableCalculator& operator=(const TMathTableCalculator&) = delete;

    TMathOutcome Evaluate(uint64_t x, uint64_t y) {
        FCalc->ClearParams(false);
        FCalc->AddParam("x", DoubleOf(x));
        FCalc->AddParam("y", DoubleOf(y));
        const double result = FCalc->Calculate();
        const TMathOutcome outcome = {BitsOf(result), FaultOf(FCalc->GetErrorText())};
        if (outcome.Fault != TMathFault::None) {
            FCalc->Release();
            Renew();
        }
        return outcome;
    }

private:
    void Renew() {
        FCalc = nullptr;
        FCalcIntf(&FCalc);
        FCalc->SetExpression(FExpression);
    }

    TMathCalcIntf FCalcIntf;
    const char* FExpression;
    ICalculator* FCalc = nullptr;
};

// The outcome of every case of the table, in its order.
inline std::vector<TMathOutcome> RunMathTable(TMathCalcIntf calcIntf) {
    std::vector<TMathOutcome> outcomes;
    outcomes.reserve(std::size(kMathCases));
    for (size_t first = 0; first < std::size(kMathCases);) {
        TMathTableCalculator calc(calcIntf, kMathFunctions[kMathCases[first].Function]);
        size_t i = first;
        for (; i < std::size(kMathCases) && kMathCases[i].Function == kMathCases[first].Function; ++i)
            outcomes.push_back(calc.Evaluate(kMathCases[i].X, kMathCases[i].Y));
        first = i;
    }
    return outcomes;
}

// The same outcomes through CalculateRows: each function's cases as the rows of columns x and y, so that the rows
// go through the block pass, and through the routines' forms over many arguments where a function has one. A row
// that faults is evaluated alone, and its message is the row's.
inline std::vector<TMathOutcome> RunMathTableByRows(TMathCalcIntf calcIntf) {
    std::vector<TMathOutcome> outcomes;
    outcomes.reserve(std::size(kMathCases));
    for (size_t first = 0; first < std::size(kMathCases);) {
        size_t end = first;
        while (end < std::size(kMathCases) && kMathCases[end].Function == kMathCases[first].Function) ++end;
        std::vector<double> x, y;
        for (size_t i = first; i < end; ++i) {
            x.push_back(DoubleOf(kMathCases[i].X));
            y.push_back(DoubleOf(kMathCases[i].Y));
        }
        ICalculator* calc = nullptr;
        calcIntf(&calc);
        calc->AddParam("x", 0.0);
        calc->AddParam("y", 0.0);
        calc->SetExpression(kMathFunctions[kMathCases[first].Function].Expression);
        void* rowsInterface = nullptr;
        calc->QueryInterface(IID_ICalculatorRows, &rowsInterface);
        auto* rows = static_cast<ICalculatorRows*>(rowsInterface);
        const TCalcColumn columns[] = {{rows->ParamIndex("x"), 1, x.data()}, {rows->ParamIndex("y"), 1, y.data()}};
        const auto count = static_cast<uint32_t>(end - first);
        std::vector<double> results(count);
        std::vector<const char*> errors(count);
        rows->CalculateRows(count, columns, 2, results.data(), errors.data());
        for (uint32_t i = 0; i < count; ++i)
            outcomes.push_back({BitsOf(results[i]), FaultOf(errors[i] != nullptr ? errors[i] : "")});
        rows->Release();
        calc->Release();
        first = end;
    }
    return outcomes;
}

// Equal bits, or both NaN (a NaN's payload is no part of a result).
inline bool SameMathResult(uint64_t a, uint64_t b) {
    const double x = DoubleOf(a), y = DoubleOf(b);
    return a == b || (x != x && y != y);
}

#endif
