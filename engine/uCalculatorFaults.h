// IEEE faults: the one channel by which a step signals one. An evaluation runs first with the checks deferred: it reads no
// flag, since a step that faults leaves a value that is not finite (an overflow or a pole gives an infinity, an
// invalid operation NaN). Only when such a value appears is it run again, first with the flags tested once at its
// end (an infinity is often no fault: a zero divisor, an INF parameter), and, when one is up, checking the flags
// after each step to find the first fault.
#ifndef EXPRCALC_UCALCULATORFAULTS_H
#define EXPRCALC_UCALCULATORFAULTS_H

#include <cfenv>
#include <cmath>
#include <cstdint>

#include "uFloatGuard.h"
#include "uMathBits.h"
#include "uMathRoutines.h"

// How the steps of a row are checked.
enum class TFaultCheck : uint8_t {
    fcDeferred,    // compute only; a value that is not finite sends the evaluation to the passes below
    fcFlagsAtEnd,  // compute only; the flags are tested once the whole evaluation is done
    fcEachStep,    // test after each step, as if the invalid, divide-by-zero and overflow traps were on
};

// The kinds of fault a step can signal, in the order in which one flag wins over another.
enum class TFault : uint8_t { fNone, fInvalidOperation, fDivisionByZero, fOverflow };

// The fault that the flags up now signal. Underflow and inexact never fault.
inline TFault PendingFault() {
    const int raised = RaisedFaults();
    if (raised == 0) return TFault::fNone;
    if (raised & FE_INVALID) return TFault::fInvalidOperation;
    if (raised & FE_DIVBYZERO) return TFault::fDivisionByZero;
    return TFault::fOverflow;
}

// Keeps the compiler from moving a computation across the flag accesses around it.
inline double Settled(double value) {
#if defined(__GNUC__)
    __asm__ volatile("" : "+m"(value));
#endif
    return value;
}

// A value that a row computes on from. With the checks deferred, one that is not finite becomes NaN: NaN stays NaN
// through the rest of the row (1 / Infinity would be 0, ArcTan of Infinity finite), so the row's result still shows
// that the step may have faulted.
inline double Intermediate(TFaultCheck check, double value) {
    if (check == TFaultCheck::fcDeferred && !std::isfinite(value)) return CalcMath::kNaN;
    return value;
}

// One step of a row's computation. Checked step by step, the evaluation comes to each row with no fault flag up,
// so a flag up when a later step of the row begins is an earlier step's fault: the row ends there, with it.
// The checked form is out of line and in the routines' convention, and Step gives what compute gives: a row whose
// common form is one routine then jumps to it (32-bit code otherwise calls it, in a frame made for the other form).
template <class TCompute>
inline auto CheckedValue(TCompute compute) -> decltype(compute()) {
    if (FaultRaised()) [[unlikely]] return CalcMath::kNaN;
    return Settled(compute());
}

template <class TCompute>
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
EXPRCALC_MATH_CALL auto CheckedStep(TCompute compute) -> decltype(compute()) {
    return CheckedValue(compute);
}

template <class TCompute>
inline auto Step(TFaultCheck check, TCompute compute) -> decltype(compute()) {
    if (check != TFaultCheck::fcEachStep) [[likely]] return compute();
    return CheckedStep(compute);
}

// A row that is one routine of its operand, both forms taking the operand as the routine does: each is then a jump,
// and 32-bit code keeps no frame for the checked form's call.
template <auto kRoutine>
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
EXPRCALC_MATH_CALL auto CheckedRoutine(double x) -> decltype(kRoutine(x)) {
    return CheckedValue([x] { return kRoutine(x); });
}

template <auto kRoutine>
inline auto RoutineStep(double x, TFaultCheck check) -> decltype(kRoutine(x)) {
    if (check != TFaultCheck::fcEachStep) [[likely]] return kRoutine(x);
    return CheckedRoutine<kRoutine>(x);
}

// An intermediate value whose flags are no fault of the row (its next step decides), put down when the row is
// checked step by step.
inline double Unflagged(TFaultCheck check, double value) {
    if (check == TFaultCheck::fcEachStep) ClearFaults();
    return value;
}

// Whether round(v) is 0 (ties go to even, so |v| = 0.5 rounds to 0); false for NaN.
inline bool RoundsToZero(double v) { return std::islessequal(CalcMath::Magnitude(v), 0.5); }

// The nearest integer to any double v, ties to even, in double arithmetic alone: the C library's rounding may clear
// the flags of the x87 unit, where an earlier step's fault can be waiting to be read. From 2^52 on every double is
// an integer; below, adding 2^52 rounds the fraction away (CalcMath::NearestInteger serves |v| < 2^51 alone).
inline double NearestWhole(double v) {
    constexpr double kTwoTo52 = 0x1p52;
    const double magnitude = CalcMath::Magnitude(v);
    if (!(magnitude < kTwoTo52)) return v;
    return std::copysign(Settled(magnitude + kTwoTo52) - kTwoTo52, v);
}

// round(v): nearest integer, ties to even, as a signed 64-bit integer, into out. NaN, infinities and values outside
// the signed 64-bit range cannot be rounded: false, with the invalid flag raised.
inline bool RoundToInt64(double v, int64_t& out) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (!(v >= -kTwoTo63 && v < kTwoTo63)) {
        CalcMath::InvalidOperation();  // the one way a step signals a fault: its flag, raised by arithmetic
        return false;
    }
    out = static_cast<int64_t>(NearestWhole(v));
    return true;
}

#endif
