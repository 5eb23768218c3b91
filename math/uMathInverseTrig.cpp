// Inverse tangent, sine and cosine as plain sums ordered so that only the last addition rounds at the result's
// scale: the inverse tangent from a table of atan c and a short series of the reduced argument, the inverse sine
// and cosine from a short series of asin, pieces of a fit beyond it, and near 1 the half-angle root. The tables
// and the polynomials come from tools/mathcheck/coefficients.py.
#include <cstdint>

#include "uMathAsinKernel.h"
#include "uMathAtanKernel.h"
#include "uMathDouble2.h"
#include "uMathPolynomial.h"
#include "uMathReduction.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {


// atan(x) - atan(c) = atan t with t = (x - c) / (1 + c x), for the centre c of the subinterval of x in
// [2^-6, 2^6): x - c is exact (Sterbenz), |t| <= 2^-6, and at most 2^-5 of the result, so that its rounding
// reaches the result only as a twentieth of an ulp.
struct TAtanStep {
    // Kept at double length because the low half is added together with the series, before the
    // high half. If it were dropped, the rounding of the stored angle would add up to half an ulp
    // of its own to the result.
    TDouble2 head;  // atan c, pi/2 or 0
    // The reduced argument, signed: negative when x lies below its centre and in the reciprocal
    // case. Atan can therefore add atan t in every case and needs no separate subtraction.
    double t;
};

// Reduces a magnitude to a known angle plus atan of a small t, so that one short series serves the
// whole range. The argument must be neither negative nor NaN: a set sign bit would add 32768 to
// the index, and a NaN passes both comparisons below and would read outside the table. Atan takes
// out both beforehand.
TAtanStep AtanStep(double ax) {
    // No reduction is needed this low: with a zero head the sum in Atan reduces to t plus its
    // series, and the last addition to the head is exact.
    if (ax < kAtanTableStart) return {{0.0, 0.0}, ax};
    // For positive x, atan x = pi/2 - atan(1/x) = pi/2 + atan(-1/x), so the minus sign goes into
    // t. At x = 64 this gives t = -0.015625, the largest magnitude this branch produces.
    if (ax >= kAtanTableEnd) return {kHalfPi, -1.0 / ax};
    // The bits of positive doubles ascend with their values, so the exponent and the top of the
    // mantissa, read as one integer, number the subintervals consecutively across the binades.
    const uint64_t bits = BitsOf(ax);
    // Subtracting the shifted bits of 2^-6 makes the count start at 0. For x = 1 the shifted bits
    // are 0x3FF0 and the start is (1023 - 6) * 16 = 0x3F90, so i = 0x60 = 96, the first entry of
    // the binade [1, 2). No range check follows: the two returns above are what keep i within
    // 0..191.
    const auto i = static_cast<int>(bits >> kAtanCentreBits) - ((kExponentBias + kAtanFirstExponent) << 4);
    // Clears everything below the four picking bits, then sets the highest cleared bit, which is
    // half a subinterval. This must reproduce the very centre that the table entry was computed
    // for. For x = 1 the bits become 0x3FF0800000000000, which is 1 + 1/32 = 1.03125.
    const double c = FromBits(((bits >> kAtanCentreBits) << kAtanCentreBits) | (uint64_t{1} << (kAtanCentreBits - 1)));
    // Continuing with x = 1: t = (1 - 1.03125) / (1 + 1.03125) = -0.0153846, close to the bound of
    // 2^-6 = 0.015625, and entry 96 holds atan 1.03125 = 0.800781. Their sum with the small cubic
    // term is 0.785398, pi/4. The denominator exceeds 1 for these positive arguments, so the
    // division has no special case.
    return {kAtanOfCentres[i], (ax - c) / (1.0 + c * ax)};
}


// The piece of x and d S(d), which asin adds to the piece's asin and acos subtracts from its acos.
struct TAsinStep {
    // Refers to an element of the constant table, which lives as long as the program, so returning
    // the step by value leaves no dangling reference and copies none of the coefficients.
    const TAsinPiece& piece;
    // Signed: asin |x| minus the asin of the centre, positive when |x| lies above the centre.
    // Since acos moves by the same amount the other way, one evaluation serves both functions.
    double change;
};

[[gnu::always_inline]] inline TAsinStep AsinStep(double ax) {
    const uint64_t bits = BitsOf(1.0 - ax);  // rounded below 1/2, which may only move d a hair beyond its piece
    const auto i = static_cast<int>(bits >> kAsinPieceBits) - ((kExponentBias + kAsinFirstExponent) << 4);
    const TAsinPiece& piece = kAsinPieces[i];
    return {piece, AsinPieceChange(piece.centre - ax, piece.series)};
}

// asin s for s = |x| <= 1/4: the series, its tail at most 0.011 s.
TAngle<double> AsinBySeries(double s) { return {s, AsinTail(s, s * s)}; }

[[gnu::always_inline]] inline TAngle<double> AsinOfRoot(double z) { return AsinOfRootOf(z, std::sqrt(z)); }

double SubtractedTwice(TDouble2 from, TAngle<double> angle) { return SubtractedTwice(from.hi, from.lo, angle); }

// Whether 2^-27 <= |x| < 1, with one comparison of the bits (NaN above): the arguments that the series and the
// root take; the rest are special.
bool IsWithinSeriesRange(double x) {
    // The bits of 2^-27: the exponent field 0x3E4 is 996, and 996 - 1023 = -27. Arguments below it
    // leave the main path, so both callers have to answer for them in their special branch.
    constexpr uint64_t kLow = 0x3E40000000000000;  // 2^-27
    // The bits of 1.0, an exclusive limit: |x| = 1 belongs to the special arguments, because the
    // root would be 0 there.
    constexpr uint64_t kOne = 0x3FF0000000000000;
    // Unsigned subtraction wraps for anything below kLow, so one comparison tests both ends. Zero
    // gives 0xC1C0000000000000, far above the width 0x01B0000000000000, and is refused; 1 gives
    // exactly the width and is refused as well. Infinities and NaN have larger bits than 1 once
    // the sign is cleared, and fail the same way.
    return (BitsOf(x) & ~kSignBit) - kLow < kOne - kLow;
}

}  // namespace

// atan x = atan c + atan t: the head from the table, t and its series added below it.
EXPRCALC_MATH_CALL TMathResult Atan(double x) {
    if (IsNaN(x)) return x + x;
    const double ax = Magnitude(x);
    if (ax < kCubeNegligible) return x;
    if (ax > kAtanSaturated) return WithSignOf(kHalfPi.hi, x);
    const TAtanStep step = AtanStep(ax);
    return WithSignOf(AtanOfStep(step.head.hi, step.head.lo, step.t), x);
}

// asin x: the series up to 1/4, then the pieces, beyond them pi/2 - 2 asin sqrt((1 - |x|) / 2).
EXPRCALC_MATH_CALL TMathResult Asin(double x) {
    if (!IsWithinSeriesRange(x)) {
        if (IsNaN(x)) return x + x;
        const double ax = Magnitude(x);
        if (ax > 1.0) return InvalidOperation();
        if (ax < kCubeNegligible) return x;
        return WithSignOf(kHalfPi.hi, x);  // at 1 the root's correction would divide 0 by 0
    }
    const double ax = Magnitude(x);
    if (ax <= kAsinSeriesEnd) {
        const TAngle<double> angle = AsinBySeries(ax);
        return WithSignOf(angle.head + angle.tail, x);
    }
    if (ax < kAsinRootStart) {
        const TAsinStep step = AsinStep(ax);
        return WithSignOf(step.piece.asin.hi + (step.piece.asin.lo + step.change), x);
    }
    return WithSignOf(SubtractedTwice(kHalfPi, AsinOfRoot((1.0 - ax) * 0.5)), x);
}

// acos x = pi/2 - asin x up to 1/4, then the pieces; beyond them 2 asin sqrt((1 - x) / 2), and below them pi
// minus that of -x.
EXPRCALC_MATH_CALL TMathResult Acos(double x) {
    if (!IsWithinSeriesRange(x)) {
        if (IsNaN(x)) return x + x;
        const double ax = Magnitude(x);
        if (ax > 1.0) return InvalidOperation();
        if (ax < kCubeNegligible) return kHalfPi.hi + (kHalfPi.lo - x);  // 0 would divide 0 by 0 below
        return IsNegative(x) ? kPi.hi : 0.0;  // at 1 the root's correction would divide 0 by 0
    }
    const double ax = Magnitude(x);
    if (ax <= kAsinSeriesEnd) {
        const TAngle<double> angle = AsinBySeries(ax);
        const TDouble2 difference = FastTwoSum(kHalfPi.hi, -x);
        return difference.hi + (difference.lo + (kHalfPi.lo - WithSignOf(angle.tail, x)));
    }
    if (ax < kAsinRootStart) {
        const TAsinStep step = AsinStep(ax);
        if (!IsNegative(x)) return step.piece.acos.hi + (step.piece.acos.lo - step.change);
        // acos(-ax) = pi/2 + asin ax
        const TDouble2 sum = FastTwoSum(kHalfPi.hi, step.piece.asin.hi);
        return sum.hi + (sum.lo + ((kHalfPi.lo + step.piece.asin.lo) + step.change));
    }
    const TAngle<double> angle = AsinOfRoot((1.0 - ax) * 0.5);
    if (IsNegative(x)) return SubtractedTwice(kPi, angle);
    return 2.0 * angle.head + 2.0 * angle.tail;
}

}  // namespace CalcMath
