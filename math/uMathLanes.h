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

// a where the mask is all ones, b where it is zero: bit operations, which raise no flag.
template <CLanes V>
[[gnu::always_inline]] inline V Select(TLaneWords<V> mask, V a, V b) {
    return LanesFromBits<V>((mask & BitsOf(a)) | (~mask & BitsOf(b)));
}

template <class W>
[[gnu::always_inline]] inline bool AnyLane(W mask) {
    int64_t any = 0;
    for (size_t l = 0; l < sizeof(W) / 8; ++l) any |= mask[l];
    return any != 0;
}

// -v, |v|: the sign bit flipped or cleared, as the scalar operations do.
template <CLanes V> [[gnu::always_inline]] inline V Negated(V v) { return LanesFromBits<V>(BitsOf(v) ^ INT64_MIN); }
template <CLanes V> [[gnu::always_inline]] inline V Magnitude(V v) { return LanesFromBits<V>(BitsOf(v) & INT64_MAX); }

// The high 32 bits of each lane, as a non-negative word.
template <CLanes V> [[gnu::always_inline]] inline TLaneWords<V> HighWordOf(V v) { return (BitsOf(v) >> 32) & 0xFFFFFFFF; }

// v with its low `count` bits cleared.
template <CLanes V> [[gnu::always_inline]] inline V WithLowBitsCleared(V v, int count) {
    return LanesFromBits<V>(BitsOf(v) & (int64_t{-1} << count));
}

// The biased exponent of each lane.
template <CLanes V> [[gnu::always_inline]] inline TLaneWords<V> ExponentsOf(V v) { return (BitsOf(v) >> 52) & 0x7FF; }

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

// read(index) in each lane: a table's entries, one load a lane.
template <CLanes V, class TRead>
[[gnu::always_inline]] inline V Gather(TLaneWords<V> index, TRead read) {
    V v;
    for (int l = 0; l < kLaneCount<V>; ++l) v[l] = read(index[l]);
    return v;
}
template <CLanes V, class TRead>
[[gnu::always_inline]] inline TLaneWords<V> GatherWords(TLaneWords<V> index, TRead read) {
    TLaneWords<V> v;
    for (int l = 0; l < kLaneCount<V>; ++l) v[l] = static_cast<int64_t>(read(index[l]));
    return v;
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

}  // namespace CalcMath

#endif
