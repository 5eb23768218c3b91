// One table of texts with their findings, notes and error place, shared by the Linux tests and the Windows host
// test, so that both builds are held to the same places; and the check that Explain evaluates exactly as
// Calculate does. Each row runs on a fresh calculator holding x = 2 and big = 1e200 after the predefined ones.
#ifndef EXPRCALC_TESTS_UDIAGNOSTICSCASES_H
#define EXPRCALC_TESTS_UDIAGNOSTICSCASES_H

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "uCalcIntf.h"

namespace DiagnosticsCases {

struct TPlaced {
    int32_t Kind;
    uint32_t Start;
    uint32_t Length;
    friend bool operator==(const TPlaced&, const TPlaced&) = default;
};

inline void PrintTo(const TPlaced& placed, std::ostream* out) {
    *out << "{" << placed.Kind << ", " << placed.Start << ", " << placed.Length << "}";
}

inline constexpr uint32_t kNoFailure = ~uint32_t{0};

struct TCase {
    const char* Text;
    std::vector<TPlaced> Findings;
    std::vector<TPlaced> Notes;
    uint32_t ErrorStart = kNoFailure;  // kNoFailure: the evaluation does not fail
    uint32_t ErrorLength = 0;
};

inline void AddCaseParams(ICalculator* Calc) {
    Calc->AddParam("x", 2);
    Calc->AddParam("big", 1e200);
    Calc->AddParam("n", std::numeric_limits<double>::quiet_NaN());
    Calc->AddParam("m", -std::numeric_limits<double>::quiet_NaN());
}

// clang-format off
inline const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = {
        // Silent zeros.
        {"2(3+4)", {{CALC_FINDING_VALUE_COUNT, 1, 5}}, {{CALC_NOTE_VALUE_COUNT, 1, 5}}},
        {"max(1,2,3)", {{CALC_FINDING_VALUE_COUNT, 0, 10}, {CALC_FINDING_EXTRA_ARGUMENT, 0, 3}},
         {{CALC_NOTE_VALUE_COUNT, 0, 10}}},
        {"1,000", {{CALC_FINDING_COMMA_OUTSIDE, 1, 1}, {CALC_FINDING_VALUE_COUNT, 2, 3}},
         {{CALC_NOTE_VALUE_COUNT, 2, 3}}},
        {"12,5*2", {{CALC_FINDING_COMMA_OUTSIDE, 2, 1}, {CALC_FINDING_VALUE_COUNT, 3, 3}},
         {{CALC_NOTE_VALUE_COUNT, 3, 3}}},
        {"(((", {{CALC_FINDING_UNCLOSED_GROUP, 0, 1}, {CALC_FINDING_UNCLOSED_GROUP, 1, 1},
                 {CALC_FINDING_UNCLOSED_GROUP, 2, 1}, {CALC_FINDING_VALUE_COUNT, 3, 0}},
         {{CALC_NOTE_VALUE_COUNT, 3, 0}}},
        {"5!", {{CALC_FINDING_OPERAND_BEFORE, 1, 1}}, {{CALC_NOTE_TRUTH_OF_NUMBER, 1, 1}}},
        {"2!=3", {{CALC_FINDING_OPERAND_BEFORE, 1, 1}}, {{CALC_NOTE_TRUTH_OF_NUMBER, 1, 1}}},
        {"y", {{CALC_FINDING_UNKNOWN_NAME, 0, 1}, {CALC_FINDING_VALUE_COUNT, 1, 0}}, {{CALC_NOTE_VALUE_COUNT, 1, 0}}},
        {"Sin(1,2)", {{CALC_FINDING_VALUE_COUNT, 0, 8}, {CALC_FINDING_EXTRA_ARGUMENT, 0, 3}},
         {{CALC_NOTE_VALUE_COUNT, 0, 8}}},
        // Silent other values.
        {"2 3", {{CALC_FINDING_JOINED_BY_SPACE, 1, 1}}, {}},
        {"my  rate*3", {{CALC_FINDING_UNKNOWN_NAME, 0, 8}, {CALC_FINDING_JOINED_BY_SPACE, 2, 2},
                        {CALC_FINDING_MISSING_OPERAND, 8, 1}}, {}, 8, 1},
        {"Cos h(0)", {{CALC_FINDING_JOINED_BY_SPACE, 3, 1}}, {}},
        {"(1+2", {{CALC_FINDING_UNCLOSED_GROUP, 0, 1}}, {}},
        {"sqrt(16)", {{CALC_FINDING_OPERATOR_IN_NAME, 0, 3}, {CALC_FINDING_UNKNOWN_NAME, 3, 1}}, {}},
        {"xandx", {{CALC_FINDING_OPERATOR_IN_NAME, 1, 3}}, {{CALC_NOTE_TRUTH_OF_NUMBER, 1, 3}}},
        {"7.5%2", {}, {{CALC_NOTE_ROUNDED_OPERAND, 3, 1}}},
        {"Sqt(0-4)", {}, {{CALC_NOTE_ROOT_OF_MAGNITUDE, 0, 3}}},
        {"1/0.0000000000001", {}, {{CALC_NOTE_DIVISOR_GUARD, 1, 1}}},
        {"0/0", {}, {{CALC_NOTE_DIVISOR_GUARD, 1, 1}}},
        {"5%0.5", {}, {{CALC_NOTE_DIVISOR_GUARD, 1, 1}}},
        {"2^(0-40)", {}, {{CALC_NOTE_ZERO_SNAP, 1, 1}}},
        {"0.00000000001", {}, {{CALC_NOTE_ZERO_SNAP, 0, 13}}},
        {"5\xC3\x97" "2", {{CALC_FINDING_UNKNOWN_NAME, 0, 2}, {CALC_FINDING_OPERATOR_BYTE, 1, 2}}, {}},
        // A code byte alone, and one after an ASCII byte, cover that byte; a character of three bytes, all three.
        {"(\x96" "0)", {{CALC_FINDING_OPERATOR_BYTE, 1, 1}}, {}},
        {"\xE2\x89\xA4", {{CALC_FINDING_UNKNOWN_NAME, 0, 2}, {CALC_FINDING_OPERATOR_BYTE, 0, 3},
                            {CALC_FINDING_MISSING_OPERAND, 2, 1}}, {}, 2, 1},
        {"Fact(171.4)", {}, {{CALC_NOTE_ROUNDED_OPERAND, 0, 4}, {CALC_NOTE_FACTORIAL_RANGE, 0, 4}}},
        {"Ldexp(3,2.5) DIV 2", {}, {{CALC_NOTE_ROUNDED_OPERAND, 0, 5}}},
        {"1=1.00000000001", {}, {{CALC_NOTE_EQUAL_WITHIN_TOLERANCE, 1, 1}}},
        {"1<>1.00000000001", {}, {{CALC_NOTE_EQUAL_WITHIN_TOLERANCE, 1, 2}}},
        // A NaN operand: no note, and no flag of a note's test taken for the next step's fault.
        {"Sec(Sqt(n)) + 1", {}, {}},
        // The square of a NaN keeps its sign, in the executor's square step and in the row alike.
        {"1 + m^2", {}, {}},
        // In order of evaluation: the operand's note before the operator's.
        {"not(x Mod 1.5) or 0.5", {},
         {{CALC_NOTE_ROUNDED_OPERAND, 6, 3}, {CALC_NOTE_TRUTH_OF_NUMBER, 15, 2}}},
        // Failures, and their places.
        {"2*-3", {{CALC_FINDING_MISSING_OPERAND, 1, 1}}, {}, 1, 1},
        {"2+*3", {{CALC_FINDING_MISSING_OPERAND, 1, 1}}, {}, 1, 1},
        {"Max(1)", {{CALC_FINDING_MISSING_OPERAND, 0, 3}}, {}, 0, 3},
        {"1+2)", {{CALC_FINDING_UNOPENED_GROUP, 3, 1}}, {}, 3, 1},
        {"Sin()", {{CALC_FINDING_MISSING_OPERAND, 0, 3}}, {}, 0, 3},
        {"1 + 1..2", {{CALC_FINDING_INVALID_NUMBER, 4, 4}}, {}, 4, 4},
        {"x * Ln(x - 2)", {}, {}, 4, 2},
        {"Sqt(0-4) + Ln(0)", {}, {{CALC_NOTE_ROOT_OF_MAGNITUDE, 0, 3}}, 11, 2},
        {"x+big^2", {}, {}, 5, 1},
        {"big*big", {}, {}, 3, 1},
        {"2 Plus (Fact 200 - Fact 201)", {}, {{CALC_NOTE_FACTORIAL_RANGE, 8, 4}, {CALC_NOTE_FACTORIAL_RANGE, 19, 4}},
         17, 1},
        // Texts with none.
        {"", {}, {}},
        {"   ", {}, {}},
        {"1+2*3", {}, {}},
        {"x * (3 + 4)", {}, {}},
        {"Max(1, x) - Min(2,3)", {}, {}},
        {"Sin(PI/2) and x > 1", {}, {}},
        {"Sqt 16 + Fact(5) + 7 % 2 + 1/3", {}, {}},
    };
    return cases;
}
// clang-format on

inline std::vector<TPlaced> Placed(ICalculatorDiagnostics* Diagnostics, bool Notes, size_t TextSize) {
    std::vector<TPlaced> placed;
    const uint32_t count = Notes ? Diagnostics->GetNoteCount() : Diagnostics->GetFindingCount();
    for (uint32_t i = 0; i < count; ++i) {
        TCalcFinding finding{};
        EXPECT_EQ(Notes ? Diagnostics->GetNote(i, &finding) : Diagnostics->GetFinding(i, &finding), CALC_S_OK);
        EXPECT_LE(finding.Start + finding.Length, TextSize);
        EXPECT_TRUE(finding.Text != nullptr && std::strlen(finding.Text) > 20);
        placed.push_back(TPlaced{finding.Kind, finding.Start, finding.Length});
    }
    return placed;
}

inline ICalculatorDiagnostics* DiagnosticsOf(ICalculator* Calc) {
    void* out = nullptr;
    EXPECT_EQ(Calc->QueryInterface(IID_ICalculatorDiagnostics, &out), CALC_S_OK);
    return static_cast<ICalculatorDiagnostics*>(out);
}

// The place GetErrorPlace gives: the failure's, or {kNoFailure, 0} with CALC_S_FALSE.
inline std::pair<uint32_t, uint32_t> ErrorPlace(ICalculatorDiagnostics* Diagnostics) {
    uint32_t start = 7, length = 7;
    const CalcStatus status = Diagnostics->GetErrorPlace(&start, &length);
    if (status == CALC_S_FALSE) {
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(length, 0u);
        return {kNoFailure, 0};
    }
    EXPECT_EQ(status, CALC_S_OK);
    return {start, length};
}

// Calculate, then Explain: the same result bit for bit, the same error text and error place; Explain's notes.
// The error place lies inside the text. Returns Explain's notes.
inline std::vector<TPlaced> ExpectExplainAsCalculate(ICalculator* Calc, ICalculatorDiagnostics* Diagnostics,
                                                     const char* Text) {
    Calc->SetExpression(Text);
    const double calculated = Calc->Calculate();
    const std::string error = Calc->GetErrorText();
    const auto place = ErrorPlace(Diagnostics);
    const double explained = Diagnostics->Explain();
    EXPECT_EQ(std::memcmp(&calculated, &explained, sizeof explained), 0) << calculated << " and " << explained;
    EXPECT_EQ(Calc->GetErrorText(), error);
    EXPECT_EQ(ErrorPlace(Diagnostics), place);
    if (place.first != kNoFailure) {
        EXPECT_LE(place.first + place.second, std::strlen(Text));
    }
    return Placed(Diagnostics, true, std::strlen(Text));
}

// One row on a fresh calculator from CalcIntf.
inline void ExpectCase(ICalculator* Calc, const TCase& Row) {
    SCOPED_TRACE(Row.Text);
    AddCaseParams(Calc);
    ICalculatorDiagnostics* diagnostics = DiagnosticsOf(Calc);
    ASSERT_NE(diagnostics, nullptr);
    Calc->SetExpression(Row.Text);
    EXPECT_EQ(Placed(diagnostics, false, std::strlen(Row.Text)), Row.Findings);
    EXPECT_EQ(ExpectExplainAsCalculate(Calc, diagnostics, Row.Text), Row.Notes);
    EXPECT_EQ(ErrorPlace(diagnostics), std::make_pair(Row.ErrorStart, Row.ErrorLength));
    diagnostics->Release();
}

}  // namespace DiagnosticsCases

#endif
