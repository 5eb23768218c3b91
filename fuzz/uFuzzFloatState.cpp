/*
 * Reads, sets and compares the thread's floating-point environment through fenv, and the x87
 * control word through inline assembly on x86. On other targets the control word reads as 0, so it
 * always compares equal.
 */
#include "uFuzzFloatState.h"

#include <fenv.h>

namespace {

uint16_t X87ControlWord() {
#if defined(__x86_64__) || defined(__i386__)
    uint16_t control;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    return control;
#else
    return 0;
#endif
}

void SetX87Precision53() {
#if defined(__x86_64__) || defined(__i386__)
    // Bits 8 and 9 select the precision: 0x037F becomes 0x027F.
    const uint16_t control = static_cast<uint16_t>((X87ControlWord() & ~0x0300) | 0x0200);
    __asm__ volatile("fldcw %0" : : "m"(control) : "memory");
#endif
}

constexpr int kRoundingModes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};

}  // namespace

TFloatState CurrentFloatState() {
    return {fegetround(), fetestexcept(FE_ALL_EXCEPT), fegetexcept(), X87ControlWord()};
}

bool LeftAsFound(const TFloatState& Before, const TFloatState& After) {
    constexpr int kHarmless = FE_INEXACT | FE_UNDERFLOW;
    if (After.Flags == Before.Flags) return After == Before;
    const bool defaultSettings = Before.Rounding == FE_TONEAREST && Before.Traps == 0;
    // With no flag raised before, a new inexact passes; a new overflow fails the first test, a
    // cleared inexact the second.
    const bool onlyHarmlessRaised = (After.Flags & ~kHarmless) == (Before.Flags & ~kHarmless) &&
                                    (After.Flags & Before.Flags) == Before.Flags;
    TFloatState sameFlags = After;
    sameFlags.Flags = Before.Flags;
    return defaultSettings && onlyHarmlessRaised && sameFlags == Before;
}

void SetFloatState(uint8_t Bits) {
    // Starting from the default clears the flags and traps of an earlier call.
    fesetenv(FE_DFL_ENV);
    fesetround(kRoundingModes[Bits & 3]);
    if (Bits & 4)
        feraiseexcept(FE_ALL_EXCEPT);
    else if (Bits & 8)
        feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (Bits & 16) SetX87Precision53();
}

TDefaultFloatStateAtExit::~TDefaultFloatStateAtExit() { fesetenv(FE_DFL_ENV); }
