// The engine's own elementary functions, the same code on every platform so that a result does not depend on the
// C library the engine was linked with. Each is faithful (within one ulp of the exact value, so within one ulp of
// a correctly rounded library) for every finite argument, and raises the IEEE flags that the engine reads as
// faults where the exact function has them: invalid outside the domain, divide-by-zero at a pole, overflow when
// the result is beyond the double range, and none of the three otherwise. A NaN argument gives NaN.
#ifndef EXPRCALC_UCALCULATORMATH_H
#define EXPRCALC_UCALCULATORMATH_H

#include <cmath>

#include "uCalculatorFaults.h"

namespace CalcMath {

// sin, cos, tan of any finite x, with an exact argument reduction; of an infinity: invalid.
double Sin(double x);
double Cos(double x);
double Tan(double x);

// x^3 from its exact double-length value, rounded once: within 2^-100 of the correctly rounded cube, and the
// same on every platform. Only for |x| in the range below, where no step overflows or underflows (and x is not 0,
// whose sign a sum would lose).
inline bool IsCubeInRange(double x) {
    return std::isgreater(std::fabs(x), 0x1p-300) && std::isless(std::fabs(x), 0x1p300);
}
double Cube(double x);

// Natural logarithm: divide-by-zero at 0 (-Infinity), invalid below 0.
double Log(double x);

// x^y as C's pow: invalid for a negative x and a non-integer y, divide-by-zero for 0 and a negative y.
double Pow(double x, double y);

// Inverse hyperbolic cosine: invalid below 1.
double Acosh(double x);

// Inverse hyperbolic tangent: divide-by-zero at -1 and 1, invalid beyond them.
double Atanh(double x);

}  // namespace CalcMath

// The trigonometric, logarithm, power and inverse hyperbolic functions that the rows call: the C library's where
// it computes them with their faults, within an ulp and faster than ours (glibc), our own where it raises no flag
// at poles and domain errors or reduces large arguments inexactly (mingw-w64).
namespace RowMath {

#if defined(_WIN32)
inline double Sin(double x) { return CalcMath::Sin(x); }
inline double Cos(double x) { return CalcMath::Cos(x); }
inline double Tan(double x) { return CalcMath::Tan(x); }
inline double Log(double x) { return CalcMath::Log(x); }
inline double Pow(double x, double y) { return CalcMath::Pow(x, y); }
inline double Acosh(double x) { return CalcMath::Acosh(x); }
inline double Atanh(double x) { return CalcMath::Atanh(x); }
#else
inline double Sin(double x) { return std::sin(x); }
inline double Cos(double x) { return std::cos(x); }
inline double Tan(double x) { return std::tan(x); }
inline double Log(double x) { return std::log(x); }
inline double Pow(double x, double y) { return std::pow(x, y); }
inline double Acosh(double x) { return std::acosh(x); }
inline double Atanh(double x) { return std::atanh(x); }
#endif

// Functions that the 32-bit Windows C library computes without always raising the flag of a domain error, a pole
// or an overflow. They check for those themselves, on every platform, so that a fault never depends on the
// library; where the library does raise the flag, the message is the same.
inline double Asin(double x) {
    if (std::isgreater(std::fabs(x), 1.0)) return InvalidOperation();
    return std::asin(x);
}
inline double Acos(double x) {
    if (std::isgreater(std::fabs(x), 1.0)) return InvalidOperation();
    return std::acos(x);
}
inline double Log10(double x) {
    if (x == 0.0) return -DivisionByZero();
    if (std::isless(x, 0.0)) return InvalidOperation();
    return std::log10(x);
}
// An infinite result of finite operands is an overflow.
inline double FiniteOrOverflow(double result, bool operandsFinite) {
    if (operandsFinite && std::isinf(result)) return std::copysign(Overflow(), result);
    return result;
}
inline double Cosh(double x) { return FiniteOrOverflow(std::cosh(x), std::isfinite(x)); }
inline double Sinh(double x) { return FiniteOrOverflow(std::sinh(x), std::isfinite(x)); }
inline double Hypot(double a, double b) {
    return FiniteOrOverflow(std::hypot(a, b), std::isfinite(a) && std::isfinite(b));
}

}  // namespace RowMath

#endif
