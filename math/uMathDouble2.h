// Double-length arithmetic for the math routines' own use.
#ifndef EXPRCALC_UMATHDOUBLE2_H
#define EXPRCALC_UMATHDOUBLE2_H

#include <cmath>

#include "uMathBits.h"

namespace CalcMath {

// Double-length arithmetic (Dekker, Knuth): a value as an unevaluated sum hi + lo, |lo| <= ulp(hi) / 2.

struct TDouble2 {
    double hi;
    double lo;
};

// a + b exactly, for |a| >= |b|.
inline TDouble2 FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, for any a and b.
inline TDouble2 TwoSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}

// a as the sum of two halves of at most 26 significant bits, so that products of halves are exact.
inline TDouble2 Split(double a) {
    constexpr double kSplitter = 0x1p27 + 1.0;
    const double c = kSplitter * a;
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// Split(a).hi alone, for a double or for lanes of doubles.
template <class T>
[[gnu::always_inline]] inline T SplitHead(T a) {
    constexpr double kSplitter = 0x1p27 + 1.0;
    const T c = kSplitter * a;
    return c - (c - a);
}

// a * b exactly, for |a|, |b| well below 2^996.
inline TDouble2 TwoProduct(double a, double b) {
    const double p = a * b;
    const TDouble2 x = Split(a);
    const TDouble2 y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

inline TDouble2 Multiply(TDouble2 a, TDouble2 b) {
    TDouble2 p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline TDouble2 Multiply(TDouble2 a, double b) {
    TDouble2 p = TwoProduct(a.hi, b);
    return FastTwoSum(p.hi, p.lo + a.lo * b);
}

inline TDouble2 Add(TDouble2 a, TDouble2 b) {
    const TDouble2 s = TwoSum(a.hi, b.hi);
    return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

inline TDouble2 Divide(TDouble2 a, TDouble2 b) {
    const double first = a.hi / b.hi;
    const TDouble2 rest = Add(a, Multiply(b, -first));
    return FastTwoSum(first, rest.hi / b.hi);
}

// The square root of a >= 0: the double root, corrected once by the exactly computed residue.
inline TDouble2 SquareRoot(TDouble2 a) {
    if (a.hi == 0.0) return {0.0, 0.0};
    const double root = std::sqrt(a.hi);  // one correctly rounded instruction
    const TDouble2 square = TwoProduct(root, root);
    return FastTwoSum(root, (((a.hi - square.hi) - square.lo) + a.lo) / (2.0 * root));
}

}  // namespace CalcMath

#endif
