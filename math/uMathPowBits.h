// The bit manipulations of the power's logarithm and exponential, in an SSE register where there is one: on
// 32-bit x86 a double's bits would otherwise move to two general registers and back (four instructions and a
// carry between the halves each time).
#ifndef EXPRCALC_UMATHPOWBITS_H
#define EXPRCALC_UMATHPOWBITS_H

#include <cstdint>

#include "uMathBits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CalcMath {

// The high 32 bits of v: its sign, exponent and the top 20 bits of its mantissa.
inline uint32_t HighWordOf(double v) {
#if defined(__i386__) && defined(__SSE2__)
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_epi64(_mm_castpd_si128(_mm_set_sd(v)), 32)));
#else
    return static_cast<uint32_t>(BitsOf(v) >> 32);
#endif
}

// The double whose bits are those of v less `high` in the high word.
inline double WithHighWordLess(double v, uint32_t high) {
#if defined(__i386__) && defined(__SSE2__)
    const __m128i less = _mm_slli_epi64(_mm_cvtsi32_si128(static_cast<int>(high)), 32);
    return _mm_cvtsd_f64(_mm_castsi128_pd(_mm_sub_epi64(_mm_castpd_si128(_mm_set_sd(v)), less)));
#else
    return FromBits(BitsOf(v) - (uint64_t{high} << 32));
#endif
}

// v with its low `count` bits cleared.
inline double WithLowBitsCleared(double v, int count) {
#if defined(__SSE2__)
    const __m128i ones = _mm_set_epi32(0, 0, -1, -1);
    const __m128i keep = _mm_slli_epi64(ones, count);
    return _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(v), _mm_castsi128_pd(keep)));
#else
    return FromBits(BitsOf(v) & ~((uint64_t{1} << count) - 1));
#endif
}

// v rounded to its high 32 bits (to nearest, ties away from zero).
inline double RoundedToHighWord(double v) {
#if defined(__SSE2__)
    const __m128i half = _mm_set_epi32(0, 0, 0, static_cast<int>(0x80000000u));
    const __m128i high = _mm_set_epi32(0, 0, -1, 0);
    const __m128i bits = _mm_add_epi64(_mm_castpd_si128(_mm_set_sd(v)), half);
    return _mm_cvtsd_f64(_mm_castsi128_pd(_mm_and_si128(bits, high)));
#else
    return FromBits((BitsOf(v) + 0x80000000u) & ~uint64_t{0xFFFFFFFF});
#endif
}

// The double whose bits are `bits` plus those of v shifted left by `count` (the integer in the low bits of a
// shifted sum, moved into the exponent field without leaving the SSE register). The sum may wrap past the
// exponent's range; only bit operations may then read the result.
inline double WithBitsAdded(const uint64_t& bits, double v, int count) {
#if defined(__SSE2__)
    const __m128i added = _mm_slli_epi64(_mm_castpd_si128(_mm_set_sd(v)), count);
    const __m128i sum = _mm_add_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bits)), added);
    return _mm_cvtsd_f64(_mm_castsi128_pd(sum));
#else
    return FromBits(bits + (BitsOf(v) << count));
#endif
}

}  // namespace CalcMath

#endif
