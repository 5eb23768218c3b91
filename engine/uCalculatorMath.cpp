// Argument reductions, polynomial kernels and double-length steps of the engine's own elementary functions.
// Only double arithmetic rounded to nearest is assumed, and no table beyond the bits of 2/pi. The constants and
// polynomial coefficients come from tools/mathcheck/coefficients.py (minimax fits of the weighted error, each
// with the error it reaches noted next to it).
#include "uCalculatorMath.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>

// Double-length products and sums below rely on every operation being rounded once to double: no extended
// precision, and no multiply-add fused by the compiler where the target has one.
static_assert(FLT_EVAL_METHOD == 0, "build with SSE2 arithmetic (-msse2 -mfpmath=sse on 32-bit x86)");
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace {

// ---- Representation

constexpr uint64_t kMantissaMask = (uint64_t{1} << 52) - 1;
constexpr int kExponentBias = 1023;

uint64_t BitsOf(double v) { return std::bit_cast<uint64_t>(v); }
double FromBits(uint64_t bits) { return std::bit_cast<double>(bits); }

int BiasedExponentOf(double v) { return static_cast<int>((BitsOf(v) >> 52) & 0x7FF); }

// 2^e, for e in the normal range.
double TwoTo(int e) { return FromBits(static_cast<uint64_t>(e + kExponentBias) << 52); }

// The nearest integer (ties to even) of |v| < 2^51, by letting the addition round it away.
double NearestInteger(double v) {
    constexpr double kShifter = 0x1.8p52;
    return (v + kShifter) - kShifter;
}

// ---- Faults, raised at run time: the compiler may not fold them away.

double InvalidOperation() {
    volatile double zero = 0.0;
    return zero / zero;
}

double DivisionByZero(double sign) {
    volatile double zero = 0.0;
    return sign / zero;
}

double Overflow() {
    volatile double huge = 0x1p1023;
    return huge * huge;
}

double Underflow() {
    volatile double tiny = 0x1p-1022;
    return tiny * tiny;
}

// ---- Double-length arithmetic (Dekker, Knuth): a value as an unevaluated sum hi + lo, |lo| <= ulp(hi) / 2.

struct TDouble2 {
    double hi;
    double lo;
};

// a + b exactly, for |a| >= |b|.
TDouble2 FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, for any a and b.
TDouble2 TwoSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}

// a as the sum of two halves of at most 26 significant bits, so that products of halves are exact.
TDouble2 Split(double a) {
    constexpr double kSplitter = 0x1p27 + 1.0;
    const double c = kSplitter * a;
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a * b exactly, for |a|, |b| well below 2^996.
TDouble2 TwoProduct(double a, double b) {
    const double p = a * b;
    const TDouble2 x = Split(a);
    const TDouble2 y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

TDouble2 Multiply(TDouble2 a, TDouble2 b) {
    TDouble2 p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

TDouble2 Multiply(TDouble2 a, double b) {
    TDouble2 p = TwoProduct(a.hi, b);
    return FastTwoSum(p.hi, p.lo + a.lo * b);
}

TDouble2 Add(TDouble2 a, TDouble2 b) {
    const TDouble2 s = TwoSum(a.hi, b.hi);
    return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

TDouble2 Divide(TDouble2 a, TDouble2 b) {
    const double first = a.hi / b.hi;
    const TDouble2 rest = Add(a, Multiply(b, -first));
    return FastTwoSum(first, rest.hi / b.hi);
}

// The square root of a >= 0: the double root, corrected once by the exactly computed residue.
TDouble2 SquareRoot(TDouble2 a) {
    if (a.hi == 0.0) return {0.0, 0.0};
    const double root = std::sqrt(a.hi);
    const TDouble2 square = TwoProduct(root, root);
    return FastTwoSum(root, (((a.hi - square.hi) - square.lo) + a.lo) / (2.0 * root));
}

// Horner's scheme, highest coefficient last.
template <size_t N>
double Polynomial(double z, const double (&c)[N]) {
    double sum = c[N - 1];
    for (size_t i = N - 1; i-- > 0;) sum = c[i] + z * sum;
    return sum;
}

// ---- Reduction of a trigonometric argument: x = n pi/2 + r, |r| <= pi/4 (a hair more from rounding).

struct TQuarterTurns {
    int n;  // only n mod 4 matters
    TDouble2 r;
};

constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr TDouble2 kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr TDouble2 kQuarterPi = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};

// pi/2 in three parts of 33 significant bits, so that n times a part is exact for |n| <= 2^19, and the tail that
// each part leaves.
constexpr double kHalfPiPart[] = {0x1.921fb54400000p+0, 0x1.0b4611a600000p-34, 0x1.3198a2e000000p-69};
constexpr double kHalfPiTail[] = {0x1.0b4611a626331p-34, 0x1.3198a2e037073p-69, 0x1.b839a252049c1p-104};
// The next part is taken once cancellation has used up this many bits of the parts so far.
constexpr int kCancelledBits[] = {0, 16, 49};
// Up to here n fits in 20 bits and the three parts carry the reduction; beyond, the bits of 2/pi do.
constexpr double kCodyWaiteLimit = 0x1p19 * kHalfPi.hi;

// Cody-Waite: subtract n pi/2 part by part, as long as the result cancels down to the tail of the parts used.
TQuarterTurns ReduceModerate(double x) {
    const double n = NearestInteger(x * kTwoOverPi);
    double r = x - n * kHalfPiPart[0];
    double w = n * kHalfPiTail[0];
    double hi = r - w;
    for (int i = 1; i < 3 && BiasedExponentOf(x) - BiasedExponentOf(hi) > kCancelledBits[i]; ++i) {
        const double t = r;
        w = n * kHalfPiPart[i];
        r = t - w;
        w = n * kHalfPiTail[i] - ((t - r) - w);
        hi = r - w;
    }
    return {static_cast<int>(n), {hi, (r - hi) - w}};
}

// 2/pi to 1280 bits, 32 a word, the binary point before the first.
constexpr uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};
// Words of 2/pi multiplied with the mantissa. With the leading zeros of the fraction that a double can produce
// (at most about 62) this leaves well over 106 significant bits.
constexpr int kWindowWords = 8;
constexpr int kLargestExponent = DBL_MAX_EXP - 1 - 52;  // DBL_MAX = (2^53 - 1) 2^971
constexpr int FirstWordFor(int exponent) { return exponent <= 1 ? 0 : (exponent - 2) / 32; }
static_assert(FirstWordFor(kLargestExponent) + kWindowWords <= static_cast<int>(std::size(kTwoOverPiBits)));

// A fixed-point number of 32-bit limbs, least significant first.
class TFixedPoint {
public:
    static constexpr int kLimbs = kWindowWords + 3;

    void addAt(int limb, uint64_t value) {
        for (int i = limb; value != 0; ++i) {
            const uint64_t sum = FLimbs[i] + (value & 0xFFFFFFFF);
            FLimbs[i] = static_cast<uint32_t>(sum);
            value = (value >> 32) + (sum >> 32);
        }
    }

    bool bit(int position) const { return (limb(position >> 5) >> (position & 31)) & 1; }

    // The 64 bits from `low` up; bits below 0 read as zero.
    uint64_t bitsFrom(int low) const {
        const int first = low >= 0 ? low / 32 : -((31 - low) / 32);
        const int shift = low - 32 * first;
        const uint64_t word = limb(first) | (uint64_t{limb(first + 1)} << 32);
        return shift == 0 ? word : (word >> shift) | (uint64_t{limb(first + 2)} << (64 - shift));
    }

    // The number modulo 2^bits, negated (two's complement).
    void negateBelow(int bits) {
        uint64_t carry = 1;
        for (uint32_t& l : FLimbs) {
            const uint64_t sum = uint64_t{static_cast<uint32_t>(~l)} + carry;
            l = static_cast<uint32_t>(sum);
            carry = sum >> 32;
        }
        keepBelow(bits);
    }

    void keepBelow(int bits) {
        for (int i = 0; i < kLimbs; ++i) {
            if (32 * i >= bits) FLimbs[i] = 0;
            else if (32 * (i + 1) > bits) FLimbs[i] &= (uint32_t{1} << (bits - 32 * i)) - 1;
        }
    }

    // Position of the highest set bit, -1 if none.
    int highestBit() const {
        for (int i = kLimbs - 1; i >= 0; --i)
            if (FLimbs[i] != 0) return 32 * i + 31 - std::countl_zero(FLimbs[i]);
        return -1;
    }

private:
    uint32_t limb(int i) const { return i >= 0 && i < kLimbs ? FLimbs[i] : 0; }

    uint32_t FLimbs[kLimbs] = {};
};

// Payne-Hanek: |x| 2/pi modulo 4 from the exact product of the mantissa with the bits of 2/pi that matter
// (earlier bits only add whole turns), then the fraction times pi/2 at double length.
TQuarterTurns ReduceLarge(double x) {
    const uint64_t bits = BitsOf(x);
    const uint64_t mantissa = (bits & kMantissaMask) | (kMantissaMask + 1);
    const int exponent = BiasedExponentOf(x) - kExponentBias - 52;  // |x| = mantissa 2^exponent
    const int first = FirstWordFor(exponent);

    TFixedPoint product;
    for (int k = 0; k < kWindowWords; ++k) {
        const uint64_t word = kTwoOverPiBits[first + k];
        product.addAt(kWindowWords - 1 - k, (mantissa & 0xFFFFFFFF) * word);
        product.addAt(kWindowWords - k, (mantissa >> 32) * word);
    }
    // The product's unit in the last place is 2^(exponent - 32 (first + kWindowWords)) quarter turns.
    const int point = 32 * (first + kWindowWords) - exponent;
    int n = product.bit(point) + 2 * product.bit(point + 1);
    const bool roundedUp = product.bit(point - 1);
    if (roundedUp) {
        ++n;
        product.negateBelow(point);
    } else {
        product.keepBelow(point);
    }

    const int top = product.highestBit();
    TDouble2 r = {0.0, 0.0};
    if (top >= 0) {
        const uint64_t lead = product.bitsFrom(top - 63);
        const uint64_t next = product.bitsFrom(top - 127);
        const double fractionHi = static_cast<double>(lead >> 11) * TwoTo(top - 52 - point);
        const double fractionLo = static_cast<double>(((lead & 0x7FF) << 42) | (next >> 22)) * TwoTo(top - 105 - point);
        const TDouble2 p = TwoProduct(fractionHi, kHalfPi.hi);
        r = FastTwoSum(p.hi, p.lo + (fractionHi * kHalfPi.lo + fractionLo * kHalfPi.hi));
    }
    if (roundedUp) r = {-r.hi, -r.lo};
    if (x < 0) return {-n, {-r.hi, -r.lo}};
    return {n, r};
}

TQuarterTurns Reduce(double x) {
    const double ax = std::fabs(x);
    if (ax <= kQuarterPi.hi) return {0, {x, 0.0}};
    if (ax < kCodyWaiteLimit) return ReduceModerate(x);
    return ReduceLarge(x);
}

// ---- Trigonometric kernels on [-pi/4, pi/4], for x + y with |y| at most half an ulp of x.

// Below this the x^3 term no longer reaches the last bit: sin x, tan x and atanh x round to x, cos x to 1.
constexpr double kCubeNegligible = 0x1p-27;

// sin x = x + S1 x^3 + x^5 S(x^2), relative error 2^-57.8.
constexpr double kSin1 = -0x1.5555555555548p-3;
constexpr double kSinRest[] = {
    0x1.111111110f730p-7, -0x1.a01a019be9317p-13, 0x1.71de35553c913p-19,
    -0x1.ae5e4b935bf9bp-26, 0x1.5d8b5a8340572p-33,
};
// cos x = 1 - x^2/2 + x^4 C(x^2), relative error 2^-63.9.
constexpr double kCosCoefficients[] = {
    0x1.555555555554bp-5, -0x1.6c16c16c15013p-10, 0x1.a01a019c8ed15p-16,
    -0x1.27e4f7f141e46p-22, 0x1.1ee9db8edeb11p-29, -0x1.8fa65ef91ab9fp-37,
};
// tan x = x + T0 x^3 + x^5 T(x^2) on [0, 0.6745], relative error 2^-57.9.
constexpr double kTan0 = 0x1.5555555555563p-2;
constexpr double kTanRest[] = {
    0x1.111111110fea3p-3, 0x1.ba1ba1bb31253p-5, 0x1.664f48411b032p-6, 0x1.226e3e81ae95ap-7,
    0x1.d6d22fbc6bd65p-9, 0x1.7dbc693a71271p-10, 0x1.344ecacdcdc95p-11, 0x1.0268bbd99c44dp-12,
    0x1.48185c967d12ep-14, 0x1.2b4c01ef644a8p-14, -0x1.36db14aafccb2p-16, 0x1.b286a66e4e462p-16,
};
// From here to pi/4, tan x is found from tan(pi/4 - x), where the polynomial is more accurate.
constexpr double kTanFoldStart = 0.6744;

// sin(x + y) = sin x + y cos x to first order in y; x is exact, the rest is small.
double SinKernel(double x, double y) {
    const double z = x * x;
    const double v = z * x;
    const double r = Polynomial(z, kSinRest);
    return x - ((z * (0.5 * y - v * r) - y) - v * kSin1);
}

// cos(x + y) = cos x - x y to first order in y; 1 - x^2/2 is formed with its rounding error recovered.
double CosKernel(double x, double y) {
    const double z = x * x;
    const double r = z * Polynomial(z, kCosCoefficients);
    const double halfZ = 0.5 * z;
    const double w = 1.0 - halfZ;
    return w + (((1.0 - w) - halfZ) + (z * r - x * y));
}

// -1 / (x + r), given w = x + r rounded: a correction step on the first quotient with an exact residue.
double NegativeReciprocal(double x, double r, double w) {
    const double wTail = r - (w - x);
    const double a = -1.0 / w;
    const TDouble2 aw = TwoProduct(a, w);
    const double residue = (1.0 + aw.hi) + aw.lo + a * wTail;
    return a + a * residue;
}

// tan(x + y), or -1 / tan(x + y) when `inverse`.
double TanKernel(double x, double y, bool inverse) {
    const bool folded = std::fabs(x) >= kTanFoldStart;
    const double sign = x < 0 ? -1.0 : 1.0;
    if (folded) {
        // x + y becomes pi/4 - |x + y|, kept at double length.
        const double head = kQuarterPi.hi - sign * x;
        const double tail = kQuarterPi.lo - sign * y;
        const TDouble2 a = TwoSum(head, tail);
        x = a.hi;
        y = a.lo;
    }
    const double z = x * x;
    const double s = z * x;
    // tan(x + y) = tan x + y (1 + tan^2 x) to first order in y.
    const double r = (y + z * (s * Polynomial(z, kTanRest) + y)) + kTan0 * s;
    const double w = x + r;
    if (folded) {
        // tan(pi/4 - t) = 1 - 2t / (1 + t), -cot(pi/4 - t) = -1 - 2t / (1 - t), with t = x + r = w.
        const double v = inverse ? -1.0 : 1.0;
        return sign * (v - 2.0 * (x - (w * w / (w + v) - r)));
    }
    return inverse ? NegativeReciprocal(x, r, w) : w;
}

// ---- Logarithms

constexpr TDouble2 kLn2 = {0x1.62e42fee00000p-1, 0x1.a39ef35793c76p-33};  // head of 32 bits: k ln2 is exact
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;

struct TScaled {
    int k;
    double m;  // in [sqrt(1/2), sqrt(2))
};

// x = 2^k m, for finite x > 0.
TScaled Decompose(double x) {
    int k = 0;
    if (x < DBL_MIN) {
        x *= 0x1p54;
        k = -54;
    }
    const uint64_t bits = BitsOf(x);
    k += static_cast<int>(bits >> 52) - kExponentBias;
    double m = FromBits((bits & kMantissaMask) | (uint64_t{kExponentBias} << 52));
    if (m >= kSqrt2) {
        m *= 0.5;
        ++k;
    }
    return {k, m};
}

// log m = 2s + s^3 (2/3 + s^2 (2/5 + s^2 Q(s^2))), s = (m - 1) / (m + 1); Q has absolute error 2^-55.8.
constexpr double kLogTailCoefficients[] = {
    0x1.2492492492492p-2, 0x1.c71c71c71cef2p-3, 0x1.745d1744b823dp-3, 0x1.3b13b229d2410p-3,
    0x1.1110aeecb8884p-3, 0x1.e20cb5360a2efp-4, 0x1.aa2cd23bb4693p-4, 0x1.ce2f4aaa59f9ep-4,
};
constexpr TDouble2 kTwoThirds = {0x1.5555555555555p-1, 0x1.5555555555555p-55};
constexpr TDouble2 kTwoFifths = {0x1.999999999999ap-2, -0x1.999999999999ap-56};

// log x to about 2^-70 relative, for finite x > 0: what x^y needs when y log x nears the ends of the range,
// and what makes the logarithms below round as if exactly.
TDouble2 LogDouble2(double x) {
    const TScaled scaled = Decompose(x);
    const double numerator = scaled.m - 1.0;
    const TDouble2 denominator = TwoSum(scaled.m, 1.0);
    const double sHi = numerator / denominator.hi;
    const TDouble2 q = TwoProduct(sHi, denominator.hi);
    const TDouble2 s = {sHi, (((numerator - q.hi) - q.lo) - sHi * denominator.lo) / denominator.hi};
    const TDouble2 s2 = Multiply(s, s);
    const TDouble2 inner = Add(kTwoFifths, Multiply(s2, Polynomial(s2.hi, kLogTailCoefficients)));
    const TDouble2 series = Add(kTwoThirds, Multiply(s2, inner));
    const TDouble2 logM = Add({2.0 * s.hi, 2.0 * s.lo}, Multiply(s, Multiply(s2, series)));
    const double dk = scaled.k;
    return Add({dk * kLn2.hi, dk * kLn2.lo}, logM);
}

// log(hi + lo) = log hi + lo / hi, to first order in lo.
TDouble2 LogDouble2(TDouble2 a) { return Add(LogDouble2(a.hi), {a.lo / a.hi, 0.0}); }

// From here on x + sqrt(x^2 - 1) is 2x to within 2^-58 relative, and x^2 would soon overflow.
constexpr double kAcoshDoubling = 0x1p28;

// ---- Exponential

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

// e^r for |r| <= ln2/2 (a hair more), at double length: the terms up to r^2 exactly, the rest rounded.
TDouble2 ExpKernel(TDouble2 r) {
    const TDouble2 square = Multiply(r, r);
    const double tail = square.hi * r.hi * Polynomial(r.hi, kExpTail);
    const TDouble2 higherTerms = Add({0.5 * square.hi, 0.5 * square.lo}, {tail, 0.0});
    return Add(Add({1.0, 0.0}, r), higherTerms);
}

// v 2^k for v in [1/2, 2]. Subnormal results are scaled in two steps, of which the first is exact.
double ScaleByPowerOfTwo(double v, int k) {
    if (k > 1023) return v * TwoTo(1023) * TwoTo(k - 1023);
    if (k < -1021) return v * TwoTo(k + 1000) * TwoTo(-1000);
    return v * TwoTo(k);
}

// e^y for y given at double length: y = n ln2 + r, e^y = 2^n e^r.
double ExpDouble2(TDouble2 y) {
    if (y.hi > kExpOverflowBeyond) return Overflow();
    if (y.hi < kExpUnderflowBelow) return Underflow();
    const double n = NearestInteger(y.hi * kInverseLn2);
    const TDouble2 r = TwoSum(y.hi - n * kLn2.hi, y.lo - n * kLn2.lo);
    return ScaleByPowerOfTwo(ExpKernel(r).hi, static_cast<int>(n));
}

// ---- Power

enum class TParity { NotInteger, Odd, Even };

TParity ParityOf(double y) {
    const double ay = std::fabs(y);
    if (ay >= 0x1p53) return TParity::Even;  // every double from here on is an even integer
    const auto whole = static_cast<int64_t>(ay);
    if (static_cast<double>(whole) != ay) return TParity::NotInteger;
    return whole & 1 ? TParity::Odd : TParity::Even;
}

// Past this |y| the result is out of range for any x != 1 (|log x| >= 2^-53), and y log x could overflow.
constexpr double kPowSaturatedExponent = 0x1p64;

// x^y for finite x > 0 and finite y != 0. The exponents written most often have a single correctly rounded
// operation for their exact result.
double PowOfPositive(double x, double y) {
    if (x == 1.0 || y == 1.0) return x;
    if (y == 2.0) return x * x;
    if (y == -1.0) return 1.0 / x;
    if (y == 0.5) return std::sqrt(x);
    if (std::fabs(y) > kPowSaturatedExponent) return (x > 1.0) == (y > 0.0) ? Overflow() : Underflow();
    return ExpDouble2(Multiply(LogDouble2(x), y));
}

// The results that C fixes for a zero or infinite operand.
double PowOfZero(double x, double y, TParity parity) {
    const bool keepsSign = parity == TParity::Odd;
    if (y < 0.0) return DivisionByZero(keepsSign ? std::copysign(1.0, x) : 1.0);
    return keepsSign ? x : 0.0;
}

double PowOfInfinity(double x, double y, TParity parity) {
    const double magnitude = y > 0.0 ? HUGE_VAL : 0.0;
    return x < 0.0 && parity == TParity::Odd ? -magnitude : magnitude;
}

double PowToInfinity(double x, double y) {
    const double ax = std::fabs(x);
    if (ax == 1.0) return 1.0;
    return (ax > 1.0) == (y > 0.0) ? HUGE_VAL : 0.0;
}

}  // namespace

namespace CalcMath {

double Sin(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kCubeNegligible) return x;
    const TQuarterTurns t = Reduce(x);
    switch (t.n & 3) {
        case 0: return SinKernel(t.r.hi, t.r.lo);
        case 1: return CosKernel(t.r.hi, t.r.lo);
        case 2: return -SinKernel(t.r.hi, t.r.lo);
        default: return -CosKernel(t.r.hi, t.r.lo);
    }
}

double Cos(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kCubeNegligible) return 1.0;
    const TQuarterTurns t = Reduce(x);
    switch (t.n & 3) {
        case 0: return CosKernel(t.r.hi, t.r.lo);
        case 1: return -SinKernel(t.r.hi, t.r.lo);
        case 2: return -CosKernel(t.r.hi, t.r.lo);
        default: return SinKernel(t.r.hi, t.r.lo);
    }
}

double Tan(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kCubeNegligible) return x;
    const TQuarterTurns t = Reduce(x);
    return TanKernel(t.r.hi, t.r.lo, t.n & 1);
}

double Log(double x) {
    if (std::isnan(x)) return x + x;
    if (x < 0.0) return InvalidOperation();
    if (x == 0.0) return DivisionByZero(-1.0);
    if (x == HUGE_VAL) return x;
    return LogDouble2(x).hi;
}

double Pow(double x, double y) {
    // x^0 and 1^y are 1 for every other operand, NaN included.
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (std::isinf(y)) return PowToInfinity(x, y);
    const TParity parity = ParityOf(y);
    if (x == 0.0) return PowOfZero(x, y, parity);
    if (std::isinf(x)) return PowOfInfinity(x, y, parity);
    if (x > 0.0) return PowOfPositive(x, y);
    if (parity == TParity::NotInteger) return InvalidOperation();
    const double magnitude = PowOfPositive(-x, y);
    return parity == TParity::Odd ? -magnitude : magnitude;
}

// log(x + sqrt(x^2 - 1)), the argument at double length.
double Acosh(double x) {
    if (std::isnan(x)) return x + x;
    if (x < 1.0) return InvalidOperation();
    if (x == HUGE_VAL) return x;
    if (x >= kAcoshDoubling) return Add(LogDouble2(x), kLn2).hi;
    const TDouble2 root = SquareRoot(Add(TwoProduct(x, x), {-1.0, 0.0}));
    return LogDouble2(Add(root, {x, 0.0})).hi;
}

// log((1 + x) / (1 - x)) / 2, the quotient at double length.
double Atanh(double x) {
    if (std::isnan(x)) return x + x;
    const double ax = std::fabs(x);
    if (ax > 1.0) return InvalidOperation();
    if (ax == 1.0) return DivisionByZero(x);
    if (ax < kCubeNegligible) return x;
    const TDouble2 quotient = Divide(TwoSum(1.0, ax), TwoSum(1.0, -ax));
    return std::copysign(0.5 * LogDouble2(quotient).hi, x);
}

}  // namespace CalcMath
