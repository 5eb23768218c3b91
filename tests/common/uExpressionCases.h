// One table of expressions with their results and messages, shared by the Linux tests and the Windows host
// test, so that both builds are held to the same truth. Each row runs on a fresh calculator that holds the
// parameters of kCaseParams after the predefined ones.
#ifndef EXPRCALC_TESTS_UEXPRESSIONCASES_H
#define EXPRCALC_TESTS_UEXPRESSIONCASES_H

#include <cmath>
#include <cstring>
#include <limits>

#include "uCalcMessages.h"

// Holds the shared expectations for evaluating expressions: the parameters a calculator is given
// first, then rows that pair an expression with the exact double and the message it must leave. A
// test adds the parameters, evaluates a row's text, passes the result to MatchesExpected and
// compares the message separately. The composed fault cases build on the same data, picking rows
// by their message and naming these parameters in new texts, so a change here reaches them too.
struct TCaseParam {
    // Rows may spell it in another case: "x+1" and "X+1" both expect 3.
    const char* Name;
    double Value;
};

// Values are chosen for where they land: x-2 is a zero that appears only at evaluation, big
// squared would be 1e400, and Hypot(huge,huge) still fits at about 1.41e308 while Hypot(hh,hh),
// about 2.12e308, does not. The composed cases also rely on x being 2, as in x/4 for 0.5 and x^63
// for 2 to the 63rd.
inline const TCaseParam kCaseParams[] = {
    {"x", 2.0},
    {"big", 1e200},
    {"huge", 1e308},
    {"hh", 1.5e308},
    {"tiny", 1e-320},
    {"nan", std::numeric_limits<double>::quiet_NaN()},
};

// Value and Error are checked independently: "()" expects 0 with no message, "1+" expects 0 with
// one.
struct TExpressionCase {
    // A row with a floating-point fault is also wrapped as "((" Text ")>x)", so its parentheses
    // must balance.
    const char* Text;
    double Value;       // bit for bit, on every platform (NaN matches NaN)
    // Must not be null, since the composed cases build a std::string from it.
    const char* Error;  // the message GetErrorText must hold afterwards; "" for none
};

// The sign counts in the comparison: "(0-1)/0" expects this positive infinity, not a negative one.
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// For an operator short of operands, as in "1+". Surplus values, as in "(1)(2)", expect 0 without
// a message.
inline constexpr const char* kStackError = kEmptyStackMessage;
// "1..2" and "." expect it, while ".5" and "5." are valid numbers.
inline constexpr const char* kNumberError = kInvalidNumberMessage;
// IsFault recognizes this message and the next two; a row with any other message is left out of
// the composed rounding cases.
inline constexpr const char* kInvalidOp = kInvalidOperationMessage;
// Expected at poles such as Ln(0). Dividing by zero with / or % expects kInf and no message
// instead.
inline constexpr const char* kDivZero = kDivisionByZeroMessage;
// "10^400" expects it, but "Fact(171)" expects kInf with no message.
inline constexpr const char* kOverflow = kOverflowMessage;

// clang-format off
inline const TExpressionCase kExpressionCases[] = {
    // precedence and parentheses
    {"1+2*3", 7, ""}, {"(1+2)*3", 9, ""}, {"2*3^2", 18, ""}, {"2^3*2", 16, ""}, {"1-2-3", -4, ""},
    {"1-(2-3)", 2, ""}, {"(2+3)*(4-1)", 15, ""}, {"2^3^2", 64, ""}, {"8-3-2", 3, ""}, {"8/2/2", 2, ""},
    {"Max(1+2,3)", 3, ""}, {"Max(2*3,4+5)", 9, ""}, {"Min(2*3,4)", 4, ""}, {"Max(Min(1,2)+1,0)", 2, ""},
    {"Pow(2,1+1)", 4, ""}, {"2*Max(1,2)", 4, ""}, {"Sqr 3+1", 10, ""}, {"Sqr 2^3", 64, ""}, {"2^Sqr 3", 512, ""},
    {"not 2^2", 0, ""}, {"Sqr Sqr 2", 0, kStackError}, {"not not 1", 0, kStackError}, {"Sqr(Sqr 2)", 16, ""},
    {"not 1 and 0", 0, ""}, {"not(1 and 0)", 1, ""}, {"1<2=1", 1, ""}, {"2>1 and 3>2", 1, ""},
    {"-3", 0, kStackError}, {"2*-3", 0, kStackError}, {"1+", 0, kStackError}, {"(1+2", 3, ""},
    {"1+2)", 0, kStackError}, {"()", 0, ""}, {"", 0, ""}, {"(1)(2)", 0, ""}, {"1,2", 0, ""},
    {"Max(1,2,3)", 0, ""}, {"x+1", 3, ""}, {"X+1", 3, ""}, {"y+1", 0, kStackError}, {"2y", 0, ""},
    {"1e5", 0, ""}, {".5", 0.5, ""}, {"5.", 5, ""}, {"1..2", 0, kNumberError}, {".", 0, kNumberError},
    {"1 000", 1000, ""}, {"a#b", 0, ""},
    // operator semantics
    {"1/0", kInf, ""}, {"(0-1)/0", kInf, ""}, {"0/0", kInf, ""}, {"1/0.0000000000001", kInf, ""},
    {"1/0.00000000001", 1e11, ""}, {"7%3", 1, ""}, {"(0-7)%3", -1, ""}, {"7%(0-3)", 1, ""}, {"7.6%2.5", 0, ""},
    {"5%0.5", kInf, ""}, {"5 mod 1.5", 1, ""}, {"5%2.5", 1, ""}, {"(0-2)^3", -8, ""}, {"7.67^3", 451.21766299999996, ""}, {"Log(2,8)", 3, ""},
    {"Ldexp(3,2)", 12, ""}, {"Ldexp(1,2.5)", 4, ""}, {"Hypot(3,4)", 5, ""}, {"Fact(5)", 120, ""},
    {"Fact(1)", 1, ""}, {"Fact(0)", 1, ""}, {"Fact(2.5)", 2, ""}, {"Fact(3.5)", 24, ""},
    {"Fact(170)", 0x1.4ab786441863dp+1019, ""}, {"Fact(171)", kInf, ""}, {"Fact(0-3)", 0, kInvalidOp},
    {"Sqr(0-3)", 9, ""}, {"Sqt(0-9)", 3, ""}, {"ABS(0-2)", 2, ""},
    {"1=1.00000000001", 1, ""}, {"1=1.000000001", 0, ""}, {"1<>1.00000000001", 0, ""}, {"1<1.00000000001", 1, ""},
    {"INF=INF", 1, ""}, {"2 and 3", 1, ""}, {"(0-1) and 1", 0, ""}, {"0.00000000001 and 1", 0, ""},
    {"0 or (0-5)", 0, ""}, {"0.5 or 0", 1, ""}, {"not 0", 1, ""}, {"not 0.00000000001", 1, ""},
    {"not(0-5)", 0, ""}, {"DTR(180)", 3.141592653589793, ""}, {"RTD(PI)", 180, ""},
    {"0.00000000001", 0, ""}, {"0.0000000002", 2e-10, ""}, {"0*(0-1)", 0, ""}, {"PI", 3.141592653589793, ""},
    {"INF", kInf, ""}, {"INF>1", 1, ""},
    // floating-point faults
    {"Ln(0-1)", 0, kInvalidOp}, {"ArcSin(2)", 0, kInvalidOp}, {"ArcCosh(0.5)", 0, kInvalidOp},
    {"(0-2)^0.5", 0, kInvalidOp}, {"INF-INF", 0, kInvalidOp}, {"0*INF", 0, kInvalidOp}, {"Sin(INF)", 0, kInvalidOp},
    {"Log(1,1)", 0, kInvalidOp}, {"INF%2", 0, kInvalidOp}, {"Ldexp(1,INF)", 0, kInvalidOp}, {"Fact(INF)", 0, kInvalidOp},
    {"Ln(0)", 0, kDivZero}, {"Log2(0)", 0, kDivZero}, {"Log10(0)", 0, kDivZero}, {"Log(2,0)", 0, kDivZero},
    {"Log(1,8)", 0, kDivZero}, {"Log(0,8)", 0, kDivZero}, {"0^(0-1)", 0, kDivZero}, {"ArcTanh(1)", 0, kDivZero},
    {"Cot(0)", 0, kDivZero}, {"CotH(0)", 0, kDivZero}, {"ArcCot(0)", 0, kDivZero}, {"ArcSecH(0)", 0, kDivZero},
    {"Cosh(1000)", 0, kOverflow}, {"10^400", 0, kOverflow}, {"Sqr(big)", 0, kOverflow}, {"Ldexp(1,2000)", 0, kOverflow},
    {"RTD(huge)", 0, kOverflow}, {"Hypot(hh,hh)", 0, kOverflow}, {"Cot(tiny)", 0, kOverflow},
    {"ArcCos(2)", 0, kInvalidOp}, {"ArcSec(0.5)", 0, kInvalidOp}, {"ArcCsc(0.5)", 0, kInvalidOp},
    {"ArcSin(INF)", 0, kInvalidOp}, {"Log10(0-1)", 0, kInvalidOp}, {"Sinh(1000)", 0, kOverflow},
    {"Cosh(0-1000)", 0, kOverflow}, {"Hypot(huge,hh)", 0, kOverflow},
    {"Hypot(huge,huge)", 1.4142135623730951e308, ""}, {"ArcSinh(big)", 461.2101657793691, ""},
    {"DTR(huge)", 1.7453292519943295e306, ""}, {"SecH(800)", 0, ""},
    // the same at evaluation (x-2 is 0): a fault whose infinity a later operation hides is still the fault
    {"(huge*10)>1", 0, kOverflow}, {"Ldexp(1,x*1000)<1", 0, kOverflow}, {"Log(x-2,8)", 0, kDivZero},
    {"ArcCot(x-2)", 0, kDivZero}, {"1/Cot(x-2)", 0, kDivZero}, {"not(Ln(x-2))", 0, kDivZero},
    {"SecH(x*400)", 0, ""}, {"CscH(0-x*400)", 0, ""}, {"x/(x-2)", kInf, ""}, {"(x/(x-2))>1", 1, ""},
    {"INF>x", 1, ""}, {"1/(INF*x)", 0, ""},
    // NaN operands
    {"nan+1", kNan, ""}, {"nan>1", 0, ""}, {"nan<1", 0, ""}, {"nan=nan", 0, ""}, {"nan<>1", 1, ""},
    {"nan and 1", 0, ""}, {"nan or 1", 1, ""}, {"not nan", 0, ""}, {"nan/0", kInf, ""}, {"nan%0", kInf, ""},
    {"Ln(nan)", kNan, ""}, {"Max(nan,1)", kNan, ""}, {"Fact(nan)", kNan, ""},
    // transcendental rows
    {"Sin(1)", 0.8414709848078965, ""},
    {"Cos(1)", 0.5403023058681398, ""},
    {"Tan(1)", 1.5574077246549023, ""},
    {"Ln(10)", 2.302585092994046, ""},
    {"2^0.5", 1.4142135623730951, ""},
    {"ArcTan(1)*4", 3.141592653589793, ""},
    {"Cosh(1)", 1.5430806348152437, ""},
};
// clang-format on

// True when the calculator's result matches the row's expected value.
inline bool MatchesExpected(const TExpressionCase& row, double actual) {
    // NaN has many bit patterns, differing in sign and payload, so it must be handled before the
    // byte comparison.
    if (std::isnan(row.Value)) return std::isnan(actual);
    // Unlike ==, this tells 0 from -0, so "0*(0-1)" must give positive zero. A NaN result for a
    // numeric row fails here too.
    return std::memcmp(&row.Value, &actual, sizeof actual) == 0;
}

#endif
