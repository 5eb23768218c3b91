// Argument reductions, polynomial kernels and double-length steps of the engine's own elementary functions.
// Only double arithmetic rounded to nearest is assumed. The constants, the tables (the bits of 2/pi, the
// logarithm's) and the polynomial coefficients come from tools/mathcheck/coefficients.py: minimax fits of the
// weighted error, each with the error it reaches noted next to it, or Taylor polynomials where those suffice.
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

// ---- Faults, raised at run time: the compiler may not fold them away (InvalidOperation and Overflow are the
// engine's).

double DivisionByZero(double sign) {
    volatile double zero = 0.0;
    return sign / zero;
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

// The same as the sum of the even and the odd half, each by Horner's scheme in z^2: half the chain of dependent
// operations, for the long Taylor tails.
template <size_t N>
double PolynomialByHalves(double z, const double (&c)[N]) {
    static_assert(N >= 2);
    constexpr size_t kLastEven = (N - 1) / 2 * 2;
    constexpr size_t kLastOdd = (N - 2) / 2 * 2 + 1;
    const double z2 = z * z;
    double even = c[kLastEven];
    double odd = c[kLastOdd];
    for (size_t i = kLastEven; i >= 2; i -= 2) even = c[i - 2] + z2 * even;
    for (size_t i = kLastOdd; i >= 3; i -= 2) odd = c[i - 2] + z2 * odd;
    return even + z * odd;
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

// log x = k ln2 + log c + log(1 + r): x = 2^k z with z in [0.6875, 1.375), c the centre of one of 128 subintervals
// of z (width 2^-8 below 1, 2^-7 above, c = 1 for the two next to 1), r = z/c - 1 with |r| < 2^-7. Each entry
// holds 1/c to 26 significant bits, so that z/c - 1 is exact at double length, and log c at double length.
struct TLogEntry {
    double inverse;
    TDouble2 log;
};
constexpr TLogEntry kLogTable[] = {
    {0x1.734f0c0000000p+0, {-0x1.7cc7f6f346a0cp-2, 0x1.638033ae992aep-60}},
    {0x1.7137868000000p+0, {-0x1.76feebc047173p-2, 0x1.462b3fde0384cp-57}},
    {0x1.6f26010000000p+0, {-0x1.713e326e6a179p-2, 0x1.4e87a2b8fd031p-56}},
    {0x1.6d1a620000000p+0, {-0x1.6b85b3abfa3fap-2, -0x1.a40d332ff2a3fp-57}},
    {0x1.6b14908000000p+0, {-0x1.65d5585dce00ap-2, -0x1.9ee4b6d265417p-57}},
    {0x1.6914738000000p+0, {-0x1.602d083c091ecp-2, 0x1.f8ea484f18165p-56}},
    {0x1.6719f30000000p+0, {-0x1.5a8caca9edf9fp-2, 0x1.a3d0b12153368p-56}},
    {0x1.6524f80000000p+0, {-0x1.54f430c7be1a7p-2, 0x1.659fb9add722fp-57}},
    {0x1.63356b8000000p+0, {-0x1.4f637ea2a9810p-2, 0x1.6c5331250a85ap-56}},
    {0x1.614b368000000p+0, {-0x1.49da7f32cc41fp-2, 0x1.9e74a168d444ap-57}},
    {0x1.5f66430000000p+0, {-0x1.44591d4339f48p-2, 0x1.c33252dc3d051p-56}},
    {0x1.5d867c0000000p+0, {-0x1.3edf45841683dp-2, -0x1.61d6805503b2ep-56}},
    {0x1.5babcc0000000p+0, {-0x1.396ce231bbf51p-2, -0x1.b4ea63072b644p-57}},
    {0x1.59d61f0000000p+0, {-0x1.3401e0f4ecba1p-2, 0x1.9ceadc58a2760p-57}},
    {0x1.5805600000000p+0, {-0x1.2e9e2b8e12286p-2, 0x1.e7dae5d9d17bep-58}},
    {0x1.56397b8000000p+0, {-0x1.2941af3a86b7bp-2, -0x1.82c0cefb2c675p-56}},
    {0x1.54725e0000000p+0, {-0x1.23ec584deba46p-2, 0x1.69914b323a107p-57}},
    {0x1.52aff50000000p+0, {-0x1.1e9e1536899f1p-2, -0x1.52186944c65dep-57}},
    {0x1.50f22e0000000p+0, {-0x1.1956d385bc2fap-2, -0x1.271d68d22dc07p-56}},
    {0x1.4f38f60000000p+0, {-0x1.14167e6767782p-2, -0x1.a3024d732193fp-56}},
    {0x1.4d843b8000000p+0, {-0x1.0edd04ba7807dp-2, -0x1.599dad7c1565ap-56}},
    {0x1.4bd3ed8000000p+0, {-0x1.09aa56176c6d2p-2, 0x1.bd4d1ced2c939p-57}},
    {0x1.4a27fa8000000p+0, {-0x1.047e5fbee83b6p-2, 0x1.fe8164d54cb56p-56}},
    {0x1.4880520000000p+0, {-0x1.feb22276a07ccp-3, -0x1.a7de006adaa19p-57}},
    {0x1.46dce30000000p+0, {-0x1.f474af80df226p-3, 0x1.711e04e253582p-60}},
    {0x1.453d9e0000000p+0, {-0x1.ea4448d84aaf3p-3, -0x1.63c6e5e4c4a36p-57}},
    {0x1.43a2730000000p+0, {-0x1.e020cc1e35ab5p-3, -0x1.6e248dd48547cp-58}},
    {0x1.420b520000000p+0, {-0x1.d60a15710350ep-3, -0x1.3c40ecfb308e3p-58}},
    {0x1.40782d0000000p+0, {-0x1.cc000c31b3c52p-3, -0x1.3b22a84336a9ep-58}},
    {0x1.3ee8f40000000p+0, {-0x1.c20289a17f9b3p-3, -0x1.6d1aa31edfb45p-57}},
    {0x1.3d5d990000000p+0, {-0x1.b811725f823d2p-3, 0x1.9a2231ae2db38p-57}},
    {0x1.3bd60d8000000p+0, {-0x1.ae2ca68072bd4p-3, -0x1.a39953c48a569p-58}},
    {0x1.3a52438000000p+0, {-0x1.a45407fc6ab05p-3, -0x1.91007dc47dc71p-58}},
    {0x1.38d22d0000000p+0, {-0x1.9a87777abaa37p-3, 0x1.c7c2035e5be2ep-57}},
    {0x1.3755bd0000000p+0, {-0x1.90c6dae3cbcd9p-3, 0x1.22fb8c8db1112p-57}},
    {0x1.35dce58000000p+0, {-0x1.8712104f0e98bp-3, 0x1.d00a1708494bcp-57}},
    {0x1.34679a8000000p+0, {-0x1.7d6901c4f5accp-3, 0x1.974f8b8993a89p-58}},
    {0x1.32f5ce8000000p+0, {-0x1.73cb8e32fd148p-3, 0x1.b62a03e175f38p-57}},
    {0x1.3187758000000p+0, {-0x1.6a399d49bd383p-3, -0x1.00232bcfe9bf4p-57}},
    {0x1.301c828000000p+0, {-0x1.60b30ee109474p-3, -0x1.e6dced893e274p-57}},
    {0x1.2eb4ea0000000p+0, {-0x1.5737cbb818cddp-3, 0x1.89b28f2355c72p-57}},
    {0x1.2d50a00000000p+0, {-0x1.4dc7b817bc1c7p-3, -0x1.6d82b87518f61p-57}},
    {0x1.2bef988000000p+0, {-0x1.4462b7269b3d4p-3, -0x1.e921d5fb2084dp-57}},
    {0x1.2a91c90000000p+0, {-0x1.3b08b5317f2a7p-3, -0x1.c5dad9110b8ccp-57}},
    {0x1.2937258000000p+0, {-0x1.31b99339a4f82p-3, -0x1.b66e9163256dbp-58}},
    {0x1.27dfa38000000p+0, {-0x1.28753b7b1aba5p-3, 0x1.b024d9fbf1ce6p-57}},
    {0x1.268b378000000p+0, {-0x1.1f3b904525d3dp-3, 0x1.51dd873322dc8p-57}},
    {0x1.2539d78000000p+0, {-0x1.160c7d46b27a8p-3, -0x1.f098f8c2e46b9p-57}},
    {0x1.23eb790000000p+0, {-0x1.0ce7e9c0cc283p-3, 0x1.56a0a5b292dd8p-61}},
    {0x1.22a0120000000p+0, {-0x1.03cdbf7d1ec0cp-3, 0x1.f1d2c8b30d9b8p-61}},
    {0x1.2157980000000p+0, {-0x1.f57bc799005dbp-4, 0x1.b361575007a38p-58}},
    {0x1.2012010000000p+0, {-0x1.e3707d1b0487ap-4, 0x1.4eb313a317a67p-58}},
    {0x1.1ecf438000000p+0, {-0x1.d179747e1935cp-4, -0x1.1d6f732ca01b4p-59}},
    {0x1.1d8f560000000p+0, {-0x1.bf9680f9fc9fcp-4, -0x1.b8d7724de6ee0p-61}},
    {0x1.1c522f8000000p+0, {-0x1.adc77b31aea85p-4, -0x1.cab8ef6097f4dp-58}},
    {0x1.1b17c60000000p+0, {-0x1.9c0c2ba4d252ep-4, -0x1.ab85d2f52749dp-58}},
    {0x1.19e0118000000p+0, {-0x1.8a6475f51dc27p-4, -0x1.359e6ef219f89p-58}},
    {0x1.18ab080000000p+0, {-0x1.78d01f23d82cep-4, -0x1.1794b0e70c647p-59}},
    {0x1.1778a18000000p+0, {-0x1.674f078f65a79p-4, -0x1.5449d2d6b69e6p-60}},
    {0x1.1648d50000000p+0, {-0x1.55e0ff68e0383p-4, -0x1.158629d3b668fp-58}},
    {0x1.151b9a0000000p+0, {-0x1.4485dc8dbdfa6p-4, -0x1.e9a3457d2d1b8p-58}},
    {0x1.13f0e88000000p+0, {-0x1.333d7aad83f40p-4, 0x1.ebea19a417ce1p-59}},
    {0x1.12c8b88000000p+0, {-0x1.2207b3fb8549cp-4, 0x1.04bef57327401p-60}},
    {0x1.11a3018000000p+0, {-0x1.10e459b0ae82fp-4, -0x1.923ed6df7707ap-58}},
    {0x1.107fbb8000000p+0, {-0x1.ffa685d2b92e1p-5, 0x1.11df3d7ef8016p-59}},
    {0x1.0f5edf8000000p+0, {-0x1.dda8a8ae7ee48p-5, 0x1.47a6d4a3360b6p-60}},
    {0x1.0e40650000000p+0, {-0x1.bbceb5568f405p-5, -0x1.e7855743cb1b8p-67}},
    {0x1.0d24450000000p+0, {-0x1.9a186f873de59p-5, 0x1.f6ec923e44886p-60}},
    {0x1.0c0a780000000p+0, {-0x1.7885892357793p-5, -0x1.a5ef60dabcdbap-59}},
    {0x1.0af2f70000000p+0, {-0x1.5715c0903ceebp-5, 0x1.f7fe2538dec2dp-59}},
    {0x1.09ddba0000000p+0, {-0x1.35c8b2ca13042p-5, 0x1.d9085d1ce7fbcp-59}},
    {0x1.08cabb0000000p+0, {-0x1.149e379005a82p-5, 0x1.0dd21183030b0p-59}},
    {0x1.07b9f28000000p+0, {-0x1.e72bebd13ce4cp-6, 0x1.cd9777f1f8729p-61}},
    {0x1.06ab598000000p+0, {-0x1.a55f431c5c419p-6, -0x1.ca19f110a7090p-62}},
    {0x1.059eea0000000p+0, {-0x1.63d615c690bd6p-6, 0x1.a0ed4d3ca1f1fp-60}},
    {0x1.04949c8000000p+0, {-0x1.228fa1eea2e08p-6, 0x1.e73dc905a3822p-60}},
    {0x1.038c6b0000000p+0, {-0x1.c316fd0c75e2bp-7, 0x1.1cf830aa81e05p-64}},
    {0x1.02864f8000000p+0, {-0x1.41927c36832a1p-7, -0x1.61ae46f748a74p-61}},
    {0x1.0182430000000p+0, {-0x1.8120bcc586a18p-8, -0x1.b0282984d692fp-62}},
    {0x1.0000000000000p+0, {0.0, 0.0}},
    {0x1.0000000000000p+0, {0.0, 0.0}},
    {0x1.fa11ca8000000p-1, {0x1.7dc47e1810a7bp-7, -0x1.4d76717a84751p-66}},
    {0x1.f6310a8000000p-1, {0x1.3cea4da46a580p-6, 0x1.154a68804eb59p-62}},
    {0x1.f25f640000000p-1, {0x1.b9fc0afaf91a1p-6, 0x1.ea334206f1a7fp-65}},
    {0x1.ee9c7f8000000p-1, {0x1.1b0d98da3d980p-5, -0x1.c12e889b6f881p-60}},
    {0x1.eae8078000000p-1, {0x1.58a5bdd48e4d7p-5, -0x1.b815c23a3bec7p-59}},
    {0x1.e741aa0000000p-1, {0x1.95c836cc8e3f4p-5, 0x1.e683b0fa78541p-61}},
    {0x1.e3a9178000000p-1, {0x1.d276baa5b0b53p-5, 0x1.3e78a79094a8fp-62}},
    {0x1.e01e018000000p-1, {0x1.0759868d8e476p-4, 0x1.458d2c56fbf38p-58}},
    {0x1.dca01d8000000p-1, {0x1.253f656ca141ap-4, 0x1.e06d3f1918194p-61}},
    {0x1.d92f220000000p-1, {0x1.42edcd9a646f2p-4, -0x1.5f1582feaf49bp-58}},
    {0x1.d5cac80000000p-1, {0x1.60658ad3750c4p-4, -0x1.188458ebcc614p-58}},
    {0x1.d272ca0000000p-1, {0x1.7da76907b12cfp-4, -0x1.73b7eff915a12p-60}},
    {0x1.cf26e58000000p-1, {0x1.9ab426be033b0p-4, -0x1.6e2cefc8924f0p-58}},
    {0x1.cbe6d90000000p-1, {0x1.b78c86130eda7p-4, -0x1.8270e3020d2dfp-58}},
    {0x1.c8b2658000000p-1, {0x1.d4313f12cb35fp-4, -0x1.dfa44c94ea6b5p-59}},
    {0x1.c5894d0000000p-1, {0x1.f0a30c99162a7p-4, -0x1.c58cda35cd289p-58}},
    {0x1.c26b538000000p-1, {0x1.06715182a596ep-3, 0x1.1bf323f8ff577p-57}},
    {0x1.bf583e8000000p-1, {0x1.14785a24742b0p-3, -0x1.ad9fa7c362475p-59}},
    {0x1.bc4fd60000000p-1, {0x1.2266f328a5acep-3, 0x1.e47c0717be8bbp-61}},
    {0x1.b951e28000000p-1, {0x1.303d727447fd4p-3, -0x1.963ce370eb63ap-58}},
    {0x1.b65e2e0000000p-1, {0x1.3dfc2c26cc62bp-3, -0x1.93a8d9e3256b5p-62}},
    {0x1.b374848000000p-1, {0x1.4ba3700fa55e6p-3, 0x1.a140dff07a95dp-60}},
    {0x1.b094b30000000p-1, {0x1.59338e2582086p-3, 0x1.fd5baae678b0ep-59}},
    {0x1.adbe878000000p-1, {0x1.66acd6692ad56p-3, -0x1.038374d66210cp-60}},
    {0x1.aaf1d28000000p-1, {0x1.740f9196037aap-3, -0x1.d487fcfc658d8p-59}},
    {0x1.a82e650000000p-1, {0x1.815c0a70357ebp-3, -0x1.0d9201aed2039p-60}},
    {0x1.a574100000000p-1, {0x1.8e92902886d46p-3, -0x1.169d814e56763p-57}},
    {0x1.a2c2a80000000p-1, {0x1.9bb36547dfb89p-3, -0x1.8a1c998d17394p-61}},
    {0x1.a01a018000000p-1, {0x1.a8bed06682f19p-3, 0x1.235c870f5c06bp-58}},
    {0x1.9d79f10000000p-1, {0x1.b5b51c34fb5aap-3, -0x1.2b97fe345ba52p-57}},
    {0x1.9ae24e8000000p-1, {0x1.c2968612c18c1p-3, 0x1.5162392cf602ap-58}},
    {0x1.9852f08000000p-1, {0x1.cf63569e9c5dfp-3, 0x1.47aa099897bc5p-57}},
    {0x1.95cbb08000000p-1, {0x1.dc1bcb44bec7fp-3, -0x1.e08eb723f4b60p-59}},
    {0x1.934c678000000p-1, {0x1.e8c02794a5a66p-3, -0x1.0bf0e4367da96p-57}},
    {0x1.90d4f10000000p-1, {0x1.f550a608b7b37p-3, 0x1.c09f6e1370f6ep-57}},
    {0x1.8e65278000000p-1, {0x1.00e6c4d3d501dp-2, 0x1.c77a9748a5d7ep-57}},
    {0x1.8bfce80000000p-1, {0x1.071b860cd590dp-2, 0x1.f1707f98133d5p-58}},
    {0x1.899c0f0000000p-1, {0x1.0d46b673ab74dp-2, 0x1.18b210fe51111p-59}},
    {0x1.87427b8000000p-1, {0x1.136870f03a8b2p-2, -0x1.af11d5d0ce11fp-56}},
    {0x1.84f00c0000000p-1, {0x1.1980d34542370p-2, -0x1.10c2e4dad040fp-56}},
    {0x1.82a4a00000000p-1, {0x1.1f8ffa248a2f3p-2, -0x1.49fdf99b6f5b1p-56}},
    {0x1.8060180000000p-1, {0x1.2596011df763ap-2, -0x1.deed8ae041291p-59}},
    {0x1.7e22550000000p-1, {0x1.2b9303e589d25p-2, -0x1.204b5fd45a77fp-56}},
    {0x1.7beb390000000p-1, {0x1.31871cf344185p-2, 0x1.fe0a6789b883cp-57}},
    {0x1.79baa68000000p-1, {0x1.377266ccfd85cp-2, -0x1.0ca4535b3b252p-56}},
    {0x1.7790810000000p-1, {0x1.3d54faa21f710p-2, -0x1.4a065c6322238p-56}},
    {0x1.756cac0000000p-1, {0x1.432ef2f84e814p-2, -0x1.bc98b83e79d6fp-59}},
};
constexpr uint64_t kLogTableStart = 0x3FE6000000000000;  // the bits of 0.6875
constexpr int kLogTableBits = 7;
static_assert(std::size(kLogTable) == 1u << kLogTableBits);
// log(1 + r) = r - r^2/2 + r^3 L(r), L the Taylor polynomial 1/3 - r/4 + ... - r^7/10: on |r| < 2^-7 the terms
// left out stay below 2^-73 relative.
constexpr double kLog1pTail[] = {
    0x1.5555555555555p-2, -0x1.0000000000000p-2, 0x1.999999999999ap-3, -0x1.5555555555555p-3,
    0x1.2492492492492p-3, -0x1.0000000000000p-3, 0x1.c71c71c71c71cp-4, -0x1.999999999999ap-4,
};

// log x to about 2^-70 relative, for finite x > 0: what x^y needs when y log x nears the ends of the range,
// and what makes the logarithms round as if exactly.
TDouble2 LogDouble2(double x) {
    int k = 0;
    if (x < DBL_MIN) {
        x *= 0x1p54;
        k = -54;
    }
    const uint64_t offset = BitsOf(x) - kLogTableStart;
    const TLogEntry& entry = kLogTable[(offset >> (52 - kLogTableBits)) & ((1u << kLogTableBits) - 1)];
    k += static_cast<int>(static_cast<int64_t>(offset) >> 52);
    const double z = FromBits(BitsOf(x) - (offset & ~kMantissaMask));
    // z = zHi + zLo with 26 and 27 significant bits: both products with 1/c are exact.
    const double zHi = FromBits(BitsOf(z) & ~((uint64_t{1} << 27) - 1));
    const TDouble2 r = TwoSum(zHi * entry.inverse - 1.0, (z - zHi) * entry.inverse);
    const TDouble2 square = TwoProduct(r.hi, r.hi);
    const TDouble2 minusHalfSquare = FastTwoSum(-0.5 * square.hi, -0.5 * (square.lo + 2.0 * r.hi * r.lo));
    const double tail = r.hi * square.hi * PolynomialByHalves(r.hi, kLog1pTail);
    const double dk = k;
    const TDouble2 logC = Add({dk * kLn2.hi, dk * kLn2.lo}, entry.log);
    return Add(Add(logC, r), Add(minusHalfSquare, {tail, 0.0}));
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
    const double tail = square.hi * r.hi * PolynomialByHalves(r.hi, kExpTail);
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
// Integer exponents up to this are taken by squaring while |x|^y stays within 2^+-kSquaringRange.
constexpr int kLargestSquaredExponent = 64;
constexpr int kSquaringRange = 900;

// x^n by squaring at double length, so that the result rounds once, for |n| >= 1 and |x|^n far enough inside
// the double range that no step overflows or underflows.
double PowerBySquaring(double x, int n) {
    TDouble2 result = {1.0, 0.0};
    TDouble2 base = {x, 0.0};
    for (unsigned m = n < 0 ? -n : n;;) {
        if (m & 1) result = Multiply(result, base);
        m >>= 1;
        if (m == 0) break;
        base = Multiply(base, base);
    }
    return n < 0 ? Divide({1.0, 0.0}, result).hi : result.hi;
}

bool SquaringStaysInRange(double x, double y) {
    if (std::fabs(y) > kLargestSquaredExponent) return false;
    const int exponent = BiasedExponentOf(x) - kExponentBias;
    return (std::abs(exponent) + 1) * std::fabs(y) < kSquaringRange;
}

// x^y for finite x > 0 and finite y != 0. The exponents written most often have a single correctly rounded
// operation for their exact result; other small integers are taken by squaring, the rest through e^(y log x).
double PowOfPositive(double x, double y, TParity parity) {
    if (x == 1.0 || y == 1.0) return x;
    if (y == 2.0) return x * x;
    if (y == -1.0) return 1.0 / x;
    if (y == 0.5) return std::sqrt(x);
    if (parity != TParity::NotInteger && SquaringStaysInRange(x, y)) return PowerBySquaring(x, static_cast<int>(y));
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

double Cube(double x) {
    const TDouble2 square = TwoProduct(x, x);
    const TDouble2 cube = TwoProduct(square.hi, x);
    return cube.hi + (cube.lo + square.lo * x);
}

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
    if (x > 0.0) return PowOfPositive(x, y, parity);
    if (parity == TParity::NotInteger) return InvalidOperation();
    const double magnitude = PowOfPositive(-x, y, parity);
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
