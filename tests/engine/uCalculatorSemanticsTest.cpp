#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "uCalculatorTolerance.h"
#include "uCalculatorSemantics.h"
#include "uExpressionCases.h"
#include "uFaultCompositionCases.h"
#include "uTestCalculator.h"

namespace {
constexpr TFaultCheck kChecked = TFaultCheck::fcEachStep;
}  // namespace

TEST(ExpressionTable, EveryRowGivesItsResultAndMessage) {
    for (const TExpressionCase& row : kExpressionCases) ExpectCase(row);
}

TEST(FaultComposition, ANaNOperandWinsBesideAnOperandAtAFaultValue) {
    for (const auto& row : ComposedCases::NaNCases()) ExpectCase({row.Text.c_str(), row.Value, row.Error});
}

TEST(FaultComposition, AFaultSurvivesTheRoundingRowsAfterIt) {
    for (const auto& row : ComposedCases::FaultThenRoundingCases())
        ExpectCase({row.Text.c_str(), row.Value, row.Error});
}

// The steps test a cube's range by the exponent's bits, the rows by the magnitude: the same range, at its edges and
// across every binade.
TEST(Semantics, TheCubesRangeIsTheSameByExponentAndByMagnitude) {
    std::vector<double> values = {0.0, 5e-324, 0x1p-300, std::nextafter(0x1p-300, 0.0), std::nextafter(0x1p-300, 1.0),
                                  std::nextafter(0x1p300, 0.0), 0x1p300, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.5, e));
    for (const double v : values) {
        for (const double x : {v, -v}) {
            EXPECT_EQ(CalcMath::CubeExponentInRange(x), CalcMath::IsCubeInRange(x)) << std::hexfloat << x;
        }
    }
}

// The rows' minimum and maximum compare the other way round: every pair of a table of operands, equal ones and
// zeros of both signs, infinities and NaNs among them, must give Plain's bits.
TEST(Semantics, TheRowsMinimumAndMaximumGivePlainsBits) {
    const double kInf = std::numeric_limits<double>::infinity(), kNaN = std::numeric_limits<double>::quiet_NaN();
    const double operands[] = {0.0, -0.0, 1.0, -1.0, 2.5, 1e-300, kInf, -kInf, kNaN, -kNaN};
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (const double a : operands) {
        for (const double b : operands) {
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            EXPECT_EQ(bits(PlainInLanes::Min(a, b)), bits(Plain::Min(a, b)));
            EXPECT_EQ(bits(PlainInLanes::Max(a, b)), bits(Plain::Max(a, b)));
        }
    }
}

// The end of the common path tests the result's exponent first; the tolerance lies inside the binade of 2^-34, so
// the values around it and that binade's edges must still come out as the rule says: within 1e-10 of zero, +0.
TEST(Semantics, ResultsAroundTheToleranceAreSnappedByTheRule) {
    const double values[] = {1e-10, std::nextafter(1e-10, 1.0), std::nextafter(1e-10, 0.0), 1.2e-10, 0x1p-33,
                             std::nextafter(0x1p-33, 0.0), 0x1p-34, std::nextafter(0x1p-34, 0.0), 0x1p-35, 5e-324,
                             std::numeric_limits<double>::max(), 1.0};
    for (const double v : values) {
        for (const double x : {v, -v}) {
            TTestCalculator calc;
            calc->AddParam("x", x);
            const double expected = std::fabs(x) <= 1e-10L ? 0.0 : x;
            const double got = calc->CalcExpression("x+0");
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << std::hexfloat << x;
            EXPECT_EQ(got, expected) << std::hexfloat << x;
        }
    }
}

TEST(Semantics, RemainderOfTheMostNegativeIntegerByMinusOneIsZero) {
    EXPECT_EQ(Semantics::Remainder(-9223372036854775808.0, -1, kChecked), 0.0);
    EXPECT_EQ(Semantics::Remainder(-9223372036854775808.0, 1, kChecked), 0.0);
    EXPECT_EQ(Semantics::Remainder(-9223372036854775808.0, 3, kChecked), -2.0);
}

TEST(Semantics, RoundingHalvesGoesToEven) {
    // 0.5 and -0.5 round to 0: a zero divisor.
    EXPECT_EQ(Semantics::Remainder(5, 0.5, kChecked), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Semantics::Remainder(5, -0.5, kChecked), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Semantics::Remainder(2.5, 10, kChecked), 2.0);
    EXPECT_EQ(Semantics::Remainder(-2.5, 10, kChecked), -2.0);
    EXPECT_EQ(Semantics::Remainder(3.5, 10, kChecked), 4.0);
    EXPECT_EQ(Semantics::Fact(4.5, kChecked), 24.0);
}

TEST(Semantics, LdexpClampsTheExponentToThirtyTwoBits) {
    // The low 32 bits of 2^32 + 1 would be 1; the clamp makes it a huge exponent instead.
    TTestCalculator calc;
    EXPECT_EQ(calc.Run("Ldexp(1,4294967297)"), std::make_pair(0.0, std::string(kOverflow)));
    EXPECT_EQ(calc.Run("Ldexp(1,0-4294967297)"), std::make_pair(0.0, std::string(kOverflow)));
    EXPECT_EQ(Semantics::Ldexp(1, -4294967297.0, kChecked), 0.0);
    EXPECT_EQ(Semantics::Ldexp(0, 4294967297.0, kChecked), 0.0);
}

TEST(Semantics, FactorialMultipliesDownwardsRoundingEachStep) {
    // Up to 24 the product rounded at each step is n! rounded once, written here as the exact integer. From 25 on
    // they part: the values below are the downward products, each step rounded to nearest (worked out with MPFR
    // at 53 bits), and the comments give what n! rounded once (as a gamma function would give it) and the upward
    // product 2 * 3 * ... * n are instead.
    const std::pair<double, double> cases[] = {
        {20, 2432902008176640000.0},
        {23, 25852016738884976640000.0},
        {24, 620448401733239439360000.0},
        {25, 0x1.9a940c33f6120p+83},    // rounded once and upward: 0x1.9a940c33f6121p+83
        {30, 0x1.a27ec6e1f2d0ep+107},   // rounded once 0x1.a27ec6e1f2d0dp+107, upward 0x1.a27ec6e1f2d0cp+107
        {100, 0x1.b30964ec395dep+524},  // rounded once 0x1.b30964ec395dcp+524, upward 0x1.b30964ec395d8p+524
        {170, 0x1.4ab786441863dp+1019}, // rounded once 0x1.4ab7864418639p+1019, upward 0x1.4ab7864418635p+1019
        {171, std::numeric_limits<double>::infinity()},
        {1e18, std::numeric_limits<double>::infinity()},  // at once, not after 1e18 steps
    };
    for (const auto& [n, expected] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Semantics::Fact(n, kChecked), expected);
    }
}

TEST(Semantics, GuardedRowsNeverFailWhateverTheDividend) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double a : {nan, inf, -inf, 0.0, -1.0}) {
        EXPECT_EQ(Semantics::Divide(a, 0, kChecked), inf);
        EXPECT_EQ(Semantics::Divide(a, -1e-12, kChecked), inf);
        EXPECT_EQ(Semantics::Remainder(a, 0.4, kChecked), inf);
    }
}

TEST(Semantics, ToleranceIsHeldAtExtendedPrecision) {
    // The double nearest 1e-10 lies just above 1e-10, so it counts as true and as unequal to 0.
    EXPECT_EQ(Semantics::Not(1e-10, kChecked), 0.0);
    EXPECT_EQ(Semantics::And(1e-10, 1, kChecked), 1.0);
    EXPECT_EQ(Semantics::Equal(0, 1e-10, kChecked), 0.0);
    EXPECT_EQ(Semantics::Equal(0, 9.99999999999e-11, kChecked), 1.0);
    TTestCalculator calc;
    EXPECT_EQ(calc->CalcExpression("0.0000000001"), 1e-10);
}

TEST(Semantics, InfinitiesCompareAndCombine) {
    TTestCalculator calc;
    calc->AddParam("m", -std::numeric_limits<double>::infinity());
    EXPECT_EQ(calc->CalcExpression("INF=m"), 0);
    EXPECT_EQ(calc->CalcExpression("m<INF"), 1);
    EXPECT_EQ(calc->CalcExpression("INF+INF"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(calc->CalcExpression("1/INF"), 0);
    EXPECT_STREQ(calc->GetErrorText(), "");
}

TEST(Semantics, TheFirstFaultingStepDecidesTheMessage) {
    // Ln(0) divides by zero before the invalid 0 * -INF could happen.
    TTestCalculator calc;
    EXPECT_EQ(calc.Run("0*Ln(0)"), std::make_pair(0.0, std::string(kDivZero)));
    EXPECT_EQ(calc.Run("Ln(0-1)+Ln(0)"), std::make_pair(0.0, std::string(kInvalidOp)));
    EXPECT_EQ(calc.Run("CscH(0)"), std::make_pair(0.0, std::string(kDivZero)));
    TTestCalculator fresh;
    EXPECT_EQ(fresh.Run("CscH(800)"), std::make_pair(0.0, std::string()));  // sinh alone overflowing is no fault
}

TEST(Semantics, AFaultBeforeAnotherFailureKeepsItsOwnMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ln(0)+Fact(0-1)", kDivZero},       // a fault, then an invalid factorial
        {"Ln(0)+1..2", kDivZero},            // a fault, then a malformed number
        {"1..2+Ln(0)", kNumberError},        // the malformed number comes first
        {"Cosh(1000)*(0-1)+", kOverflow},    // a fault, then a missing operand
        {"SecH(800)+Ln(0)", kDivZero},       // a flag that is no fault, then a fault
        {"INF%2+Ln(0)", kInvalidOp},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        TTestCalculator calc;
        EXPECT_EQ(calc.Run(text), std::make_pair(0.0, std::string(message)));
    }
}

TEST(Semantics, FlagsThatAreNoFaultLeaveTheResult) {
    TTestCalculator calc;
    EXPECT_EQ(calc.Run("SecH(800)+2"), std::make_pair(2.0, std::string()));
    EXPECT_EQ(calc.Run("CscH(0-800)+2"), std::make_pair(2.0, std::string()));
    calc->AddParam("n", std::nan(""));
    EXPECT_EQ(calc.Run("(n>1)+(n=n)+(n<>1)"), std::make_pair(1.0, std::string()));
}

TEST(Semantics, TheDoubleToleranceTestsMatchTheExtendedOnes) {
    for (double around : {1e-10, -1e-10}) {
        double v = around;
        for (int i = 0; i < 3; ++i) v = std::nextafter(v, 0.0);
        for (int i = 0; i < 7; ++i, v = std::nextafter(v, 2 * around)) {
            SCOPED_TRACE(v);
            EXPECT_EQ(IsZero(v), std::fabs(static_cast<long double>(v)) <= kTolerance);
            EXPECT_EQ(IsAboveTolerance(v), static_cast<long double>(v) > kTolerance);
        }
    }
}
