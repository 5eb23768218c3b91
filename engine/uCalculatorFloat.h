// Floating-point rules of the engine: the tolerance, the caller's FP state kept apart from ours, and IEEE faults
// turned into the language's messages.
#ifndef EXPRCALC_UCALCULATORFLOAT_H
#define EXPRCALC_UCALCULATORFLOAT_H

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "uException.h"

// The engine's one notion of zero and of equality, held at extended precision.
inline constexpr long double kTolerance = 1e-10L;

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kOverflowMessage = "Floating point overflow";

// |v| <= 1e-10 at extended precision; false for NaN.
inline bool IsZero(double v) { return std::islessequal(std::fabs(static_cast<long double>(v)), kTolerance); }

// Runs the library with every FP exception masked and round-to-nearest, whatever the caller set, and gives the
// caller back its own state (flags included) on the way out.
class TFloatGuard {
public:
    TFloatGuard() {
        std::fegetenv(&FCallerState);
        std::fesetenv(FE_DFL_ENV);
    }
    ~TFloatGuard() { std::fesetenv(&FCallerState); }
    TFloatGuard(const TFloatGuard&) = delete;
    TFloatGuard& operator=(const TFloatGuard&) = delete;

private:
    std::fenv_t FCallerState;
};

inline constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

inline void ClearFaults() { std::feclearexcept(kFaultFlags); }

// Raises the message of the fault that the last step signalled, if any. Underflow and inexact never fault.
inline void RaiseIfFaulted() {
    const int raised = std::fetestexcept(kFaultFlags);
    if (raised == 0) return;
    if (raised & FE_INVALID) throw Exception(kInvalidOperationMessage);
    if (raised & FE_DIVBYZERO) throw Exception(kDivisionByZeroMessage);
    throw Exception(kOverflowMessage);
}

// One step of a computation, checked as if the invalid, divide-by-zero and overflow traps were on.
template <class TCompute>
inline double Step(TCompute compute) {
    ClearFaults();
    volatile double result = compute();
    RaiseIfFaulted();
    return result;
}

[[noreturn]] inline void RaiseInvalidOperation() { throw Exception(kInvalidOperationMessage); }

// round(v): nearest integer, ties to even, as a signed 64-bit integer. NaN, infinities and values outside the
// signed 64-bit range are invalid operations.
inline int64_t RoundToInt64(double v) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (!(v >= -kTwoTo63 && v < kTwoTo63)) RaiseInvalidOperation();
    return static_cast<int64_t>(std::nearbyint(v));
}

#endif
