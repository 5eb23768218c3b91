// The power's exponential where |y log x| is beyond 512: the scale's exponent wraps there, and a subnormal result
// must be rounded once.
#include "uMathPowExp.h"

namespace CalcMath {

EXPRCALC_MATH_CALL TMathResult PowExpAtTheEnds(double hi, double lo) {
    constexpr double kBeyondRange = 1024.0;  // e^hi is out of range whatever lo
    if (Magnitude(hi) >= kBeyondRange) return hi < 0.0 ? Underflow() : Overflow();
    const TPowExpReduction e = ReducePowExp(hi, lo);
    if (e.k >= 0) {
        // Up to 2^1009 below the result: only the last multiplication can overflow, and then raises the flag.
        const double scale = FromBits(BitsOf(e.scale) - (uint64_t{1009} << 52));
        return 0x1p1009 * (scale + scale * e.sum);
    }
    const double scale = FromBits(BitsOf(e.scale) + (uint64_t{1022} << 52));
    double result = scale + scale * e.sum;
    if (result < 1.0) {
        // A subnormal result: rounded here to its own precision, with 1 added so that the sum rounds at the
        // subnormal's last place, then scaled exactly. Rounding to 53 bits first would round twice.
        const double rest = (scale - result) + scale * e.sum;
        const double shifted = 1.0 + result;
        const double shiftedRest = ((1.0 - shifted) + result) + rest;
        result = (shifted + shiftedRest) - 1.0;
    }
    return 0x1p-1022 * result;
}

}  // namespace CalcMath
