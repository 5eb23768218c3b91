// Floating-point rules of the engine: the tolerance and the caller's FP state kept apart from ours.
#ifndef EXPRCALC_UCALCULATORFLOAT_H
#define EXPRCALC_UCALCULATORFLOAT_H

#include <cfenv>
#include <cmath>
#include <limits>

// The engine's one notion of zero and of equality, held at extended precision.
inline constexpr long double kTolerance = 1e-10L;

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// |v| <= 1e-10 at extended precision; false for NaN.
inline bool IsZero(double v) { return std::islessequal(std::fabs(static_cast<long double>(v)), kTolerance); }

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#include <cstdint>
#include <xmmintrin.h>
#endif

// Runs the library with every FP exception masked, round-to-nearest and the x87 unit at 64-bit precision (the
// tolerance is a long double), whatever the caller set, and gives the caller back its own state, flags included,
// on the way out. It wraps every evaluation, so on x86 it reads the control registers and writes one only where
// it differs from ours, instead of swapping whole environments.
class TFloatGuard {
public:
    TFloatGuard() { Enter(); }
    ~TFloatGuard() { Leave(); }
    TFloatGuard(const TFloatGuard&) = delete;
    TFloatGuard& operator=(const TFloatGuard&) = delete;

private:
#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
    // MXCSR: the six exceptions masked, round-to-nearest, no flush-to-zero, no denormals-are-zero.
    static constexpr unsigned kMxcsr = 0x1F80;
    static constexpr unsigned kMxcsrFlags = 0x003F;
    // x87 control word: the six exceptions masked, 64-bit precision, round-to-nearest.
    static constexpr uint16_t kX87Control = 0x037F;
    static constexpr uint16_t kX87Flags = 0x003F;

    // The layout that fnstenv stores and fldenv loads.
    struct TX87Environment {
        uint16_t Control, ControlHigh;
        uint16_t Status, StatusHigh;
        uint32_t Rest[5];
    };

    void Enter() {
        // No SSE flag of the caller's stays up, so none reads as a fault of ours. The caller's x87 flags may: the
        // checks that read the x87 unit clear it first, and clearing it here would cost every such caller an
        // fldenv on the way out.
        FCallerMxcsr = _mm_getcsr();
        if (FCallerMxcsr != kMxcsr) _mm_setcsr(kMxcsr);
        FCallerX87Control = X87Control();
        FCallerX87Flags = X87Status() & kX87Flags;
        if (FCallerX87Control != kX87Control) SetX87Control(kX87Control);
    }

    void Leave() const {
        // The flags go back before the control word: a flag of ours under an exception that the caller unmasked
        // would trap in the caller's next x87 instruction.
        RestoreX87Flags();
        if (X87Control() != FCallerX87Control) SetX87Control(FCallerX87Control);
        // Writing MXCSR back costs less than reading it to compare.
        _mm_setcsr(FCallerMxcsr);
    }

    void RestoreX87Flags() const {
        if ((X87Status() & kX87Flags) == FCallerX87Flags) return;
        if (FCallerX87Flags == 0) {
            ClearX87Flags();
            return;
        }
        // Only a whole environment can set x87 flags; callers seldom leave any up, so this path is rare.
        TX87Environment environment;
        __asm__ volatile("fnstenv %0" : "=m"(environment));
        environment.Status = static_cast<uint16_t>((environment.Status & ~kX87Flags) | FCallerX87Flags);
        __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
    }

    static uint16_t X87Control() {
        uint16_t control;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        return control;
    }
    static void SetX87Control(uint16_t control) { __asm__ volatile("fldcw %0" : : "m"(control) : "memory"); }
    static void ClearX87Flags() { __asm__ volatile("fnclex" ::: "memory"); }
    static uint16_t X87Status() {
        uint16_t status;
        __asm__ volatile("fnstsw %0" : "=m"(status));
        return status;
    }

    unsigned FCallerMxcsr;
    uint16_t FCallerX87Control;
    uint16_t FCallerX87Flags;
#else
    void Enter() {
        std::fegetenv(&FCallerState);
        std::fesetenv(FE_DFL_ENV);
    }
    void Leave() { std::fesetenv(&FCallerState); }

    std::fenv_t FCallerState;
#endif
};

#endif
