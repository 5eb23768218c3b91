// The exponential: y = n ln2 + r with |r| <= ln2/2, e^y = 2^n e^r, e^r from its Taylor polynomial.
#include "uMathExp.h"

#include "uMathLog.h"
#include "uMathPolynomial.h"

namespace CalcMath {

namespace {

constexpr double kInverseLn2 = 0x1.71547652b82fep+0;
// e^r = 1 + r + r^2/2 + r^3 E(r), E the Taylor polynomial 1/3! + r/4! + ... + r^11/14!: on |r| <= ln2/2 the
// terms left out stay below 2^-63.
constexpr double kExpTail[] = {
    0x1.5555555555555p-3, 0x1.5555555555555p-5, 0x1.1111111111111p-7, 0x1.6c16c16c16c17p-10,
    0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-16, 0x1.71de3a556c734p-19, 0x1.27e4fb7789f5cp-22,
    0x1.ae64567f544e4p-26, 0x1.1eed8eff8d898p-29, 0x1.6124613a86d09p-33, 0x1.93974a8c07c9dp-37,
};
// Beyond these, e^y is out of range whatever its last bits.
constexpr double kExpOverflowBeyond = 709.8;
constexpr double kExpUnderflowBelow = -745.2;
// Up to here e^x - 1 needs no reduction: n would be 0.
constexpr double kHalfLn2 = 0x1.62e42fefa39efp-2;

// r^2/2 + r^3 E(r) for |r| <= ln2/2 (a hair more), at double length: r^2/2 exactly, the rest rounded.
TDouble2 TermsFromTheSquare(TDouble2 r) {
    const TDouble2 square = Multiply(r, r);
    const double tail = square.hi * r.hi * PolynomialByHalves(r.hi, kExpTail);
    return Add({0.5 * square.hi, 0.5 * square.lo}, {tail, 0.0});
}

TDouble2 ExpKernel(TDouble2 r) { return Add(Add({1.0, 0.0}, r), TermsFromTheSquare(r)); }
TDouble2 ExpM1Kernel(TDouble2 r) { return Add(r, TermsFromTheSquare(r)); }

// y = n ln2 + r at double length, |r| <= ln2/2 (a hair more).
struct TReducedExponent {
    int n;
    TDouble2 r;
};
TReducedExponent ReduceExponent(TDouble2 y) {
    const double n = NearestInteger(y.hi * kInverseLn2);
    return {static_cast<int>(n), TwoSum(y.hi - n * kLn2.hi, y.lo - n * kLn2.lo)};
}

// v 2^k for v in [1/2, 2]. Subnormal results are scaled in two steps, of which the first is exact.
double ScaleByPowerOfTwo(double v, int k) {
    if (k > 1023) return v * TwoTo(1023) * TwoTo(k - 1023);
    if (k < -1021) return v * TwoTo(k + 1000) * TwoTo(-1000);
    return v * TwoTo(k);
}

}  // namespace

EXPRCALC_MATH_CALL TMathResult ExpDouble2(TDouble2 y) {
    if (y.hi > kExpOverflowBeyond) return Overflow();
    if (y.hi < kExpUnderflowBelow) return Underflow();
    const TReducedExponent e = ReduceExponent(y);
    return ScaleByPowerOfTwo(ExpKernel(e.r).hi, e.n);
}

TDouble2 ExpM1Double2(double x) {
    if (Magnitude(x) <= kHalfLn2) return ExpM1Kernel({x, 0.0});
    const TReducedExponent e = ReduceExponent({x, 0.0});
    const TDouble2 mantissa = ExpKernel(e.r);
    const double scale = TwoTo(e.n);
    return Add({mantissa.hi * scale, mantissa.lo * scale}, {-1.0, 0.0});
}

}  // namespace CalcMath
