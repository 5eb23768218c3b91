#include "uMathCube.h"
#include "uMathLog.h"
#include "uMathRoutines.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

struct TFlagged {
    double value;
    int faults;
};

// One call with the flags cleared before it and the fault flags read after it, as the engine makes each step.
template <class TCall>
TFlagged Flagged(TCall call) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const double value = call();
    return {value, std::fetestexcept(kFaults)};
}

// Doubles in order of value as consecutive integers, so that neighbours differ by 1 (-0 and +0 by 0).
int64_t Ordered(double v) {
    const auto bits = std::bit_cast<int64_t>(v);
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
}

uint64_t UlpsBetween(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
    const int64_t d = Ordered(a) - Ordered(b);
    return static_cast<uint64_t>(d < 0 ? -d : d);
}

// Arguments for which the reduction or the kernel is hardest, with sin, cos and tan rounded from 4000-bit values.
// The C library agrees with every one except at 0x1.6ac5b262ca1ffp+849, the double nearest to a multiple of
// pi/2, where glibc 2.36 gives cos and tan 8 and 14 ulps off.
struct TTrigCase {
    double x, sin, cos, tan;
};
constexpr TTrigCase kHardTrigCases[] = {
    {0x0.0000000000001p-1022, 0x0.0000000000001p-1022, 0x1.0000000000000p+0, 0x0.0000000000001p-1022},
    {0x1.0000000000000p-1022, 0x1.0000000000000p-1022, 0x1.0000000000000p+0, 0x1.0000000000000p-1022},
    {0x1.fffffffffffffp-28, 0x1.fffffffffffffp-28, 0x1.0000000000000p+0, 0x1.fffffffffffffp-28},
    {0x1.0000000000000p-27, 0x1.0000000000000p-27, 0x1.0000000000000p+0, 0x1.0000000000000p-27},
    {0x1.0000000000000p-20, 0x1.ffffffffffaabp-21, 0x1.ffffffffff000p-1, 0x1.0000000000555p-20},
    {0x1.594af4f0d844dp-1, 0x1.3fb5210a73cf2p-1, 0x1.8fe9f26eae490p-1, 0x1.995054ea00c37p-1},
    {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1, 0x1.fffffffffffffp-1},
    {0x1.921fb54442d19p-1, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1, 0x1.0000000000001p+0},
    {0x1.0000000000000p+0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1, 0x1.8eb245cbee3a6p+0},
    {0x1.4000000000000p+1, 0x1.326af0dcfcab1p-1, -0x1.9a2f7ef858b7dp-1, -0x1.7e79b4e00bb15p-1},
    {0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54, 0x1.d02967c31cdb5p+53},
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0, -0x1.1a62633145c07p-53},
    {0x1.2d97c7f3321d2p+2, -0x1.0000000000000p+0, -0x1.a79394c9e8a0ap-53, 0x1.3570efd768923p+52},
    {0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52, 0x1.0000000000000p+0, -0x1.1a62633145c07p-52},
    {0x1.6300000000000p+8, -0x1.f9bd0307d1de3p-16, -0x1.fffffffc18e4cp-1, 0x1.f9bd030bacc16p-16},
    // Closest to a multiple of pi/2 below 2^19 pi/2 (2^-72.6 relative): all three parts of pi/2 are needed.
    {0x1.39c6fd67805a7p+18, -0x1.0000000000000p+0, -0x1.988efe18ff83fp-55, 0x1.40d0d167bccd6p+54},
    {0x1.39c6fd67805a7p+19, 0x1.988efe18ff83fp-54, -0x1.0000000000000p+0, -0x1.988efe18ff83fp-54},
    // Either side of the switch from the three parts of pi/2 to the bits of 2/pi.
    {0x1.921fb33333333p+19, -0x1.0858be515492bp-4, 0x1.feeebfee47670p-1, -0x1.08e61e2a59125p-4},
    {0x1.921fc00000000p+19, 0x1.51102efad6266p-2, 0x1.e377c09c4cce7p-1, 0x1.64f48bc66a118p-2},
    {0x1.65a0bc0000000p+31, 0x1.f958b458cc91bp-1, -0x1.4917f746fa4f0p-3, -0x1.891b289d24f04p+2},  // 3e9
    {0x1.c6bf526340000p+49, 0x1.b76f88136cebap-1, -0x1.06c154609d33fp-1, -0x1.ac23600a95be4p+0},  // 1e15
    // Either side of an exponent where the first word of 2/pi that matters moves on.
    {0x1.fffffffffffffp+84, 0x1.bd73a1465005ep-1, 0x1.f8d7ff858ce22p-2, 0x1.c3c41b645e755p+0},
    {0x1.0000000000000p+85, -0x1.ffae47ca5a90ep-1, -0x1.213b37464b6dcp-5, 0x1.c4e41d9cee7a5p+4},
    {0x1.0000000000000p+86, 0x1.210d0d5876dc0p-4, -0x1.feb9393f80c36p-1, -0x1.21c5fee647510p-4},
    {0x1.0f0cf064dd592p+73, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1, -0x1.a0f79c1b6b257p+0},  // 1e22
    {0x1.7e43c8800759cp+996, -0x1.a2c16b010e385p-1, -0x1.2699022adc4c1p-1, 0x1.6be411f37ac77p+0},  // 1e300
    {0x1.6ac5b262ca1ffp+849, 0x1.0000000000000p+0, -0x1.14ae72e6ba22fp-61, -0x1.d9ba9a7975636p+60},
    {0x1.0000000000000p+1023, 0x1.205248cbdb760p-1, -0x1.a719f26c232bfp-1, -0x1.5ce6b4c0d02a3p-1},
    {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1, -0x1.4530cfe729484p-8},
};

// A reproducible spread of arguments: uniform bits (so every exponent), the kernels' own range, and the
// neighbourhood of multiples of pi/2, where the reduction cancels most.
class TArguments {
public:
    double next() {
        switch (FEngine() % 3) {
            case 0: return anyFinite();
            case 1: return std::uniform_real_distribution<double>(-8.0, 8.0)(FEngine);
            default: return nearQuarterTurn();
        }
    }

    double anyFinite() {
        for (;;) {
            const auto v = std::bit_cast<double>(FEngine());
            if (std::isfinite(v)) return v;
        }
    }

private:
    double nearQuarterTurn() {
        const auto turns = static_cast<double>(FEngine() >> (FEngine() % 64));
        const double v = turns * 0x1.921fb54442d18p+0;
        return FEngine() & 1 ? std::nextafter(v, INFINITY) : std::nextafter(v, -INFINITY);
    }

    std::mt19937_64 FEngine{20240607};
};

double LibrarySin(double x) { return std::sin(x); }
double LibraryCos(double x) { return std::cos(x); }
double LibraryTan(double x) { return std::tan(x); }

// Where the exact function has a pole, leaves its domain or the double range, the flag that the engine turns
// into its message; everywhere else none of the three.
struct TFaultCase {
    const char* call;
    double value;  // NaN: any NaN
    int faults;
    double (*compute)();
};
const TFaultCase kFaultCases[] = {
    {"Log(0)", -INFINITY, FE_DIVBYZERO, [] { return CalcMath::Log(0.0); }},
    {"Log(-0)", -INFINITY, FE_DIVBYZERO, [] { return CalcMath::Log(-0.0); }},
    {"Log(-1)", NAN, FE_INVALID, [] { return CalcMath::Log(-1.0); }},
    {"Log(-Inf)", NAN, FE_INVALID, [] { return CalcMath::Log(-INFINITY); }},
    {"Log(Inf)", INFINITY, 0, [] { return CalcMath::Log(INFINITY); }},
    {"Log(1)", 0.0, 0, [] { return CalcMath::Log(1.0); }},
    {"Log(2^-1074)", -0x1.74385446d71c3p+9, 0, [] { return CalcMath::Log(0x1p-1074); }},
    {"Log(DBL_MAX)", 0x1.62e42fefa39efp+9, 0, [] { return CalcMath::Log(DBL_MAX); }},
    {"Pow(-2,0.5)", NAN, FE_INVALID, [] { return CalcMath::Pow(-2.0, 0.5); }},
    {"Pow(-8,1/3)", NAN, FE_INVALID, [] { return CalcMath::Pow(-8.0, 1.0 / 3.0); }},
    {"Pow(0,-1)", INFINITY, FE_DIVBYZERO, [] { return CalcMath::Pow(0.0, -1.0); }},
    {"Pow(-0,-1)", -INFINITY, FE_DIVBYZERO, [] { return CalcMath::Pow(-0.0, -1.0); }},
    {"Pow(-0,-2)", INFINITY, FE_DIVBYZERO, [] { return CalcMath::Pow(-0.0, -2.0); }},
    {"Pow(-0,3)", -0.0, 0, [] { return CalcMath::Pow(-0.0, 3.0); }},
    {"Pow(10,400)", INFINITY, FE_OVERFLOW, [] { return CalcMath::Pow(10.0, 400.0); }},
    {"Pow(-10,401)", -INFINITY, FE_OVERFLOW, [] { return CalcMath::Pow(-10.0, 401.0); }},
    {"Pow(2,1024)", INFINITY, FE_OVERFLOW, [] { return CalcMath::Pow(2.0, 1024.0); }},
    {"Pow(1e300,1e300)", INFINITY, FE_OVERFLOW, [] { return CalcMath::Pow(1e300, 1e300); }},
    {"Pow(-1e300,3)", -INFINITY, FE_OVERFLOW, [] { return CalcMath::Pow(-1e300, 3.0); }},
    {"Pow(1e-300,3)", 0.0, 0, [] { return CalcMath::Pow(1e-300, 3.0); }},
    {"Pow(2^-1074,-2)", INFINITY, FE_OVERFLOW, [] { return CalcMath::Pow(0x1p-1074, -2.0); }},
    {"Pow(2,1023)", 0x1p1023, 0, [] { return CalcMath::Pow(2.0, 1023.0); }},
    {"Pow(2,-1074)", 0x1p-1074, 0, [] { return CalcMath::Pow(2.0, -1074.0); }},
    {"Pow(10,-400)", 0.0, 0, [] { return CalcMath::Pow(10.0, -400.0); }},
    // y log x is beyond the double range here, but only the underflowing result counts.
    {"Pow(1e-300,1e300)", 0.0, 0, [] { return CalcMath::Pow(1e-300, 1e300); }},
    {"Pow(-1,Inf)", 1.0, 0, [] { return CalcMath::Pow(-1.0, INFINITY); }},
    {"Pow(-1,1e300)", 1.0, 0, [] { return CalcMath::Pow(-1.0, 1e300); }},
    {"Pow(0.5,-Inf)", INFINITY, 0, [] { return CalcMath::Pow(0.5, -INFINITY); }},
    {"Pow(-Inf,3)", -INFINITY, 0, [] { return CalcMath::Pow(-INFINITY, 3.0); }},
    {"Pow(-Inf,-3)", -0.0, 0, [] { return CalcMath::Pow(-INFINITY, -3.0); }},
    {"Pow(NaN,0)", 1.0, 0, [] { return CalcMath::Pow(NAN, 0.0); }},
    {"Pow(1,NaN)", 1.0, 0, [] { return CalcMath::Pow(1.0, NAN); }},
    {"Pow(2,NaN)", NAN, 0, [] { return CalcMath::Pow(2.0, NAN); }},
    {"Pow(1e300,2^-70)", 1.0, 0, [] { return CalcMath::Pow(1e300, 0x1p-70); }},
    {"Pow(1-2^-53,2^63)", 0.0, 0, [] { return CalcMath::Pow(1.0 - 0x1p-53, 0x1p63); }},
    {"Acosh(0.5)", NAN, FE_INVALID, [] { return CalcMath::Acosh(0.5); }},
    {"Acosh(-Inf)", NAN, FE_INVALID, [] { return CalcMath::Acosh(-INFINITY); }},
    {"Acosh(1)", 0.0, 0, [] { return CalcMath::Acosh(1.0); }},
    {"Acosh(DBL_MAX)", 0x1.633ce8fb9f87ep+9, 0, [] { return CalcMath::Acosh(DBL_MAX); }},
    {"Acosh(Inf)", INFINITY, 0, [] { return CalcMath::Acosh(INFINITY); }},
    {"Atanh(1)", INFINITY, FE_DIVBYZERO, [] { return CalcMath::Atanh(1.0); }},
    {"Atanh(-1)", -INFINITY, FE_DIVBYZERO, [] { return CalcMath::Atanh(-1.0); }},
    {"Atanh(2)", NAN, FE_INVALID, [] { return CalcMath::Atanh(2.0); }},
    {"Atanh(-0)", -0.0, 0, [] { return CalcMath::Atanh(-0.0); }},
    {"Atanh(1-2^-53)", 0x1.2b708872320e2p+4, 0, [] { return CalcMath::Atanh(1.0 - 0x1p-53); }},
    {"Asin(1+2^-52)", NAN, FE_INVALID, [] { return CalcMath::Asin(1.0 + 0x1p-52); }},
    {"Asin(-1)", -0x1.921fb54442d18p+0, 0, [] { return CalcMath::Asin(-1.0); }},
    {"Acos(-2)", NAN, FE_INVALID, [] { return CalcMath::Acos(-2.0); }},
    {"Acos(-1)", 0x1.921fb54442d18p+1, 0, [] { return CalcMath::Acos(-1.0); }},
    {"Acos(1)", 0.0, 0, [] { return CalcMath::Acos(1.0); }},
    {"Atan(-Inf)", -0x1.921fb54442d18p+0, 0, [] { return CalcMath::Atan(-INFINITY); }},
    {"Atan(DBL_MAX)", 0x1.921fb54442d18p+0, 0, [] { return CalcMath::Atan(DBL_MAX); }},
    {"Atan(-0)", -0.0, 0, [] { return CalcMath::Atan(-0.0); }},
    {"Sinh(711)", INFINITY, FE_OVERFLOW, [] { return CalcMath::Sinh(711.0); }},
    {"Sinh(-711)", -INFINITY, FE_OVERFLOW, [] { return CalcMath::Sinh(-711.0); }},
    {"Sinh(710.47)", 0x1.fd02278f9df9bp+1023, 0, [] { return CalcMath::Sinh(710.47); }},
    {"Sinh(-Inf)", -INFINITY, 0, [] { return CalcMath::Sinh(-INFINITY); }},
    {"Cosh(-711)", INFINITY, FE_OVERFLOW, [] { return CalcMath::Cosh(-711.0); }},
    {"Cosh(1000)", INFINITY, FE_OVERFLOW, [] { return CalcMath::Cosh(1000.0); }},
    {"Cosh(-Inf)", INFINITY, 0, [] { return CalcMath::Cosh(-INFINITY); }},
    {"Cosh(0)", 1.0, 0, [] { return CalcMath::Cosh(0.0); }},
    {"Tanh(-Inf)", -1.0, 0, [] { return CalcMath::Tanh(-INFINITY); }},
    {"Tanh(-0)", -0.0, 0, [] { return CalcMath::Tanh(-0.0); }},
    {"Asinh(-Inf)", -INFINITY, 0, [] { return CalcMath::Asinh(-INFINITY); }},
    {"Asinh(DBL_MAX)", 0x1.633ce8fb9f87ep+9, 0, [] { return CalcMath::Asinh(DBL_MAX); }},
    {"Log2(0)", -INFINITY, FE_DIVBYZERO, [] { return CalcMath::Log2(0.0); }},
    {"Log2(-1)", NAN, FE_INVALID, [] { return CalcMath::Log2(-1.0); }},
    {"Log2(2^-1074)", -1074.0, 0, [] { return CalcMath::Log2(0x1p-1074); }},
    {"Log10(-0)", -INFINITY, FE_DIVBYZERO, [] { return CalcMath::Log10(-0.0); }},
    {"Log10(-Inf)", NAN, FE_INVALID, [] { return CalcMath::Log10(-INFINITY); }},
    {"Log10(Inf)", INFINITY, 0, [] { return CalcMath::Log10(INFINITY); }},
    {"Hypot(3,4)", 5.0, 0, [] { return CalcMath::Hypot(3.0, -4.0); }},
    {"Hypot(Inf,NaN)", INFINITY, 0, [] { return CalcMath::Hypot(INFINITY, NAN); }},
    {"Hypot(NaN,-Inf)", INFINITY, 0, [] { return CalcMath::Hypot(NAN, -INFINITY); }},
    {"Hypot(1,NaN)", NAN, 0, [] { return CalcMath::Hypot(1.0, NAN); }},
    // A signaling NaN is invalid even where a quiet one has a numeric answer, as in C.
    {"Hypot(sNaN,Inf)", NAN, FE_INVALID, [] { return CalcMath::Hypot(std::numeric_limits<double>::signaling_NaN(), INFINITY); }},
    {"Pow(sNaN,0)", NAN, FE_INVALID, [] { return CalcMath::Pow(std::numeric_limits<double>::signaling_NaN(), 0.0); }},
    {"Pow(1,sNaN)", NAN, FE_INVALID, [] { return CalcMath::Pow(1.0, std::numeric_limits<double>::signaling_NaN()); }},
    {"Hypot(DBL_MAX,DBL_MAX)", INFINITY, FE_OVERFLOW, [] { return CalcMath::Hypot(DBL_MAX, DBL_MAX); }},
    {"Hypot(DBL_MAX,1)", DBL_MAX, 0, [] { return CalcMath::Hypot(DBL_MAX, 1.0); }},
    {"Hypot(3*2^-1074,4*2^-1074)", 0x5p-1074, 0, [] { return CalcMath::Hypot(0x3p-1074, 0x4p-1074); }},
    {"Hypot(3e-300,4e-300)", 5e-300, 0, [] { return CalcMath::Hypot(3e-300, 4e-300); }},
};

// Exact results where the exact value is a double: log2 of a power of two, log10 of a power of ten, hypot of a
// Pythagorean triple scaled by a power of two.
// The branch-free quieting of many values gives Quieted's bits at every edge of the NaNs: either side of an
// infinity, both signs, the smallest and largest payloads; one pass over all of them as a loop would take them.
TEST(CalcMathBits, QuietingInLanesGivesQuietedsBits) {
    const uint64_t cases[] = {
        0x0000000000000000, 0x8000000000000000, 0x0000000000000001, 0x7FEFFFFFFFFFFFFF, 0x7FF0000000000000,
        0xFFF0000000000000, 0x7FF0000000000001, 0x7FF7FFFFFFFFFFFF, 0x7FF8000000000000, 0x7FFFFFFFFFFFFFFF,
        0xFFF0000000000001, 0xFFF4000000000000, 0xFFF8000000000000, 0xFFFFFFFFFFFFFFFF, 0x3FF0000000000000,
    };
    std::vector<double> values, quieted(std::size(cases));
    for (uint64_t bits : cases) values.push_back(std::bit_cast<double>(bits));
    for (size_t i = 0; i < values.size(); ++i) quieted[i] = CalcMath::QuietedInLanes(values[i]);
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::bit_cast<uint64_t>(quieted[i]), std::bit_cast<uint64_t>(CalcMath::Quieted(values[i])));
    }
}

TEST(CalcMathLogarithms, ExactValuesAreExact) {
    for (int e = -1074; e <= 1023; ++e) EXPECT_EQ(CalcMath::Log2(std::ldexp(1.0, e)), e) << "2^" << e;
    double power = 1.0;
    for (int e = 0; e <= 22; ++e, power *= 10.0) EXPECT_EQ(CalcMath::Log10(power), e) << "10^" << e;
    for (int e = -1070; e <= 1020; e += 7)
        EXPECT_EQ(CalcMath::Hypot(std::ldexp(5.0, e), std::ldexp(12.0, e)), std::ldexp(13.0, e)) << e;
}

// hypot sorts its operands by their bits and corrects a plain root: the order and the signs of the operands must
// not matter, and an operand too small to reach the last bit (or 0) must leave the other exactly, on either side
// of the range where the squares are taken unscaled.
TEST(CalcMathHypot, IsSymmetricAndExactBesideANegligibleOperand) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    for (int e = -1074; e <= 1023; ++e) {
        const double x = std::ldexp(mantissa(random), e);
        const double y = std::ldexp(mantissa(random), e - static_cast<int>(random() % 60));
        EXPECT_EQ(CalcMath::Hypot(x, 0.0), x) << std::hexfloat << x;
        EXPECT_EQ(CalcMath::Hypot(-0.0, -x), x) << std::hexfloat << x;
        EXPECT_EQ(CalcMath::Hypot(x, std::ldexp(x, -60)), x) << std::hexfloat << x;
        const double h = CalcMath::Hypot(x, y);
        EXPECT_EQ(CalcMath::Hypot(y, x), h) << std::hexfloat << x << " " << y;
        EXPECT_EQ(CalcMath::Hypot(-y, x), h) << std::hexfloat << x << " " << y;
        EXPECT_EQ(CalcMath::Hypot(x, -y), h) << std::hexfloat << x << " " << y;
    }
}

// Logarithm, power and the inverse hyperbolic functions of random arguments across their domains.
struct TLogArguments {
    double next() { return std::fabs(args.anyFinite()); }
    // 1 + u 2^-k, k in [0, 52]: down to the neighbours of 1.
    double nearOne() {
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(engine);
        return 1.0 + std::ldexp(u, -static_cast<int>(engine() % 53));
    }

    TArguments args;
    std::mt19937_64 engine{7};
};

}  // namespace

// Within one ulp in general. Where the value is below 2^-26 it is the reduced argument itself, rounded once, so
// it must be exact: any shortfall of the reduction shows there.
uint64_t AllowedUlps(double expected) { return std::fabs(expected) < 0x1p-26 ? 0 : 1; }

TEST(CalcMathTrig, HardArgumentsGiveTheRoundedExactValue) {
    for (const TTrigCase& c : kHardTrigCases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.x);
        EXPECT_LE(UlpsBetween(CalcMath::Sin(c.x), c.sin), AllowedUlps(c.sin));
        EXPECT_LE(UlpsBetween(CalcMath::Cos(c.x), c.cos), AllowedUlps(c.cos));
        EXPECT_LE(UlpsBetween(CalcMath::Tan(c.x), c.tan), AllowedUlps(c.tan));
    }
}

// The reduction works on |x| and sets the sign afterwards: a slip shows as a broken symmetry.
TEST(CalcMathTrig, NegativeArgumentsMirrorPositiveOnes) {
    for (const TTrigCase& c : kHardTrigCases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.x);
        EXPECT_EQ(CalcMath::Sin(-c.x), -CalcMath::Sin(c.x));
        EXPECT_EQ(CalcMath::Cos(-c.x), CalcMath::Cos(c.x));
        EXPECT_EQ(CalcMath::Tan(-c.x), -CalcMath::Tan(c.x));
    }
    EXPECT_TRUE(std::signbit(CalcMath::Sin(-0.0)));
    EXPECT_TRUE(std::signbit(CalcMath::Tan(-0.0)));
    EXPECT_EQ(CalcMath::Cos(-0.0), 1.0);
}

TEST(CalcMathTrig, InfinityIsAnInvalidOperationAndNaNPassesQuietly) {
    for (double x : {INFINITY, -INFINITY}) {
        for (double (*f)(double) : {CalcMath::Sin, CalcMath::Cos, CalcMath::Tan}) {
            const TFlagged r = Flagged([&] { return f(x); });
            EXPECT_TRUE(std::isnan(r.value));
            EXPECT_EQ(r.faults, FE_INVALID);
        }
    }
    for (double (*f)(double) : {CalcMath::Sin, CalcMath::Cos, CalcMath::Tan}) {
        const TFlagged r = Flagged([&] { return f(NAN); });
        EXPECT_TRUE(std::isnan(r.value));
        EXPECT_EQ(r.faults, 0);
    }
}

TEST(CalcMathTrig, FiniteArgumentsRaiseNoFault) {
    TArguments args;
    for (int i = 0; i < 20000; ++i) {
        const double x = args.next();
        for (double (*f)(double) : {CalcMath::Sin, CalcMath::Cos, CalcMath::Tan}) {
            const TFlagged r = Flagged([&] { return f(x); });
            ASSERT_EQ(r.faults, 0) << std::hexfloat << x;
            ASSERT_TRUE(std::isfinite(r.value)) << std::hexfloat << x;
        }
    }
}

#if defined(__GLIBC__)
// glibc's sin, cos and tan are correctly rounded in practice; ours are within one ulp of the exact value, so the
// two may differ by one ulp at most.
TEST(CalcMathTrig, AgreesWithTheCLibraryWithinOneUlp) {
    TArguments args;
    for (int i = 0; i < 100000; ++i) {
        const double x = args.next();
        ASSERT_LE(UlpsBetween(CalcMath::Sin(x), LibrarySin(x)), 1u) << "sin " << std::hexfloat << x;
        ASSERT_LE(UlpsBetween(CalcMath::Cos(x), LibraryCos(x)), 1u) << "cos " << std::hexfloat << x;
        ASSERT_LE(UlpsBetween(CalcMath::Tan(x), LibraryTan(x)), 1u) << "tan " << std::hexfloat << x;
    }
}
#endif

TEST(CalcMathFaults, PolesDomainsAndRangeRaiseTheFlagsTheEngineReads) {
    for (const TFaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.call);
        const TFlagged r = Flagged(c.compute);
        EXPECT_EQ(r.faults, c.faults);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(r.value));
        } else {
            EXPECT_EQ(r.value, c.value);
            EXPECT_EQ(std::signbit(r.value), std::signbit(c.value));
        }
    }
}

// b^e for integer b and e whose exact value is a double: the result must be that double, as from the C library,
// whether it comes by squaring (small e) or through the logarithm.
TEST(CalcMathPow, ExactPowersAreExact) {
    for (int64_t base = -40; base <= 40; ++base) {
        int64_t power = 1;
        for (int e = 0; e <= 64 && std::abs(power) < (int64_t{1} << 53); ++e, power *= base) {
            SCOPED_TRACE(testing::Message() << base << "^" << e);
            EXPECT_EQ(CalcMath::Pow(static_cast<double>(base), e), static_cast<double>(power));
            if (power != 0 && (std::abs(power) & (std::abs(power) - 1)) == 0) {
                EXPECT_EQ(CalcMath::Pow(static_cast<double>(base), -e), 1.0 / static_cast<double>(power));
            }
        }
    }
    for (int e = -1074; e <= 1023; ++e) EXPECT_EQ(CalcMath::Pow(2.0, e), std::ldexp(1.0, e)) << "2^" << e;
    EXPECT_EQ(CalcMath::Pow(4.0, 0.5), 2.0);
    EXPECT_EQ(CalcMath::Pow(0.25, 1.5), 0.125);
    EXPECT_EQ(CalcMath::Pow(0x1p-1000, 1.0 / 8.0), 0x1p-125);
}

// A binary128 float: long double itself on AArch64, where GCC has no __float128.
#if defined(__aarch64__)
using TQuad = long double;
#else
using TQuad = __float128;
#endif

// The cube is rounded once from its double-length value: it must match x^3 taken to 113 bits and rounded (a second
// rounding there matters only at a tie so close that no test argument reaches it), and raise no fault in its range.
TEST(CalcMathPow, CubeIsCorrectlyRoundedAcrossItsRange) {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int> exponent(-299, 299);
    std::uniform_real_distribution<double> mantissa(-2.0, 2.0);
    for (int i = 0; i < 200000; ++i) {
        const double x = std::ldexp(mantissa(random), exponent(random));
        if (!CalcMath::IsCubeInRange(x)) continue;
        const TQuad wide = x;
        const double exact = static_cast<double>(wide * wide * wide);
        const TFlagged cube = Flagged([x] { return CalcMath::Cube(x); });
        ASSERT_EQ(cube.value, exact) << std::hexfloat << x;
        ASSERT_EQ(cube.faults, 0) << std::hexfloat << x;
    }
    EXPECT_FALSE(CalcMath::IsCubeInRange(0.0));
    EXPECT_TRUE(CalcMath::IsCubeInRange(-0x1p-300));
    EXPECT_FALSE(CalcMath::IsCubeInRange(std::nextafter(0x1p-300, 0.0)));
    EXPECT_FALSE(CalcMath::IsCubeInRange(0x1p300));
    EXPECT_FALSE(CalcMath::IsCubeInRange(std::numeric_limits<double>::quiet_NaN()));
}

// The range test that a loop over many values takes answers as IsCubeInRange at each end of the range, on both
// sides and with both signs, and beyond: zero, a subnormal, the largest double, an infinity, NaNs.
TEST(CalcMathPow, TheCubeRangeInLanesIsIsCubeInRange) {
    const double ends[] = {0.0, 0x1p-1074, std::nextafter(0x1p-300, 0.0), 0x1p-300, 1.0, std::nextafter(0x1p300, 0.0),
                           0x1p300, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    for (const double end : ends) {
        for (const double x : {end, -end}) {
            SCOPED_TRACE(testing::Message() << std::hexfloat << x);
            EXPECT_EQ(CalcMath::CubeOutsideRangeInLanes(x) == 0, CalcMath::IsCubeInRange(x));
        }
    }
}

// Arguments of the cube in its range, at random and where the split meets carries (all-ones mantissas, the
// range's edges).
namespace {
std::vector<double> CubeArguments() {
    std::vector<double> arguments = {1.0, -1.0, 1.0 + 0x1p-52, 2.0 - 0x1p-52, 0x1.fffffffp0, 0x1.0000001p0,
                                     std::nextafter(0x1p-300, 1.0), -0x1p-300, std::nextafter(0x1p300, 0.0), -7.67,
                                     1e-85};
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> exponent(-299, 299);
    std::uniform_int_distribution<uint64_t> fraction(0, (uint64_t{1} << 52) - 1);
    for (int i = 0; i < 200000; ++i) {
        const double mantissa = std::bit_cast<double>((uint64_t{1023} << 52) | fraction(random));
        arguments.push_back(std::ldexp(i % 2 == 0 ? mantissa : -mantissa, exponent(random)));
    }
    return arguments;
}
}  // namespace

// Where the processor can fuse, the cube steps take the fused form: it must give the split form's bits.
TEST(CalcMathPow, TheFusedCubeGivesTheExactCubesBits) {
    if (!CalcMath::HasFusedMultiplyAdd()) GTEST_SKIP() << "no fused multiply-add on this processor";
    for (const double x : CubeArguments()) {
        ASSERT_TRUE(CalcMath::IsCubeInRange(x)) << std::hexfloat << x;
        const TFlagged fused = Flagged([x] { return CalcMath::ExactCubeFused(x); });
        ASSERT_EQ(std::bit_cast<uint64_t>(fused.value), std::bit_cast<uint64_t>(CalcMath::ExactCube(x)))
            << std::hexfloat << x;
        ASSERT_EQ(fused.faults, 0) << std::hexfloat << x;
    }
}

#if EXPRCALC_FUSED_CUBES
// The cubes of many values at once: each one's bits as the one-value form, in the lanes and in the tail; and a
// value outside the range, in either, makes the whole answer false. (Checked here, not only through the rows:
// there, a wrong cube that overflows sends its block to the rows alone, which hides it.)
TEST(CalcMathPow, TheFusedCubesOfManyValuesGiveEachCubesBits) {
    if (!CalcMath::HasFusedMultiplyAdd()) GTEST_SKIP() << "no fused multiply-add on this processor";
    std::vector<double> arguments = CubeArguments();
    arguments.resize((arguments.size() - 3) / 4 * 4 + 3);  // a tail after the lanes
    const auto count = static_cast<uint32_t>(arguments.size());
    std::vector<double> cubes(count);
    ASSERT_TRUE(CalcMath::ExactCubesFused(arguments.data(), cubes.data(), count));
    for (uint32_t i = 0; i < count; ++i)
        ASSERT_EQ(std::bit_cast<uint64_t>(cubes[i]), std::bit_cast<uint64_t>(CalcMath::ExactCube(arguments[i])))
            << i << ": " << std::hexfloat << arguments[i];
    // Eleven values: two groups of four lanes, then three alone.
    for (const size_t at : {0, 6, 10}) {
        for (const double outside : {0.0, 0x1p300, -std::numeric_limits<double>::quiet_NaN()}) {
            std::vector<double> values(arguments.begin(), arguments.begin() + 11);
            values[at] = outside;
            EXPECT_FALSE(CalcMath::ExactCubesFused(values.data(), cubes.data(), 11)) << at << ": " << outside;
        }
    }
}
#endif

#if defined(__GLIBC__)
// The routines added for the other function rows against glibc: ours within one ulp of the exact value, glibc's
// within its documented bound (two ulps for the hyperbolic ones and log10), so the two lie at most that far apart
// plus one; and no fault flag where glibc raises none.
TEST(CalcMathInverseAndHyperbolic, AgreeWithTheCLibraryWithinTheirBounds) {
    struct TRoutine {
        const char* name;
        double (*own)(double);
        double (*library)(double);
        uint64_t allowed;
        double lo, hi;
    };
    const TRoutine routines[] = {
        {"atan", [](double x) -> double { return CalcMath::Atan(x); }, [](double x) { return std::atan(x); }, 2, -1e3, 1e3},
        {"asin", [](double x) -> double { return CalcMath::Asin(x); }, [](double x) { return std::asin(x); }, 2, -1, 1},
        {"acos", [](double x) -> double { return CalcMath::Acos(x); }, [](double x) { return std::acos(x); }, 2, -1, 1},
        {"sinh", [](double x) -> double { return CalcMath::Sinh(x); }, [](double x) { return std::sinh(x); }, 4, -710, 710},
        {"cosh", [](double x) -> double { return CalcMath::Cosh(x); }, [](double x) { return std::cosh(x); }, 4, -710, 710},
        {"tanh", [](double x) -> double { return CalcMath::Tanh(x); }, [](double x) { return std::tanh(x); }, 4, -30, 30},
        {"asinh", [](double x) -> double { return CalcMath::Asinh(x); }, [](double x) { return std::asinh(x); }, 3, -1e6, 1e6},
        {"log2", [](double x) -> double { return CalcMath::Log2(x); }, [](double x) { return std::log2(x); }, 2, 0, 1e6},
        {"log10", [](double x) -> double { return CalcMath::Log10(x); }, [](double x) { return std::log10(x); }, 3, 0, 1e6},
    };
    std::mt19937_64 random(11);
    for (const TRoutine& routine : routines) {
        SCOPED_TRACE(routine.name);
        std::uniform_real_distribution<double> uniform(routine.lo, routine.hi);
        std::uniform_int_distribution<int> exponent(-60, 0);
        for (int i = 0; i < 40000; ++i) {
            // Half uniform over the domain, half scaled towards 0 over many binades.
            const double x = i % 2 ? uniform(random) : std::ldexp(uniform(random), exponent(random));
            const TFlagged own = Flagged([&] { return routine.own(x); });
            ASSERT_EQ(own.faults, 0) << std::hexfloat << x;
            ASSERT_LE(UlpsBetween(own.value, routine.library(x)), routine.allowed) << std::hexfloat << x;
        }
    }
}

// The inverse tangent, sine and cosine pick a table entry from the bits of x (or of 1 - |x|) and switch between
// their series, their table and the root at fixed points: at every edge of an entry and of a way, and a few
// doubles either side, they stay within one ulp of the exact value and so within two of the C library's.
TEST(CalcMathInverseTrig, EveryEdgeOfTheirTablesAndWaysStaysWithinAnUlp) {
    std::vector<double> atanEdges = {0x1p-27, 0x1p60};
    for (int e = -6; e <= 6; ++e)
        for (int j = 0; j < 16; ++j) atanEdges.push_back(std::ldexp(1.0 + j / 16.0, e));
    std::vector<double> asinEdges = {0.25, 0.5, 1.0 - 0x1p-5, 1.0};
    for (int e = -5; e <= -1; ++e)
        for (int j = 0; j < 16; ++j) asinEdges.push_back(1.0 - std::ldexp(1.0 + j / 16.0, e));
    const auto near = [](double edge, int steps) {
        double x = edge;
        for (int i = 0; i < std::abs(steps); ++i) x = std::nextafter(x, steps > 0 ? INFINITY : -INFINITY);
        return x;
    };
    for (double edge : atanEdges) {
        for (int steps = -3; steps <= 3; ++steps) {
            for (double x : {near(edge, steps), -near(edge, steps)}) {
                EXPECT_LE(UlpsBetween(CalcMath::Atan(x), std::atan(x)), 2u) << std::hexfloat << x;
            }
        }
    }
    for (double edge : asinEdges) {
        for (int steps = -3; steps <= 3; ++steps) {
            const double ax = near(edge, steps);
            if (ax > 1.0 || ax < 0.0) continue;
            for (double x : {ax, -ax}) {
                EXPECT_LE(UlpsBetween(CalcMath::Asin(x), std::asin(x)), 2u) << std::hexfloat << x;
                EXPECT_LE(UlpsBetween(CalcMath::Acos(x), std::acos(x)), 2u) << std::hexfloat << x;
            }
        }
    }
}

#endif

// The logarithms are plain sums of about 0.52 ulp: against the double-length logarithm (about 2^-70 relative)
// none may reach 0.6 ulp, near 1 (the series in x - 1), near its edges or elsewhere (the table).
TEST(CalcMathLogarithms, StayWithinAnUlpFractionOfTheDoubleLengthValue) {
    struct TBase {
        const char* name;
        double (*log)(double);
        CalcMath::TDouble2 inverseLn;
    };
    const TBase bases[] = {
        {"log", [](double x) -> double { return CalcMath::Log(x); }, {1.0, 0.0}},
        {"log2", [](double x) -> double { return CalcMath::Log2(x); }, {0x1.71547652b82fep+0, 0x1.777d0ffda0d24p-56}},
        {"log10", [](double x) -> double { return CalcMath::Log10(x); }, {0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57}},
    };
    TLogArguments args;
    for (int i = 0; i < 200000; ++i) {
        const double x = i % 3 == 0 ? args.next() : i % 3 == 1 ? args.nearOne() : 2.0 - args.nearOne();
        if (x == 0.0 || !std::isfinite(x)) continue;
        for (const TBase& base : bases) {
            const CalcMath::TDouble2 exact = CalcMath::Multiply(CalcMath::LogDouble2(x), base.inverseLn);
            const double result = base.log(x);
            if (exact.hi == 0.0) {
                ASSERT_EQ(result, 0.0) << base.name << " " << std::hexfloat << x;
                continue;
            }
            const double ulp = std::ldexp(1.0, std::ilogb(exact.hi) - 52);
            ASSERT_LT(std::fabs((result - exact.hi) - exact.lo) / ulp, 0.6) << base.name << " " << std::hexfloat << x;
        }
    }
}

// Each side of the edges where the inverse hyperbolic functions change their way (the odd series below 2^-4, the
// series in 1/x^2 from 8, log 2x alone from 2^28, the form of x^2 - 1 near 1): within an ulp of the rounded
// exact value (mpmath), which a wrong branch or coefficient misses by far.
TEST(CalcMathInverseHyperbolic, EachSideOfAnEdgeBetweenWaysIsWithinAnUlp) {
    struct TCase {
        const char* call;
        double (*f)(double);
        double x, expected;
    };
    double (*const asinh)(double) = [](double x) -> double { return CalcMath::Asinh(x); };
    double (*const acosh)(double) = [](double x) -> double { return CalcMath::Acosh(x); };
    double (*const atanh)(double) = [](double x) -> double { return CalcMath::Atanh(x); };
    const TCase cases[] = {
        {"Asinh(2^-4)", asinh, 0x1p-4, 0x1.ffaad0fa45262p-5},
        {"Asinh(2^-4 - ulp)", asinh, 0x1.fffffffffffffp-5, 0x1.ffaad0fa45261p-5},
        {"Atanh(2^-4)", atanh, 0x1p-4, 0x1.005588ad375adp-4},
        {"Atanh(2^-4 - ulp)", atanh, 0x1.fffffffffffffp-5, 0x1.005588ad375acp-4},
        {"Asinh(8)", asinh, 8.0, 0x1.63637195fabd3p+1},
        {"Asinh(8 - ulp)", asinh, 0x1.fffffffffffffp+2, 0x1.63637195fabd3p+1},
        {"Acosh(8)", acosh, 8.0, 0x1.62636e408c33bp+1},
        {"Acosh(8 - ulp)", acosh, 0x1.fffffffffffffp+2, 0x1.62636e408c33bp+1},
        {"Asinh(2^28)", asinh, 0x1p28, 0x1.419ecb712c481p+4},
        {"Asinh(2^28 - ulp)", asinh, 0x1.fffffffffffffp+27, 0x1.419ecb712c481p+4},
        {"Acosh(2^28 - ulp)", acosh, 0x1.fffffffffffffp+27, 0x1.419ecb712c481p+4},
        {"Acosh(1 + 2^-52)", acosh, 0x1.0000000000001p+0, 0x1.6a09e667f3bccp-26},
    };
    for (const TCase& c : cases) {
        EXPECT_LE(UlpsBetween(c.f(c.x), c.expected), 1u) << c.call;
        // asinh and atanh are odd: the sign is set after the magnitude's way.
        if (c.f != acosh) {
            EXPECT_LE(UlpsBetween(c.f(-c.x), -c.expected), 1u) << c.call << " negated";
        }
    }
}

TEST(CalcMathLogarithms, FiniteArgumentsInTheDomainRaiseNoFault) {
    TLogArguments args;
    for (int i = 0; i < 20000; ++i) {
        const double x = args.next();
        const double u = std::ldexp(args.nearOne() - 1.0, -1) * (i & 1 ? 1 : -1);
        ASSERT_EQ(Flagged([&] { return CalcMath::Log(x); }).faults, 0) << std::hexfloat << x;
        ASSERT_EQ(Flagged([&] { return CalcMath::Acosh(1.0 + x); }).faults, 0) << std::hexfloat << x;
        ASSERT_EQ(Flagged([&] { return CalcMath::Atanh(u); }).faults, 0) << std::hexfloat << u;
    }
}

#if defined(__GLIBC__)
// x within a few thousand ulps of 1 and y so large that y log x nears the ends of the range: the logarithm's r^2/2
// must not cancel between the head and the tail of r, or its relative error shows in the result.
TEST(CalcMathPow, NearOneWithHugeExponentsAgreesWithTheCLibrary) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> ulps(1, 4096);
    std::uniform_real_distribution<double> range(-740.0, 700.0);
    for (int i = 0; i < 20000; ++i) {
        const double x = i & 1 ? 1.0 + ulps(random) * 0x1p-52 : 1.0 - ulps(random) * 0x1p-53;
        const double y = range(random) / std::log(x);
        ASSERT_LE(UlpsBetween(CalcMath::Pow(x, y), std::pow(x, y)), 1u) << std::hexfloat << x << " " << y;
    }
}
#endif

#if defined(__GLIBC__)
// Ours within about 0.55 ulp of the exact value (most of them round as if from it); glibc's log and pow likewise,
// its acosh and atanh within about two ulps.
TEST(CalcMathLogarithms, AgreeWithTheCLibrary) {
    TLogArguments args;
    std::uniform_real_distribution<double> exponent(-40.0, 40.0);
    for (int i = 0; i < 50000; ++i) {
        const double x = args.next();
        const double near = args.nearOne();
        const double y = exponent(args.engine);
        ASSERT_LE(UlpsBetween(CalcMath::Log(x), std::log(x)), 1u) << std::hexfloat << x;
        ASSERT_LE(UlpsBetween(CalcMath::Log(near), std::log(near)), 1u) << std::hexfloat << near;
        ASSERT_LE(UlpsBetween(CalcMath::Pow(near * 2.0, y), std::pow(near * 2.0, y)), 1u) << std::hexfloat << near;
        ASSERT_LE(UlpsBetween(CalcMath::Pow(x, 1.0 / y), std::pow(x, 1.0 / y)), 1u) << std::hexfloat << x;
        const double n = std::nearbyint(y);
        ASSERT_LE(UlpsBetween(CalcMath::Pow(-near, n), std::pow(-near, n)), 1u) << std::hexfloat << near << " " << n;
        ASSERT_LE(UlpsBetween(CalcMath::Acosh(near), std::acosh(near)), 3u) << std::hexfloat << near;
        ASSERT_LE(UlpsBetween(CalcMath::Acosh(1.0 + x), std::acosh(1.0 + x)), 3u) << std::hexfloat << x;
        ASSERT_LE(UlpsBetween(CalcMath::Atanh(2.0 - near), std::atanh(2.0 - near)), 3u) << std::hexfloat << near;
        ASSERT_LE(UlpsBetween(CalcMath::Atanh(near - 1.0), std::atanh(near - 1.0)), 3u) << std::hexfloat << near;
    }
}
#endif
