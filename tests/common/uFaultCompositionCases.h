// Rows built from other rows at run time (every operand reads a parameter of kCaseParams, so nothing is computed
// ahead), for the two ways a fault could pass silently: a NaN operand beside another operand at a value where
// the row faults, and a fault followed by a row that rounds. Shared by the Linux tests and the Windows host test.
#ifndef EXPRCALC_TESTS_UFAULTCOMPOSITIONCASES_H
#define EXPRCALC_TESTS_UFAULTCOMPOSITIONCASES_H

#include <cmath>
#include <string>
#include <vector>

#include "uExpressionCases.h"

namespace ComposedCases {

// What a row gives with a NaN operand.
enum class TNaNRule {
    NaN,           // NaN, whatever the other operand
    NaNOrDivisorGuard,    // NaN, but +Infinity for a NaN over a divisor within 1e-12 of 0 (the guard answers first)
    NaNOrRemainderGuard,  // NaN, but +Infinity for a NaN over a divisor that rounds to 0
    False,         // 0: orderings and equality are quiet
    True,          // 1: inequality
    OtherIsTrue,   // "or": the other operand's truth
};

struct TRowForm {
    const char* Left;  // the text before the first operand, between them, after the second
    const char* Middle;
    const char* Right;
    TNaNRule Rule;
};

// Every two-operand row of the language.
inline const TRowForm kTwoOperandRows[] = {
    {"(", ")^(", ")", TNaNRule::NaN},         {"(", ")*(", ")", TNaNRule::NaN},
    {"(", ")/(", ")", TNaNRule::NaNOrDivisorGuard},  {"(", ")%(", ")", TNaNRule::NaNOrRemainderGuard},
    {"(", ")+(", ")", TNaNRule::NaN},         {"(", ")-(", ")", TNaNRule::NaN},
    {"Min(", ",", ")", TNaNRule::NaN},        {"Max(", ",", ")", TNaNRule::NaN},
    {"Pow(", ",", ")", TNaNRule::NaN},        {"Log(", ",", ")", TNaNRule::NaN},
    {"Ldexp(", ",", ")", TNaNRule::NaN},      {"Hypot(", ",", ")", TNaNRule::NaN},
    {"(", ")>(", ")", TNaNRule::False},       {"(", ")<(", ")", TNaNRule::False},
    {"(", ")<=(", ")", TNaNRule::False},      {"(", ")>=(", ")", TNaNRule::False},
    {"(", ")=(", ")", TNaNRule::False},       {"(", ")<>(", ")", TNaNRule::True},
    {"(", ") and (", ")", TNaNRule::False},   {"(", ") or (", ")", TNaNRule::OtherIsTrue},
};

// The one-operand rows computed in several steps.
inline const char* const kSeveralStepRows[] = {"Cot", "Sec", "Csc", "ArcCot", "ArcSec", "ArcCsc", "CotH", "SecH",
                                               "CscH", "ArcCotH", "ArcSecH", "ArcCscH", "Fact"};

struct TOperand {
    const char* Text;  // reads x = 2 or another parameter of the table
    double Value;
};

// The values at which some row faults: poles, values outside a domain or beyond rounding, infinities, extremes.
inline const TOperand kFaultValues[] = {
    {"x-2", 0.0},      {"1-x", -1.0},          {"x/4", 0.5},       {"INF", kInf},  {"0-INF", -kInf},
    {"huge", 1e308},   {"x^63", 0x1p63},       {"tiny", 1e-320},   {"0-x", -2.0},  {"x/5", 0.4},
};

inline double NaNRowValue(TNaNRule rule, bool nanOnLeft, double other) {
    switch (rule) {
    case TNaNRule::NaN:
        return kNan;
    case TNaNRule::NaNOrDivisorGuard:
        return nanOnLeft && std::fabs(other) <= 1e-12 ? kInf : kNan;
    case TNaNRule::NaNOrRemainderGuard:
        return nanOnLeft && std::fabs(other) <= 0.5 ? kInf : kNan;
    case TNaNRule::False:
        return 0.0;
    case TNaNRule::True:
        return 1.0;
    case TNaNRule::OtherIsTrue:
        return other >= 1e-10 ? 1.0 : 0.0;
    }
    return kNan;
}

struct TCase {
    std::string Text;
    double Value;
    const char* Error;
};

// Each two-operand row with NaN in each operand and the other at each fault value, and each several-step row of
// NaN: the NaN wins, without an error, apart from the guards.
inline std::vector<TCase> NaNCases() {
    std::vector<TCase> cases;
    for (const TRowForm& row : kTwoOperandRows) {
        for (const TOperand& other : kFaultValues) {
            for (bool nanOnLeft : {true, false}) {
                const std::string left = nanOnLeft ? "nan" : other.Text;
                const std::string right = nanOnLeft ? other.Text : "nan";
                const double value = NaNRowValue(row.Rule, nanOnLeft, other.Value);
                cases.push_back({row.Left + left + row.Middle + right + row.Right, value, ""});
            }
        }
    }
    for (const char* row : kSeveralStepRows) cases.push_back({std::string(row) + "(nan)", kNan, ""});
    return cases;
}

// Rows that round their operand to an integer, applied to W (a finite value computed from the faulting row).
inline const char* const kRoundingForms[] = {"(W)%x", "x%(W+3)", "Ldexp(W,x)", "Ldexp(x,W)", "Fact(W)"};

inline bool IsFault(const char* error) {
    const std::string text = error;
    return text == kInvalidOp || text == kDivZero || text == kOverflow;
}

// Every faulting row of the shared table, its value turned finite by a comparison and then rounded: the first
// fault still ends the evaluation with its own message.
inline std::vector<TCase> FaultThenRoundingCases() {
    std::vector<TCase> cases;
    for (const TExpressionCase& row : kExpressionCases) {
        if (!IsFault(row.Error)) continue;
        const std::string finite = "((" + std::string(row.Text) + ")>x)";
        for (const std::string form : kRoundingForms) {
            std::string text = form;
            text.replace(text.find('W'), 1, finite);
            cases.push_back({text, 0.0, row.Error});
        }
    }
    return cases;
}

}  // namespace ComposedCases

#endif
