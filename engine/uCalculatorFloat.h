// Floating-point rules of the engine: the tolerance, and the caller's FP state kept apart from ours.
#ifndef EXPRCALC_UCALCULATORFLOAT_H
#define EXPRCALC_UCALCULATORFLOAT_H

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "uMathBits.h"
#include "uMathRoutines.h"

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#include <xmmintrin.h>
#define EXPRCALC_X86 1
#endif

// The engine's one notion of zero and of equality, held at extended precision.
inline constexpr long double kTolerance = 1e-10L;

// The double nearest 1e-10 lies just above kTolerance and the double before it below, so for one double v,
// |v| <= kTolerance exactly when |v| < kToleranceDouble: tests on a single value need no extended arithmetic.
inline constexpr double kToleranceDouble = 1e-10;
static_assert(kToleranceDouble > kTolerance);

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The sign, the exponent and the fraction's first four bits, taken in the SSE register where the value is (the
// intrinsic would first clear the register's upper half, an instruction more; 32-bit code would copy a value
// passed on the stack to a slot of its own before reading a part of it).
inline uint32_t TopBits(double value) {
#if defined(__GNUC__) && defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
    uint32_t top;
    __asm__("pextrw $3, %1, %0" : "=r"(top) : "x"(value));
    return top;
#else
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<uint32_t>(bits >> 48);
#endif
}

// The exponent's bits in place among the top 16 (sign and fraction cleared): biased exponent e gives e << 4.
inline uint32_t ExponentBits(double value) { return TopBits(value) & 0x7FF0; }
// Whether the exponent's bits lie from first to last (ExponentBits' form): one unsigned comparison.
inline bool ExponentBitsWithin(double value, uint32_t first, uint32_t last) {
    return ExponentBits(value) - first <= last - first;
}

// A NaN or an infinity: the exponent's bits all set.
inline bool HasSpecialExponent(double value) { return ExponentBits(value) == 0x7FF0; }

// CalcMath::IsCubeInRange by the exponent's bits alone: for a step, where the other form would take two
// comparisons of the magnitude.
inline bool CubeExponentInRange(double value) {
    return ExponentBitsWithin(value, CalcMath::kCubeFirstExponent, CalcMath::kCubeLastExponent);
}

// A NaN's or an infinity's bits: a signalling NaN's quiet bit set, the rest as they are.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
inline double QuietedSpecial(double value) {
    constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
    constexpr uint64_t kQuietBit = uint64_t{1} << 51;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & kFraction) != 0) bits |= kQuietBit;
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

// A signalling NaN would make arithmetic fault instead of giving NaN; keep its sign and payload but quiet it.
// Done on the bits alone: AddParam runs in the caller's FP state, where even a comparison could trap.
inline double Quieted(double value) {
    if (!HasSpecialExponent(value)) [[likely]] return value;
    return QuietedSpecial(value);
}

// |v| in the SSE unit, also in the executor's 32-bit code, where every step that tests a value takes it.
inline double Magnitude(double v) { return CalcMath::MaskedMagnitude(v); }
// Neither an infinity nor NaN: one test of the exponent's bits, no comparison of doubles (which 32-bit code would
// make of a magnitude built in memory).
inline bool IsFiniteValue(double v) { return !HasSpecialExponent(v); }

// 2^-33 <= |v| <= the largest double, so neither snapped to zero (2^-33 lies above 1e-10) nor a fault; false for
// NaN. The exponent's bits alone, one unsigned comparison; what it leaves out that is not near zero all the same
// lies between 1e-10 and 2^-33.
inline bool HasOrdinaryExponent(double v) {
    static_assert(0x1p-33 > kToleranceDouble && 0x1p-34 < kToleranceDouble);
    return ExponentBitsWithin(v, (1023 - 33) << 4, (1023 + 1023) << 4);
}

// |v| <= 1e-10; false for NaN.
inline bool IsZero(double v) { return std::isless(Magnitude(v), kToleranceDouble); }
// v > 1e-10; false for NaN.
inline bool IsAboveTolerance(double v) { return std::isgreaterequal(v, kToleranceDouble); }

#if defined(EXPRCALC_X86)

// MXCSR, where SSE arithmetic takes its rounding and exception masks and leaves its flags.
class TSseState {
public:
    // Whether an MXCSR holds our settings and no fault flag.
    static bool IsOurs(unsigned csr) { return (csr & ~kHarmlessFlags) == kOurs; }
    static void LowerFaultFlags() { _mm_setcsr(_mm_getcsr() & ~kFaultFlags); }
    // Reading MXCSR costs far more than the arithmetic of a short expression, so a caller that already runs with
    // our settings and no fault flag up (nearly every caller) costs this one read: a fault-free evaluation raises
    // no fault flag, and the harmless flags it may raise are what any arithmetic of the caller's own raises.
    void Enter() {
        FCaller = _mm_getcsr();
        FRestore = !IsOurs(FCaller);
        // No fault flag of the caller's stays up, so that none reads as a fault of ours; the others may.
        if (FRestore) _mm_setcsr(kOurs | (FCaller & kHarmlessFlags));
    }
    // Our settings were written, or a fault flag may have gone up: the caller's MXCSR goes back whole.
    void RestoreOnLeave() { FRestore = true; }
    void Leave() const {
        if (FRestore && _mm_getcsr() != FCaller) _mm_setcsr(FCaller);
    }

private:
    // The six exceptions masked, round-to-nearest, no flush-to-zero, no denormals-are-zero, no flag up.
    static constexpr unsigned kOurs = 0x1F80;
    // Denormal operand, underflow and inexact: never faults.
    static constexpr unsigned kHarmlessFlags = 0x32;
    // Invalid, division by zero, overflow.
    static constexpr unsigned kFaultFlags = 0x0D;
    unsigned FCaller = kOurs;
    bool FRestore = false;
};

// The x87 unit: its control word (masks, rounding, precision) and its flags.
class TX87State {
public:
    void Enter() { Enter(Control()); }
    // With the caller's control word already read.
    void Enter(uint16_t callerControl) {
        FCallerControl = callerControl;
        FCallerFlags = Status() & kFlags;
        if (FCallerControl != kOurs) SetControl(kOurs);
    }
    static uint16_t Control() {
        uint16_t control;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        return control;
    }
    // Whether a control word leaves an exception unmasked.
    static bool UnmasksAnException(uint16_t control) { return (control & kFlags) != kFlags; }
    void Leave() const {
        // The flags go back before the control word: a flag of ours under an exception that the caller unmasked
        // would trap in the caller's next x87 instruction.
        RestoreFlags();
        if (FCallerControl != kOurs) SetControl(FCallerControl);
    }

private:
    // The six exceptions masked, 64-bit precision, round-to-nearest.
    static constexpr uint16_t kOurs = 0x037F;
    static constexpr uint16_t kFlags = 0x003F;

    // The layout that fnstenv stores and fldenv loads.
    struct TEnvironment {
        uint16_t Control, ControlHigh;
        uint16_t Status, StatusHigh;
        uint32_t Rest[5];
    };

    // The caller's flags may have stayed up while we ran: the checks that read the x87 unit clear it first, and
    // clearing it on entry would cost every such caller an fldenv on the way out.
    void RestoreFlags() const {
        if ((Status() & kFlags) == FCallerFlags) return;
        if (FCallerFlags == 0) {
            __asm__ volatile("fnclex" ::: "memory");
            return;
        }
        // Only a whole environment can set x87 flags; this path is rare.
        TEnvironment environment;
        __asm__ volatile("fnstenv %0" : "=m"(environment));
        environment.Status = static_cast<uint16_t>((environment.Status & ~kFlags) | FCallerFlags);
        __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
    }

    static void SetControl(uint16_t control) { __asm__ volatile("fldcw %0" : : "m"(control) : "memory"); }
    static uint16_t Status() {
        uint16_t status;
        __asm__ volatile("fnstsw %0" : "=m"(status));
        return status;
    }

    uint16_t FCallerControl = kOurs;
    uint16_t FCallerFlags = 0;
};

#if defined(__x86_64__)
// Whether the evaluation's guard holds the x87 unit. On x86-64 doubles live in SSE alone; the x87 unit serves only
// the extended comparison, which guards it itself.
inline constexpr bool kGuardHoldsX87 = false;
#else
// On 32-bit x86 the x87 unit also computes the extended comparison and the conversions of 64-bit integers; the
// guard takes it over for the programs that have such a row.
inline constexpr bool kGuardHoldsX87 = true;
#endif

// Runs the library with every FP exception masked, round-to-nearest and (where the x87 unit computes) 64-bit
// precision, whatever the caller set, and gives the caller back its settings and its fault flags (invalid,
// division by zero, overflow) on the way out; its other flags too, unless it ran with our settings.
// On 32-bit x86 the x87 unit is taken over only for a program with a row that computes in it (UsesX87, known
// when the program is made), for the checked passes (which read its flags), or when the caller unmasked one of
// its exceptions; reading its status costs as much as a short evaluation, and most programs never touch it.
class TFloatGuard {
public:
    explicit TFloatGuard(bool UsesX87 = true) {
        FSse.Enter();
        if constexpr (kGuardHoldsX87) {
            const uint16_t control = TX87State::Control();
            if (UsesX87 || TX87State::UnmasksAnException(control)) EnterX87(control);
        }
    }
    ~TFloatGuard() {
        if constexpr (kGuardHoldsX87) {
            if (FX87Entered) FX87.Leave();
        }
        FSse.Leave();
    }
    TFloatGuard(const TFloatGuard&) = delete;
    TFloatGuard& operator=(const TFloatGuard&) = delete;

    // Called before anything that may raise a fault flag that the caller must not see.
    void RestoreOnLeave() { FSse.RestoreOnLeave(); }
    // Called before a computation in the x87 unit or a read of its flags.
    void UseX87() {
        if constexpr (kGuardHoldsX87) {
            if (!FX87Entered) EnterX87(TX87State::Control());
        }
    }

private:
    struct TNoX87State {
        static uint16_t Control() { return 0; }
        static bool UnmasksAnException(uint16_t) { return false; }
        void Enter(uint16_t) {}
        void Leave() const {}
    };
    void EnterX87(uint16_t control) {
        FX87.Enter(control);
        FX87Entered = true;
    }

    TSseState FSse;
    // Only where the x87 unit computes in an evaluation: elsewhere there is nothing to keep, nor to set up.
    [[no_unique_address]] std::conditional_t<kGuardHoldsX87, TX87State, TNoX87State> FX87;
    bool FX87Entered = false;
};

// The x87 unit at our settings for one extended computation, where the evaluation's guard does not already
// hold it.
class TExtendedScope {
public:
    TExtendedScope() {
        if constexpr (!kGuardHoldsX87) FX87.Enter();
    }
    ~TExtendedScope() {
        if constexpr (!kGuardHoldsX87) FX87.Leave();
    }
    TExtendedScope(const TExtendedScope&) = delete;
    TExtendedScope& operator=(const TExtendedScope&) = delete;

private:
    TX87State FX87;
};

#else

class TFloatGuard {
public:
    TFloatGuard() {
        std::fegetenv(&FCallerState);
        std::fesetenv(FE_DFL_ENV);
    }
    ~TFloatGuard() { std::fesetenv(&FCallerState); }
    TFloatGuard(const TFloatGuard&) = delete;
    TFloatGuard& operator=(const TFloatGuard&) = delete;

    void RestoreOnLeave() {}

private:
    std::fenv_t FCallerState;
};

struct TExtendedScope {};

#endif

// |a - b| <= 1e-10 with the difference taken at extended precision, or a and b exactly equal (equal infinities).
inline bool WithinTolerance(double a, double b) {
    if (a == b) return true;
    const TExtendedScope extended;
    return std::islessequal(std::fabs(static_cast<long double>(a) - b), kTolerance);
}

#endif
