// IEEE faults turned into the language's messages. An evaluation runs first with the checks deferred (one test of
// the flags at its end); only when a flag is up is it run again checking each step, to find the first fault.
#ifndef EXPRCALC_UCALCULATORFAULTS_H
#define EXPRCALC_UCALCULATORFAULTS_H

#include <cfenv>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "uException.h"

inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kOverflowMessage = "Floating point overflow";

// How the steps of a row are checked.
enum class TFaultCheck : uint8_t {
    fcDeferred,  // compute only; the flags are tested once the whole evaluation is done
    fcEachStep,  // test after each step, as if the invalid, divide-by-zero and overflow traps were on
};

inline constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// On x86-64 the math library computes doubles in SSE alone, so MXCSR holds every flag that matters; elsewhere
// (the x87 unit on 32-bit Windows) the C library's own functions see both units.
#if defined(__x86_64__) && defined(__SSE2__)
inline constexpr unsigned kMxcsrFaultFlags = 0x01u | 0x04u | 0x08u;  // invalid, divide-by-zero, overflow
inline void ClearFaults() { _mm_setcsr(_mm_getcsr() & ~0x3Fu); }
inline bool FaultRaised() { return (_mm_getcsr() & kMxcsrFaultFlags) != 0; }
inline int RaisedFaults() {
    const unsigned csr = _mm_getcsr();
    return ((csr & 0x01u) ? FE_INVALID : 0) | ((csr & 0x04u) ? FE_DIVBYZERO : 0) | ((csr & 0x08u) ? FE_OVERFLOW : 0);
}
#else
inline void ClearFaults() { std::feclearexcept(FE_ALL_EXCEPT); }
inline bool FaultRaised() { return std::fetestexcept(kFaultFlags) != 0; }
inline int RaisedFaults() { return std::fetestexcept(kFaultFlags); }
#endif

// Raises the message of the fault that the last step signalled, if any. Underflow and inexact never fault.
inline void RaiseIfFaulted() {
    const int raised = RaisedFaults();
    if (raised == 0) return;
    if (raised & FE_INVALID) throw Exception(kInvalidOperationMessage);
    if (raised & FE_DIVBYZERO) throw Exception(kDivisionByZeroMessage);
    throw Exception(kOverflowMessage);
}

// Keeps the compiler from moving a computation across the flag accesses around it.
inline double Settled(double value) {
#if defined(__GNUC__)
    __asm__ volatile("" : "+m"(value));
#endif
    return value;
}

// One step of a row's computation.
template <class TCompute>
inline double Step(TFaultCheck check, TCompute compute) {
    if (check == TFaultCheck::fcDeferred) return compute();
    ClearFaults();
    const double result = Settled(compute());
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
