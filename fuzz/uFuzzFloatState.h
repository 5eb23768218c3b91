// The caller's floating-point state around the calls of a fuzz program: set from the input, and compared after
// every call, which must leave it as it found it (a caller at the default settings may find inexact or underflow
// raised, as after any arithmetic of its own).
#ifndef EXPRCALC_FUZZ_UFUZZFLOATSTATE_H
#define EXPRCALC_FUZZ_UFUZZFLOATSTATE_H

#include <cstdint>

// Rounding, raised flags, unmasked traps and, on x86, the x87 control word (its precision).
struct TFloatState {
    int Rounding;
    int Flags;
    int Traps;
    uint16_t X87Control;
    bool operator==(const TFloatState&) const = default;
};

TFloatState CurrentFloatState();

// What a call may leave: the same settings and fault flags; more harmless flags only under the default settings.
bool LeftAsFound(const TFloatState& Before, const TFloatState& After);

// Bits 0-1 the rounding mode; bit 2 every flag raised, or else bit 3 the invalid, divide-by-zero and overflow
// traps on (raised flags under live x87 traps would fault in the caller's own next x87 instruction); bit 4 the x87
// unit at double precision.
void SetFloatState(uint8_t Bits);

// Gives libFuzzer and the test runner the default state back after a program.
struct TDefaultFloatStateAtExit {
    TDefaultFloatStateAtExit() = default;
    TDefaultFloatStateAtExit(const TDefaultFloatStateAtExit&) = delete;
    TDefaultFloatStateAtExit& operator=(const TDefaultFloatStateAtExit&) = delete;
    ~TDefaultFloatStateAtExit();
};

#endif
