// Inverse tangent, sine and cosine, all from one inverse tangent of a quotient at double length: atan(a/b) =
// atan c + atan t with c the nearest sixteenth and t = (a - c b) / (b + c a). The table comes from
// tools/mathcheck/coefficients.py.
#include "uMathDouble2.h"
#include "uMathPolynomial.h"
#include "uMathReduction.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// atan(i/16) at double length, i = 0..16.
constexpr TDouble2 kAtanOfSixteenths[] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};
// atan t = t + t^3 A(t^2), A the Taylor polynomial -1/3 + t^2/5 - ... + t^10/13: for |t| <= 1/32 the terms left
// out stay below 2^-70 relative.
constexpr double kAtanTail[] = {
    -0x1.5555555555555p-2, 0x1.999999999999ap-3, -0x1.2492492492492p-3,
    0x1.c71c71c71c71cp-4,  -0x1.745d1745d1746p-4, 0x1.3b13b13b13b14p-4,
};
constexpr TDouble2 kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};

// c v at double length for a sixteenth c (at most 5 significant bits): the head of v in halves of 26 and 27 bits,
// whose products with c are exact.
TDouble2 TimesSixteenth(TDouble2 v, double c) {
    const double high = FromBits(BitsOf(v.hi) & ~((uint64_t{1} << 27) - 1));
    const TDouble2 product = FastTwoSum(c * high, c * (v.hi - high));
    return {product.hi, product.lo + c * v.lo};
}

// atan(a / b) for a >= 0, b > 0 at double length, with a single division: where a <= b, with c the sixteenth
// nearest a/b, atan(a/b) = atan c + atan t, t = (a - c b) / (b + c a), |t| <= 1/32 (a hair more); beyond,
// pi/2 - atan(b/a).
TDouble2 AtanOfQuotient(TDouble2 a, TDouble2 b) {
    const bool inverted = a.hi > b.hi;
    if (inverted) {
        const TDouble2 swapped = a;
        a = b;
        b = swapped;
    }
    const int i = NearestInt(a.hi / b.hi * 16.0);
    const double c = i * 0x1p-4;
    const TDouble2 t = Divide(Add(a, TimesSixteenth(b, -c)), Add(b, TimesSixteenth(a, c)));
    const double t2 = t.hi * t.hi;
    const double tail = t.hi * t2 * Polynomial(t2, kAtanTail);
    const TDouble2 angle = Add(Add(kAtanOfSixteenths[i], t), {tail, 0.0});
    return inverted ? Add(kHalfPi, {-angle.hi, -angle.lo}) : angle;
}

// a / b to about 2^-100 relative with one division: the reciprocal's product, corrected once by the residue.
TDouble2 QuotientByReciprocal(TDouble2 a, TDouble2 b) {
    const double reciprocal = 1.0 / b.hi;
    const double first = a.hi * reciprocal;
    const TDouble2 product = TwoProduct(first, b.hi);
    const double residue = (((a.hi - product.hi) - product.lo) + a.lo) - first * b.lo;
    return {first, residue * reciprocal};
}

// The plain first try at atan y for y in [0, 1], y to about 2^-99 relative: atan c from the table and
// t = (y - c) / (1 + c y) to about 2^-99, only the tail t^3 A(t^2) in plain doubles. Its error stays below
// 2^-61 |t| (the tail's roundings and truncation) plus 2^-98 (y's own error, the table, the last sums); the bound
// doubles both.
struct TAtanTry {
    double head;
    double tail;
    double bound;
};

TAtanTry TryAtan(TDouble2 y) {
    const int i = NearestInt(y.hi * 16.0);
    const double c = i * 0x1p-4;
    const TDouble2 difference = TwoSum(y.hi - c, y.lo);  // y.hi - c is exact (Sterbenz) or c is 0
    const TDouble2 scaled = TimesSixteenth(y, c);
    const TDouble2 one = FastTwoSum(1.0, scaled.hi);
    const TDouble2 t = QuotientByReciprocal(difference, {one.hi, one.lo + scaled.lo});
    const double t2 = t.hi * t.hi;
    const double tail = t.hi * t2 * Polynomial(t2, kAtanTail);
    const TDouble2 angle = FastTwoSum(kAtanOfSixteenths[i].hi, t.hi);
    const double rest = angle.lo + ((kAtanOfSixteenths[i].lo + t.lo) + tail);
    return {angle.hi, rest, 0x1p-60 * Magnitude(t.hi) + 0x1p-97};
}

// asin s = s + s^3 P(s^2) for s in [0, 1/2], P minimax to 2^-63.3 relative to asin s.
constexpr double kAsinLeading[] = {0x1.5555555555553p-3, 0x1.33333333339edp-4};
constexpr double kAsinRest[] = {
    0x1.6db6db6d4beb3p-5, 0x1.f1c71ca717be5p-6, 0x1.6e8b9b1149e6ep-6,  0x1.1c4f83370a0cep-6,
    0x1.c98119b73a7cep-7, 0x1.7ba23dba10179p-7, 0x1.36cf47cd30b6ep-7,  0x1.47d33f8e443fep-7,
    0x1.6dfc488bd6981p-11, 0x1.964017181a694p-6, -0x1.abdbef49e3f86p-6, 0x1.13771ef42e4b6p-5,
};

// The plain first try at asin s for s in [0, 1/2] at double length, z = s^2 at double length: P's first
// coefficient is added exactly and s^3 P taken as an exact product, so that only the rest of P, at most an eighth
// of it, rounds in plain doubles. Its error stays below 2^-55 of the tail s^3 P plus 2^-63 of the result; the
// bound doubles both.
TAtanTry TryAsin(TDouble2 s, TDouble2 z) {
    const double rest = z.hi * (kAsinLeading[1] + z.hi * PolynomialByHalves(z.hi, kAsinRest));
    const TDouble2 p = FastTwoSum(kAsinLeading[0], rest);
    const TDouble2 cube = Multiply(z, s);
    const TDouble2 tail = TwoProduct(cube.hi, p.hi);
    const double tailLo = tail.lo + ((cube.hi * (p.lo + kAsinLeading[1] * z.lo)) + cube.lo * p.hi);
    const TDouble2 sum = FastTwoSum(s.hi, tail.hi);
    const double bound = 0x1p-54 * Magnitude(tail.hi) + 0x1p-62 * Magnitude(s.hi);
    return {sum.hi, sum.lo + (s.lo + tailLo), bound};
}

// 2 angle, exactly.
TAtanTry Doubled(TAtanTry angle) { return {2.0 * angle.head, 2.0 * angle.tail, 2.0 * angle.bound}; }

// from - angle for from >= 2 angle (pi/2 or pi): no cancellation, the same bound.
TAtanTry Subtracted(TDouble2 from, TAtanTry angle) {
    const TDouble2 difference = FastTwoSum(from.hi, -angle.head);
    return {difference.hi, difference.lo + (from.lo - angle.tail), angle.bound};
}

// asin s for s = |x| up to 1/2.
TAtanTry TryAsinBySeries(double s) { return TryAsin({s, 0.0}, TwoProduct(s, s)); }

// asin of sqrt(z), z = (1 - |x|) / 2 in [0, 1/4] (exact), for |x| >= 1/2: the root at double length.
TAtanTry TryAsinOfRoot(double z) { return TryAsin(SquareRoot({z, 0.0}), {z, 0.0}); }

// Whether the rounding test settles the try, and then its result.
bool Settles(TAtanTry fast, double& rounded) { return RoundsSurely(fast.head, fast.tail, fast.bound, rounded); }

constexpr double kAsinHalf = 0.5;

// The plain first try at acos x: pi/2 - asin x up to 1/2, beyond 2 asin sqrt((1 - x) / 2), and below -1/2
// pi - 2 asin sqrt((1 + x) / 2).
TAtanTry TryAcos(double x, double ax) {
    if (ax <= kAsinHalf) {
        const TAtanTry angle = TryAsinBySeries(ax);
        if (IsNegative(x)) return Subtracted(kHalfPi, {-angle.head, -angle.tail, angle.bound});
        return Subtracted(kHalfPi, angle);
    }
    const TAtanTry angle = Doubled(TryAsinOfRoot((1.0 - ax) * 0.5));
    return IsNegative(x) ? Subtracted(kPi, angle) : angle;
}

// From here on pi/2 - 1/x rounds to pi/2, and 1/x at double length would overflow on the way.
constexpr double kAtanSaturated = 0x1p60;

}  // namespace

EXPRCALC_MATH_CALL TMathResult Atan(double x) {
    if (IsNaN(x)) return x + x;
    const double ax = Magnitude(x);
    if (ax < kCubeNegligible) return x;
    if (ax > kAtanSaturated) return WithSignOf(kHalfPi.hi, x);
    // Most arguments are settled by the plain try; the rest, within its error of a rounding boundary, by the
    // double-length quotient.
    const TAtanTry fast =
        ax > 1.0 ? Subtracted(kHalfPi, TryAtan(QuotientByReciprocal({1.0, 0.0}, {ax, 0.0}))) : TryAtan({ax, 0.0});
    double rounded;
    if (Settles(fast, rounded)) return WithSignOf(rounded, x);
    return WithSignOf(AtanOfQuotient({ax, 0.0}, {1.0, 0.0}).hi, x);
}

// asin x = atan(x / sqrt((1 - x)(1 + x))), the root at double length.
EXPRCALC_MATH_CALL TMathResult Asin(double x) {
    if (IsNaN(x)) return x + x;
    const double ax = Magnitude(x);
    if (ax > 1.0) return InvalidOperation();
    if (ax < kCubeNegligible) return x;
    if (ax == 1.0) return WithSignOf(kHalfPi.hi, x);
    // The try: the series up to 1/2, beyond pi/2 - 2 asin sqrt((1 - |x|) / 2); the rest by the quotient.
    const TAtanTry fast = ax <= kAsinHalf ? TryAsinBySeries(ax)
                                          : Subtracted(kHalfPi, Doubled(TryAsinOfRoot((1.0 - ax) * 0.5)));
    double rounded;
    if (Settles(fast, rounded)) return WithSignOf(rounded, x);
    const TDouble2 cosine = SquareRoot(Multiply(TwoSum(1.0, -ax), TwoSum(1.0, ax)));
    return WithSignOf(AtanOfQuotient({ax, 0.0}, cosine).hi, x);
}

// acos x = atan(sqrt((1 - x)(1 + x)) / x), the root at double length; below 0, pi minus that of -x.
EXPRCALC_MATH_CALL TMathResult Acos(double x) {
    if (IsNaN(x)) return x + x;
    if (Magnitude(x) > 1.0) return InvalidOperation();
    if (x == -1.0) return kPi.hi;
    const double ax = Magnitude(x);
    double rounded;
    if (Settles(TryAcos(x, ax), rounded)) return rounded;
    const TDouble2 sine = SquareRoot(Multiply(TwoSum(1.0, -ax), TwoSum(1.0, ax)));
    const TDouble2 angle = AtanOfQuotient(sine, {ax, 0.0});
    if (!IsNegative(x)) return angle.hi;
    return Add(kPi, {-angle.hi, -angle.lo}).hi;
}

}  // namespace CalcMath
