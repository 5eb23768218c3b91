// Several doubles in one vector register, for the routines' forms over many arguments (uMathVector.h). The lane
// count comes from the type: the same source makes the SSE2, AVX2 and AVX-512 forms, each built with its own
// instruction set (uMathLanesOfWidth.inc). Arithmetic on lanes is IEEE arithmetic on each, rounded as written (the
// math library is built without contraction), so that a form that makes the scalar routine's operations in its
// order gives its bits lane by lane. The helpers overload the scalar ones of uMathBits.h and uMathPowBits.h, so
// that a kernel written once for T serves a double and lanes alike.
#ifndef EXPRCALC_UMATHLANES_H
#define EXPRCALC_UMATHLANES_H

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace CalcMath {

template <size_t Bytes>
struct TLaneTypes {
    typedef double D __attribute__((vector_size(Bytes)));
    typedef int64_t I __attribute__((vector_size(Bytes)));
};

// N doubles, and N 64-bit words of the same width for their bits and masks.
template <int N> using TLanes = typename TLaneTypes<8 * N>::D;
template <class V> using TLaneWords = typename TLaneTypes<sizeof(V)>::I;
template <class V> inline constexpr int kLaneCount = static_cast<int>(sizeof(V) / 8);

template <class V>
concept CLanes = requires(V v) {
    { v[0] } -> std::convertible_to<double>;
} && sizeof(V) >= 16 && std::same_as<V, TLanes<kLaneCount<V>>>;

template <CLanes V>
[[gnu::always_inline]] inline V LoadLanes(const double* p) {
    V v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

template <CLanes V>
[[gnu::always_inline]] inline void StoreLanes(double* p, V v) {
    __builtin_memcpy(p, &v, sizeof v);
}

template <CLanes V> [[gnu::always_inline]] inline TLaneWords<V> BitsOf(V v) { return std::bit_cast<TLaneWords<V>>(v); }
template <CLanes V> [[gnu::always_inline]] inline V LanesFromBits(TLaneWords<V> v) { return std::bit_cast<V>(v); }

// a + b and a - b of words modulo 2^64, as the scalar routines' unsigned arithmetic on a double's bits: signed
// lanes must not overflow.
template <class W>
[[gnu::always_inline]] inline W WrappingAdd(W a, W b) {
    typedef uint64_t TUnsigned __attribute__((vector_size(sizeof(W))));
    return W(TUnsigned(a) + TUnsigned(b));
}
template <class W>
[[gnu::always_inline]] inline W WrappingSub(W a, W b) {
    typedef uint64_t TUnsigned __attribute__((vector_size(sizeof(W))));
    return W(TUnsigned(a) - TUnsigned(b));
}

// The words shifted right, zeros shifted in: one instruction, where a signed word's shift takes several before
// AVX-512.
template <class W>
[[gnu::always_inline]] inline W LogicalShiftRight(W a, int count) {
    typedef uint64_t TUnsigned __attribute__((vector_size(sizeof(W))));
    return W(TUnsigned(a) >> count);
}

// a where the mask is all ones, b where it is zero: bit operations, which raise no flag.
template <CLanes V>
[[gnu::always_inline]] inline V Select(TLaneWords<V> mask, V a, V b) {
    return mask != 0 ? a : b;
}

// a where the mask is all ones, b where it is zero, for words.
template <class W>
[[gnu::always_inline]] inline W SelectBits(W mask, W a, W b) {
    return mask != 0 ? a : b;
}

// Whether any lane's mask is set: the sign bits gathered into one word where the instruction set has it.
template <class W>
[[gnu::always_inline]] inline bool AnyLane(W mask) {
#if defined(__AVX512F__)
    if constexpr (sizeof(W) == 64) return _mm512_test_epi64_mask(__m512i(mask), __m512i(mask)) != 0;
#endif
#if defined(__AVX__)
    if constexpr (sizeof(W) == 32) return _mm256_movemask_pd(__m256d(mask)) != 0;
#endif
#if defined(__SSE2__)
    if constexpr (sizeof(W) == 16) return _mm_movemask_pd(__m128d(mask)) != 0;
#endif
    int64_t any = 0;
    for (size_t l = 0; l < sizeof(W) / 8; ++l) any |= mask[l];
    return any != 0;
}

// -v, |v|: the sign bit flipped or cleared, as the scalar operations do.
template <CLanes V> [[gnu::always_inline]] inline V Negated(V v) { return LanesFromBits<V>(BitsOf(v) ^ INT64_MIN); }
template <CLanes V> [[gnu::always_inline]] inline V Magnitude(V v) { return LanesFromBits<V>(BitsOf(v) & INT64_MAX); }

// The high 32 bits of each lane, as a non-negative word.
template <CLanes V> [[gnu::always_inline]] inline TLaneWords<V> HighWordOf(V v) {
    return LogicalShiftRight(BitsOf(v), 32);
}

// v with its low `count` bits cleared.
template <CLanes V> [[gnu::always_inline]] inline V WithLowBitsCleared(V v, int count) {
    return LanesFromBits<V>(BitsOf(v) & (int64_t{-1} << count));
}

// The biased exponent of each lane.
template <CLanes V> [[gnu::always_inline]] inline TLaneWords<V> ExponentsOf(V v) {
    return LogicalShiftRight(BitsOf(v), 52) & 0x7FF;
}

// The correctly rounded square root of each lane: the one instruction, as the scalar routines take it.
template <CLanes V>
[[gnu::always_inline]] inline V SquareRootOf(V v) {
#if defined(__AVX512F__)
    // The masked form, from the argument itself: the plain one starts from an uninitialized vector.
    if constexpr (sizeof(V) == 64) return V(_mm512_mask_sqrt_pd(__m512d(v), 0xFF, __m512d(v)));
#endif
#if defined(__AVX__)
    if constexpr (sizeof(V) == 32) return V(_mm256_sqrt_pd(__m256d(v)));
#endif
#if defined(__SSE2__)
    if constexpr (sizeof(V) == 16) return V(_mm_sqrt_pd(__m128d(v)));
#endif
    V root;
    for (int l = 0; l < kLaneCount<V>; ++l) root[l] = __builtin_sqrt(v[l]);
    return root;
}

// 2^e for lanes of e in the normal range.
template <CLanes V> [[gnu::always_inline]] inline V TwoTo(TLaneWords<V> e) {
    return LanesFromBits<V>((e + 1023) << 52);
}

// v with the sign of `sign`.
template <CLanes V> [[gnu::always_inline]] inline V WithSignOf(V v, V sign) {
    return LanesFromBits<V>((BitsOf(v) & INT64_MAX) | (BitsOf(sign) & INT64_MIN));
}

// The integer value of lanes of small integers (|v| < 2^31) from the low bits of the shifted sum, as the scalar
// routines read it; and back: both exact, without the conversions that a 32-bit x86 makes with x87 instructions.
inline constexpr double kIntegerShifter = 0x1.8p52;
template <CLanes V> [[gnu::always_inline]] inline TLaneWords<V> IntegersOf(V integral) {
    return ((BitsOf(integral + kIntegerShifter) & 0xFFFFFFFF) ^ 0x80000000) - 0x80000000;
}
template <CLanes V> [[gnu::always_inline]] inline V DoublesOf(TLaneWords<V> small) {
    const TLaneWords<V> offset = (small & 0xFFFFFFFF) ^ 0x80000000;  // 2^31 + small, below the last bit of 2^52
    return LanesFromBits<V>(offset | 0x4330000000000000) - (0x1p52 + 0x1p31);
}

// base[stride index] in each lane, a table's field: one load a lane (measured, the gather instructions took longer
// on AVX2 and AVX-512 alike).
template <CLanes V, class TField>
[[gnu::always_inline]] inline auto GatherField(const TField* base, int64_t stride, TLaneWords<V> index) {
    using TResult = std::conditional_t<std::is_floating_point_v<TField>, V, TLaneWords<V>>;
    TResult v;
    for (int l = 0; l < kLaneCount<V>; ++l) v[l] = static_cast<decltype(v[0] + 0)>(base[index[l] * stride]);
    return v;
}

// Whether the forms take their range tests and the inverse sine's and cosine's table offsets from the
// arguments' 64-bit bits in general registers (measured, moving the lanes' own out of the vector registers took a
// large share of the vector unit): not on 32-bit x86, where a 64-bit word takes two of its few registers (the
// DLL's inverse cosine took 4.4 ns an argument so, against 3.2 before). The logarithm's and the power's offsets
// need only the high words, which 32-bit code reads on their own (HighWordAt).
inline constexpr bool kOffsetsInGeneralRegisters = sizeof(void*) == 8;

// The two or four fields from base[stride index] on in each lane: with AVX, one load a lane and a transposition.
template <CLanes V, int K>
struct TFields {
    V f[K];
};

#if defined(__AVX__)
// The first four lanes' fields, from one load each.
[[gnu::always_inline]] inline TFields<TLanes<4>, 4> FourFieldsOfFour(const double* base, int64_t stride,
                                                                    const int64_t* index) {
    const __m256d r0 = _mm256_loadu_pd(base + index[0] * stride), r1 = _mm256_loadu_pd(base + index[1] * stride);
    const __m256d r2 = _mm256_loadu_pd(base + index[2] * stride), r3 = _mm256_loadu_pd(base + index[3] * stride);
    const __m256d t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);
    const __m256d t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
    using V = TLanes<4>;
    return {{V(_mm256_permute2f128_pd(t0, t2, 0x20)), V(_mm256_permute2f128_pd(t1, t3, 0x20)),
             V(_mm256_permute2f128_pd(t0, t2, 0x31)), V(_mm256_permute2f128_pd(t1, t3, 0x31))}};
}
// One field of the first four lanes: two halves of two loads each, where a chain of inserts into one register
// would wait on each other.
[[gnu::always_inline]] inline TLanes<4> FieldOfFour(const double* base, const int64_t* at) {
    const __m128d low = _mm_loadh_pd(_mm_load_sd(base + at[0]), base + at[1]);
    const __m128d high = _mm_loadh_pd(_mm_load_sd(base + at[2]), base + at[3]);
    return TLanes<4>(_mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1));
}
[[gnu::always_inline]] inline TFields<TLanes<4>, 2> TwoFieldsOfFour(const double* base, int64_t stride,
                                                                   const int64_t* index) {
    const __m256d u = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(base + index[0] * stride)),
                                           _mm_loadu_pd(base + index[2] * stride), 1);
    const __m256d v = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(base + index[1] * stride)),
                                           _mm_loadu_pd(base + index[3] * stride), 1);
    return {{TLanes<4>(_mm256_unpacklo_pd(u, v)), TLanes<4>(_mm256_unpackhi_pd(u, v))}};
}
#endif

#if defined(__AVX512F__)
// The four fields of eight lanes from one load each: two lanes' entries a register, pairs of fields interleaved,
// then each field's quarters from two registers by one permutation (half the shuffles of two transpositions of
// four lanes and their joining).
[[gnu::always_inline]] inline TFields<TLanes<8>, 4> FourFieldsOfEight(const double* base, const int64_t* at) {
    using V = TLanes<8>;
    const auto pair = [&](int l) {
        const TLanes<4> low = LoadLanes<TLanes<4>>(base + at[l]), high = LoadLanes<TLanes<4>>(base + at[l + 4]);
        return V(__builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7));
    };
    const V z0 = pair(0), z1 = pair(1), z2 = pair(2), z3 = pair(3);
    const V even01 = __builtin_shufflevector(z0, z1, 0, 8, 2, 10, 4, 12, 6, 14);
    const V odd01 = __builtin_shufflevector(z0, z1, 1, 9, 3, 11, 5, 13, 7, 15);
    const V even23 = __builtin_shufflevector(z2, z3, 0, 8, 2, 10, 4, 12, 6, 14);
    const V odd23 = __builtin_shufflevector(z2, z3, 1, 9, 3, 11, 5, 13, 7, 15);
    return {{__builtin_shufflevector(even01, even23, 0, 1, 8, 9, 4, 5, 12, 13),
             __builtin_shufflevector(odd01, odd23, 0, 1, 8, 9, 4, 5, 12, 13),
             __builtin_shufflevector(even01, even23, 2, 3, 10, 11, 6, 7, 14, 15),
             __builtin_shufflevector(odd01, odd23, 2, 3, 10, 11, 6, 7, 14, 15)}};
}
#endif

// The same from the offsets base[at[l]] on, at[l] in doubles, where the offsets are in general registers already.
template <CLanes V, int K>
[[gnu::always_inline]] inline TFields<V, K> GatherFieldsAt(const double* base, const int64_t* at) {
    static_assert(K == 2 || K == 4);
    TFields<V, K> fields;
#if defined(__AVX512F__)
    if constexpr (sizeof(V) == 64 && K == 4) return FourFieldsOfEight(base, at);
#endif
#if defined(__AVX__)
    if constexpr (sizeof(V) == 32 || sizeof(V) == 64) {
        for (int half = 0; half < kLaneCount<V> / 4; ++half) {
            const auto quarter = [&] {
                if constexpr (K == 4) return FourFieldsOfFour(base, 1, at + 4 * half);
                else return TwoFieldsOfFour(base, 1, at + 4 * half);
            }();
            for (int k = 0; k < K; ++k)
                for (int l = 0; l < 4; ++l) fields.f[k][4 * half + l] = quarter.f[k][l];
        }
        return fields;
    }
#endif
    for (int k = 0; k < K; ++k)
        for (int l = 0; l < kLaneCount<V>; ++l) fields.f[k][l] = base[at[l] + k];
    return fields;
}


// The one field base[at[l]] of each lane.
template <CLanes V>
[[gnu::always_inline]] inline V GatherFieldAt(const double* base, const int64_t* at) {
    V field;
#if defined(__AVX__)
    if constexpr (sizeof(V) == 32 || sizeof(V) == 64) {
        for (int quarter = 0; quarter < kLaneCount<V> / 4; ++quarter) {
            const TLanes<4> lanes = FieldOfFour(base, at + 4 * quarter);
            for (int l = 0; l < 4; ++l) field[4 * quarter + l] = lanes[l];
        }
        return field;
    }
#endif
    for (int l = 0; l < kLaneCount<V>; ++l) field[l] = base[at[l]];
    return field;
}

template <CLanes V, int K>
[[gnu::always_inline]] inline TFields<V, K> GatherFields(const double* base, int64_t stride, TLaneWords<V> index) {
    static_assert(K == 2 || K == 4);
#if defined(__AVX__)
    if constexpr (sizeof(V) == 32 || sizeof(V) == 64) {
        int64_t at[kLaneCount<V>];
        for (int l = 0; l < kLaneCount<V>; ++l) at[l] = index[l] * stride;
        return GatherFieldsAt<V, K>(base, at);
    }
#endif
    TFields<V, K> fields;
    for (int k = 0; k < K; ++k) fields.f[k] = GatherField<V>(base + k, stride, index);
    return fields;
}

// The field `member` of table[index] in each lane.
template <CLanes V, class TEntry, class TField>
[[gnu::always_inline]] inline auto Gather(const TEntry* table, TField TEntry::*member, TLaneWords<V> index) {
    static_assert(sizeof(TEntry) % 8 == 0 && sizeof(TField) == 8);
    return GatherField<V>(&(table->*member), static_cast<int64_t>(sizeof(TEntry) / 8), index);
}

// v rounded to its high 32 bits (to nearest, ties away from zero), as uMathPowBits.h's.
template <CLanes V> [[gnu::always_inline]] inline V RoundedToHighWord(V v) {
    return LanesFromBits<V>((BitsOf(v) + 0x80000000) & ~int64_t{0xFFFFFFFF});
}

// Lanes of a < b, the words read as unsigned.
template <class W>
[[gnu::always_inline]] inline W UnsignedLess(W a, W b) {
    return (a ^ INT64_MIN) < (b ^ INT64_MIN);
}

// A form's range, low <= bits & mask < low + span with the words read unsigned: the sign bit masked for a range
// of magnitudes, kept for one of positive values. One comparison of the bits, which raises no flag (a NaN
// compared would raise invalid): for an argument in general registers, or for lanes.
struct TBitsRange {
    uint64_t mask, low, span;

    [[gnu::always_inline]] bool Excludes(uint64_t bits) const { return (bits & mask) - low >= span; }
    template <CLanes V>
    [[gnu::always_inline]] TLaneWords<V> Includes(V x) const {
        using W = TLaneWords<V>;
        return UnsignedLess(WrappingSub(BitsOf(x) & static_cast<int64_t>(mask), W{} + static_cast<int64_t>(low)),
                            W{} + static_cast<int64_t>(span));
    }
};
// low <= |x| < below.
consteval TBitsRange MagnitudeRange(double low, double below) {
    const uint64_t from = std::bit_cast<uint64_t>(low);
    return {~(uint64_t{1} << 63), from, std::bit_cast<uint64_t>(below) - from};
}
// low <= x < below for a positive low: every negative x falls outside.
consteval TBitsRange PositiveRange(double low, double below) {
    const uint64_t from = std::bit_cast<uint64_t>(low);
    return {~uint64_t{0}, from, std::bit_cast<uint64_t>(below) - from};
}

}  // namespace CalcMath

#endif
