// The representation of a double, and the IEEE faults raised by arithmetic, for the math routines' own use.
#ifndef EXPRCALC_UMATHBITS_H
#define EXPRCALC_UMATHBITS_H

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__i386__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

// Double-length products and sums rely on every operation being rounded once to double: no extended precision
// (SSE2 arithmetic on 32-bit x86) and no multiply-add fused by the compiler (-ffp-contract=off, set by the build).
static_assert(FLT_EVAL_METHOD == 0, "build with SSE2 arithmetic (-msse2 -mfpmath=sse on 32-bit x86)");

namespace CalcMath {

inline constexpr uint64_t kMantissaMask = (uint64_t{1} << 52) - 1;
inline constexpr uint64_t kSignBit = uint64_t{1} << 63;
inline constexpr int kExponentBias = 1023;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

#if defined(__i386__) && defined(__SSE2__)
// On 32-bit x86 a double's bits move between an SSE register and two general ones through SSE instructions, not
// through memory: a double loaded from two 32-bit stores stalls the load for a dozen cycles.
inline uint64_t BitsOf(double v) {
    const __m128i bits = _mm_castpd_si128(_mm_set_sd(v));
    const auto low = static_cast<uint32_t>(_mm_cvtsi128_si32(bits));
    const auto high = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_epi64(bits, 32)));
    return (uint64_t{high} << 32) | low;
}
inline double FromBits(uint64_t bits) {
    const __m128i low = _mm_cvtsi32_si128(static_cast<int>(static_cast<uint32_t>(bits)));
    const __m128i high = _mm_cvtsi32_si128(static_cast<int>(static_cast<uint32_t>(bits >> 32)));
    return _mm_cvtsd_f64(_mm_castsi128_pd(_mm_unpacklo_epi32(low, high)));
}
#else
inline uint64_t BitsOf(double v) { return std::bit_cast<uint64_t>(v); }
inline double FromBits(uint64_t bits) { return std::bit_cast<double>(bits); }
#endif

// The high word of the double at p (sign, exponent, the fraction's top 20 bits). 32-bit code reads it from memory
// by itself, one 32-bit load, where it would otherwise take the whole double into an SSE register and out again.
inline uint32_t HighWordAt(const double* p) {
#if UINTPTR_MAX > 0xFFFFFFFFu
    return static_cast<uint32_t>(BitsOf(*p) >> 32);
#else
    static_assert(std::endian::native == std::endian::little);
    uint32_t high;
    __builtin_memcpy(&high, reinterpret_cast<const unsigned char*>(p) + 4, sizeof high);
    return high;
#endif
}

inline int BiasedExponentOf(double v) { return static_cast<int>((BitsOf(v) >> 52) & 0x7FF); }

// |v| and the sign of `sign` on v: the compiler's bit operations in SSE registers, never a C library call (the
// 32-bit Windows headers make fabs an x87 instruction: a round trip through memory, and no loop of it vectorizes).
inline double Magnitude(double v) { return __builtin_fabs(v); }
inline double WithSignOf(double v, double sign) { return __builtin_copysign(v, sign); }
// The sign, the exponent and the fraction's first four bits, taken in the SSE register where the value is (the
// intrinsic would first clear the register's upper half, an instruction more; 32-bit code would copy a value
// passed on the stack to a slot of its own before reading a part of it).
inline uint32_t TopBits(double value) {
#if defined(__GNUC__) && defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
    uint32_t top;
    __asm__("pextrw $3, %1, %0" : "=r"(top) : "x"(value));
    return top;
#else
    return static_cast<uint32_t>(BitsOf(value) >> 48);
#endif
}

// The exponent's bits in place among the top 16 (sign and fraction cleared): biased exponent e gives e << 4.
inline uint32_t ExponentBits(double value) { return TopBits(value) & 0x7FF0; }
// Whether the exponent's bits lie from first to last (ExponentBits' form): one unsigned comparison.
inline bool ExponentBitsWithin(double value, uint32_t first, uint32_t last) {
    return ExponentBits(value) - first <= last - first;
}

// A NaN or an infinity: the exponent's bits all set. One test of the top bits, no comparison of doubles (which
// 32-bit code would make of a magnitude built in memory).
inline bool HasSpecialExponent(double value) { return ExponentBits(value) == 0x7FF0; }

inline bool IsNegative(double v) { return (BitsOf(v) & kSignBit) != 0; }
// Tested quietly: an ordered comparison with NaN would raise invalid.
inline bool IsNaN(double v) { return v != v; }
inline constexpr uint64_t kInfinityBits = 0x7FF0000000000000;
inline bool IsFinite(double v) { return (BitsOf(v) & ~kSignBit) < kInfinityBits; }
inline bool IsInfinite(double v) { return (BitsOf(v) & ~kSignBit) == kInfinityBits; }
inline constexpr uint64_t kQuietBit = uint64_t{1} << 51;
// A NaN whose quiet bit is clear: arithmetic on it raises invalid, as C's functions do where they answer a NaN
// operand with a number.
inline bool IsSignalingNaN(double v) {
    const uint64_t magnitude = BitsOf(v) & ~kSignBit;
    return magnitude > kInfinityBits && (magnitude & kQuietBit) == 0;
}

// A NaN's or an infinity's bits: a signalling NaN's quiet bit set, the rest as they are. Out of line, in
// uMathBits.cpp, so that the rare case stays out of its callers and no file built for wider lanes has a copy of its
// own that could stand in for every caller's; on the bits, which 32-bit code passes without the x87 unit.
uint64_t QuietedSpecialBits(uint64_t bits);
inline double QuietedSpecial(double value) { return FromBits(QuietedSpecialBits(BitsOf(value))); }

// A signalling NaN would make arithmetic fault instead of giving NaN; keep its sign and payload but quiet it.
// Done on the bits alone, so that it raises nothing in any FP state, where even a comparison could trap.
inline double Quieted(double value) {
    if (!HasSpecialExponent(value)) [[likely]] return value;
    return QuietedSpecial(value);
}

// Quieted's bits without a branch or a comparison, so that a loop over many values stays vectorized wherever
// the vector unit has 64-bit sums and shifts (SSE2 has no 64-bit comparison): the magnitude's bits lie above an
// infinity's (a NaN) exactly when subtracting them from an infinity's borrows into the sign, and that sign bit
// shifted down is the quiet bit. On the bits as the compiler sees them, not BitsOf's SSE moves, which a loop
// cannot vectorize.
inline double QuietedInLanes(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const uint64_t nanSign = (kInfinityBits - (bits & ~kSignBit)) & kSignBit;
    static_assert((kSignBit >> 12) == kQuietBit);
    return std::bit_cast<double>(bits | (nanSign >> 12));
}

// 2^e, for e in the normal range.
inline double TwoTo(int e) { return FromBits(static_cast<uint64_t>(e + kExponentBias) << 52); }

// The nearest integer (ties to even) of |v| < 2^51, by letting the addition round it away.
inline double NearestInteger(double v) {
    constexpr double kShifter = 0x1.8p52;
    return (v + kShifter) - kShifter;
}

// The same nearest integer as an int, for |v| < 2^31: read from the low bits of the shifted sum, since a 32-bit
// x86 converts a double to a wide integer only with x87 instructions.
inline int NearestInt(double v) {
    constexpr double kShifter = 0x1.8p52;
    return static_cast<int32_t>(static_cast<uint32_t>(BitsOf(v + kShifter)));
}

// Below this the x^3 term of an odd function no longer reaches the last bit: sin x, tan x, atan x, sinh x, tanh x
// and their inverses round to x, cos x and cosh x to 1.
inline constexpr double kCubeNegligible = 0x1p-27;

// The NaN of an invalid operation on every platform: x86's default NaN, whose sign is set (ARM's default NaN has
// it clear), so that a routine's result has the same bits everywhere.
inline constexpr uint64_t kInvalidNaNBits = 0xFFF8000000000000;

// Faults, raised at run time by arithmetic. Operands and result are volatile, so the compiler can neither fold
// the operation nor drop it where only the flag is wanted. This is also how the engine's own checks raise theirs.
inline double InvalidOperation() {
    volatile double zero = 0.0;
    volatile double result = zero / zero;
    static_cast<void>(result);
    return FromBits(kInvalidNaNBits);
}

// A routine's answer to an argument that is not finite where it has none: a NaN quieted (x - x, which every
// processor gives alike), invalid for an infinity.
inline double InvalidUnlessNaN(double x) { return IsNaN(x) ? x - x : InvalidOperation(); }

inline double DivisionByZero(double sign) {
    volatile double zero = 0.0;
    volatile double result = sign / zero;
    return result;
}

inline double Overflow() {
    volatile double huge = 0x1p1023;
    volatile double result = huge * huge;
    return result;
}

inline double Underflow() {
    volatile double tiny = 0x1p-1022;
    volatile double result = tiny * tiny;
    return result;
}

// The NaN that a routine of two operands gives when one at least is a NaN: the first operand's if it is one, else
// the second's, quieted, sign and payload kept. A sum of two NaNs gives whichever the processor's rule and the
// compiler's order of the operands pick, which differ between platforms. Invalid when either is signaling, as the
// sum would raise it.
inline double NaNOfOperands(double first, double second) {
    if (IsSignalingNaN(first) || IsSignalingNaN(second)) InvalidOperation();
    return FromBits(BitsOf(IsNaN(first) ? first : second) | kQuietBit);
}

// x 2^n for any x and n, rounded once, with the overflow or underflow flag raised in SSE arithmetic by the one
// multiplication that leaves the double range (the C library's ldexp raises them in the x87 unit on 32-bit
// Windows). Large exponents are taken in steps that cannot round; a result below the normal range is reached from
// 2^53 above it, so that only the last multiplication rounds.
inline double Ldexp(double x, int32_t n) {
    constexpr int kMaxExponent = 1023, kMinExponent = -1022;
    constexpr int kDownStep = kMinExponent + 53;  // 2^kDownStep: to 2^53 above the subnormal range
    if (n > kMaxExponent) {
        x *= 0x1p1023;
        n -= kMaxExponent;
        if (n > kMaxExponent) {
            x *= 0x1p1023;
            n -= kMaxExponent;
            if (n > kMaxExponent) n = kMaxExponent;
        }
    } else if (n < kMinExponent) {
        x *= 0x1p-969;
        n -= kDownStep;
        if (n < kMinExponent) {
            x *= 0x1p-969;
            n -= kDownStep;
            if (n < kMinExponent) n = kMinExponent;
        }
    }
    return x * TwoTo(n);
}

}  // namespace CalcMath

#endif
