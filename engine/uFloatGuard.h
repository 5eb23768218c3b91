// The caller's FP state kept apart from ours: the guard that an evaluation runs under, and the reads of the fault
// flags that the evaluation raises. One interface on every processor:
// - TFloatGuard(UsesX87): every exception masked, round-to-nearest, no flush-to-zero, for the guard's lifetime;
//   the caller's settings and its fault flags (invalid, division by zero, overflow) back on the way out, its other
//   flags too unless it ran with our settings. The caller's state is read once, on entry.
// - RestoreOnLeave(): before anything that may raise a fault flag the caller must not see. UseX87(): before a
//   computation in the x87 unit or a read of its flags (nothing where there is none).
// - CallerRunsOurs() and LowerFaultFlags(): for the pass that runs with no guard, in the caller's state where that
//   is ours with no fault flag up; having raised one, it lowers them, which gives the caller its state back.
// - ClearFaults(), FaultRaised(), RaisedFaults(): the fault flags up now, as FE_ bits.
// - TExtendedScope: our settings for one computation at extended precision.
#ifndef EXPRCALC_UFLOATGUARD_H
#define EXPRCALC_UFLOATGUARD_H

#include <cfenv>
#include <cstdint>
#include <type_traits>

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#include <xmmintrin.h>
#define EXPRCALC_X86 1
#endif

#if defined(EXPRCALC_X86)

// MXCSR and the x87 status word keep their flags in the same bits.
inline constexpr unsigned kInvalidBit = 0x01u, kDivisionByZeroBit = 0x04u, kOverflowBit = 0x08u;
inline constexpr unsigned kFaultBits = kInvalidBit | kDivisionByZeroBit | kOverflowBit;
inline constexpr unsigned kAllFlagBits = 0x3Fu;

// MXCSR, where SSE arithmetic takes its rounding and exception masks and leaves its flags.
class TSseState {
public:
    // Whether an MXCSR holds our settings and no fault flag.
    static bool IsOurs(unsigned csr) { return (csr & ~kHarmlessBits) == kOurs; }
    static void LowerFaultFlags() { _mm_setcsr(_mm_getcsr() & ~kFaultBits); }
    // Reading MXCSR costs far more than the arithmetic of a short expression, so a caller that already runs with
    // our settings and no fault flag up (nearly every caller) costs this one read: a fault-free evaluation raises
    // no fault flag, and the harmless flags it may raise are what any arithmetic of the caller's own raises.
    void Enter() {
        FCaller = _mm_getcsr();
        FRestore = !IsOurs(FCaller);
        // No fault flag of the caller's stays up, so that none reads as a fault of ours; the others may.
        if (FRestore) _mm_setcsr(kOurs | (FCaller & kHarmlessBits));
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
    static constexpr unsigned kHarmlessBits = kAllFlagBits & ~kFaultBits;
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
        FCallerFlags = Status() & kAllFlagBits;
        if (FCallerControl != kOurs) SetControl(kOurs);
    }
    static uint16_t Control() {
        uint16_t control;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        return control;
    }
    static uint16_t Status() {
        uint16_t status;
        __asm__ volatile("fnstsw %0" : "=m"(status));
        return status;
    }
    // Whether a control word leaves an exception unmasked.
    static bool UnmasksAnException(uint16_t control) { return (control & kAllFlagBits) != kAllFlagBits; }
    void Leave() const {
        // The flags go back before the control word: a flag of ours under an exception that the caller unmasked
        // would trap in the caller's next x87 instruction.
        RestoreFlags();
        if (FCallerControl != kOurs) SetControl(FCallerControl);
    }

private:
    // The six exceptions masked, 64-bit precision, round-to-nearest.
    static constexpr uint16_t kOurs = 0x037F;

    // The layout that fnstenv stores and fldenv loads.
    struct TEnvironment {
        uint16_t Control, ControlHigh;
        uint16_t Status, StatusHigh;
        uint32_t Rest[5];
    };

    // The caller's flags may have stayed up while we ran: the checks that read the x87 unit clear it first, and
    // clearing it on entry would cost every such caller an fldenv on the way out.
    void RestoreFlags() const {
        if ((Status() & kAllFlagBits) == FCallerFlags) return;
        if (FCallerFlags == 0) {
            __asm__ volatile("fnclex" ::: "memory");
            return;
        }
        // Only a whole environment can set x87 flags; this path is rare.
        TEnvironment environment;
        __asm__ volatile("fnstenv %0" : "=m"(environment));
        environment.Status = static_cast<uint16_t>((environment.Status & ~kAllFlagBits) | FCallerFlags);
        __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
    }

    static void SetControl(uint16_t control) { __asm__ volatile("fldcw %0" : : "m"(control) : "memory"); }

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

// On 32-bit x86 the x87 unit is taken over only for a program with a row that computes in it (UsesX87, known when
// the program is made), for the checked passes (which read its flags), or when the caller unmasked one of its
// exceptions; reading its status costs as much as a short evaluation, and most programs never touch it.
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

    void RestoreOnLeave() { FSse.RestoreOnLeave(); }
    void UseX87() {
        if constexpr (kGuardHoldsX87) {
            if (!FX87Entered) EnterX87(TX87State::Control());
        }
    }

    static bool CallerRunsOurs() {
        if (!TSseState::IsOurs(_mm_getcsr())) return false;
        if constexpr (kGuardHoldsX87) return !TX87State::UnmasksAnException(TX87State::Control());
        return true;
    }
    static void LowerFaultFlags() { TSseState::LowerFaultFlags(); }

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

// The flags up in the units the evaluation computes in. Read directly: the C library's fenv calls cost far more
// (on 32-bit Windows each runs cpuid).
inline unsigned PendingFlagBits() {
    const unsigned sse = _mm_getcsr() & kAllFlagBits;
    if constexpr (kGuardHoldsX87) return sse | (TX87State::Status() & kAllFlagBits);
    return sse;
}

inline void ClearFaults() {
    _mm_setcsr(_mm_getcsr() & ~kAllFlagBits);
    if constexpr (kGuardHoldsX87) __asm__ volatile("fnclex" ::: "memory");
}

#elif defined(__aarch64__)

// FPSR's cumulative flags; FE_ names the same bits, but the guard reads the register itself, as on x86.
inline constexpr uint64_t kInvalidBit = 0x01u, kDivisionByZeroBit = 0x02u, kOverflowBit = 0x04u;
inline constexpr uint64_t kFaultBits = kInvalidBit | kDivisionByZeroBit | kOverflowBit;
// Invalid, division by zero, overflow, underflow, inexact, input denormal.
inline constexpr uint64_t kAllFlagBits = 0x9Fu;

// FPCR, where the unit takes its rounding, flush-to-zero, default NaN and trap enables, and FPSR, where it leaves
// its cumulative flags: the two registers that MXCSR is on x86.
class TFpState {
public:
    static uint64_t Control() {
        uint64_t fpcr;
        __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr) : : "memory");
        return fpcr;
    }
    static uint64_t Status() {
        uint64_t fpsr;
        __asm__ volatile("mrs %0, fpsr" : "=r"(fpsr) : : "memory");
        return fpsr;
    }
    static void SetControl(uint64_t fpcr) { __asm__ volatile("msr fpcr, %0" : : "r"(fpcr) : "memory"); }
    static void SetStatus(uint64_t fpsr) { __asm__ volatile("msr fpsr, %0" : : "r"(fpsr) : "memory"); }

    // Whether the unit holds our settings and no fault flag.
    static bool IsOurs(uint64_t fpcr, uint64_t fpsr) { return fpcr == kOurs && (fpsr & kFaultBits) == 0; }
    static void LowerFaultFlags() { SetStatus(Status() & ~kFaultBits); }
    // Each register read once: a caller with our settings and no fault flag up (nearly every caller) costs the two
    // reads alone, and the harmless flags an evaluation may raise are what any arithmetic of its own raises.
    void Enter() {
        FCallerControl = Control();
        FCallerStatus = Status();
        FRestore = !IsOurs(FCallerControl, FCallerStatus);
        if (FCallerControl != kOurs) SetControl(kOurs);
        // No fault flag of the caller's stays up, so that none reads as a fault of ours; the others may.
        if ((FCallerStatus & kFaultBits) != 0) SetStatus(FCallerStatus & ~kFaultBits);
    }
    // Our settings were written, or a fault flag may have gone up: the caller's registers go back whole.
    void RestoreOnLeave() { FRestore = true; }
    void Leave() const {
        if (!FRestore) return;
        if (Status() != FCallerStatus) SetStatus(FCallerStatus);
        if (FCallerControl != kOurs) SetControl(FCallerControl);
    }

private:
    // Round to nearest, no flush-to-zero, no default NaN, every trap disabled.
    static constexpr uint64_t kOurs = 0;
    uint64_t FCallerControl = kOurs;
    uint64_t FCallerStatus = 0;
    bool FRestore = false;
};

// Doubles live in the one unit; there is no x87 unit to take over.
inline constexpr bool kGuardHoldsX87 = false;

class TFloatGuard {
public:
    explicit TFloatGuard(bool = true) { FState.Enter(); }
    ~TFloatGuard() { FState.Leave(); }
    TFloatGuard(const TFloatGuard&) = delete;
    TFloatGuard& operator=(const TFloatGuard&) = delete;

    void RestoreOnLeave() { FState.RestoreOnLeave(); }
    void UseX87() {}
    static bool CallerRunsOurs() { return TFpState::IsOurs(TFpState::Control(), TFpState::Status()); }
    static void LowerFaultFlags() { TFpState::LowerFaultFlags(); }

private:
    TFpState FState;
};

// long double is a quad in software, which rounds as FPCR says: the evaluation's guard already holds it.
struct TExtendedScope {
    TExtendedScope() {}  // nothing to set, but a scope all the same: no unused variable where one is declared
};

inline uint64_t PendingFlagBits() { return TFpState::Status() & kAllFlagBits; }
inline void ClearFaults() { TFpState::SetStatus(TFpState::Status() & ~kAllFlagBits); }

#else

// Any other processor, through the C library's environment: the same rules, each call a library call. The pass
// with no guard never runs, since whether the caller runs with our settings is not known without a read.
inline constexpr bool kGuardHoldsX87 = false;
inline constexpr int kFaultExceptions = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

class TFloatGuard {
public:
    explicit TFloatGuard(bool = true) {
        std::fegetenv(&FCaller);
        std::fesetenv(FE_DFL_ENV);
    }
    // The whole environment goes back, the caller's flags as they were with it.
    ~TFloatGuard() { std::fesetenv(&FCaller); }
    TFloatGuard(const TFloatGuard&) = delete;
    TFloatGuard& operator=(const TFloatGuard&) = delete;

    void RestoreOnLeave() {}
    void UseX87() {}
    static bool CallerRunsOurs() { return false; }
    static void LowerFaultFlags() { std::feclearexcept(kFaultExceptions); }

private:
    std::fenv_t FCaller;
};

struct TExtendedScope {
    TExtendedScope() {}  // nothing to set, but a scope all the same: no unused variable where one is declared
};

inline void ClearFaults() { std::feclearexcept(FE_ALL_EXCEPT); }
inline bool FaultRaised() { return std::fetestexcept(kFaultExceptions) != 0; }
inline int RaisedFaults() { return std::fetestexcept(kFaultExceptions); }

#endif

#if defined(EXPRCALC_X86) || defined(__aarch64__)
// The fault flags of the unit's own register, as FE_ bits.
inline bool FaultRaised() { return (PendingFlagBits() & kFaultBits) != 0; }
inline int RaisedFaults() {
    const auto bits = PendingFlagBits();
    return ((bits & kInvalidBit) ? FE_INVALID : 0) | ((bits & kDivisionByZeroBit) ? FE_DIVBYZERO : 0) |
           ((bits & kOverflowBit) ? FE_OVERFLOW : 0);
}
#endif

#endif
