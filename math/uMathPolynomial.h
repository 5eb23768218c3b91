// Polynomial evaluation for the math routines' kernels.
#ifndef EXPRCALC_UMATHPOLYNOMIAL_H
#define EXPRCALC_UMATHPOLYNOMIAL_H

#include <bit>
#include <cstddef>
#include <type_traits>

namespace CalcMath {

// Each for a double or for lanes of doubles (uMathLanes.h), the same operations in the same order.

// Horner's scheme, highest coefficient last.
template <class T, size_t N>
inline T Polynomial(T z, const double (&c)[N]) {
    T sum = T{} + c[N - 1];  // a constant: for lanes, each lane holds it
    for (size_t i = N - 1; i-- > 0;) sum = c[i] + z * sum;
    return sum;
}

// The same as the sum of the even and the odd half, each by Horner's scheme in z^2: half the chain of dependent
// operations, for the long Taylor tails.
template <class T, size_t N>
inline T PolynomialByHalves(T z, const double (&c)[N]) {
    static_assert(N >= 2);
    constexpr size_t kLastEven = (N - 1) / 2 * 2;
    constexpr size_t kLastOdd = (N - 2) / 2 * 2 + 1;
    const T z2 = z * z;
    T even = T{} + c[kLastEven];
    T odd = T{} + c[kLastOdd];
    for (size_t i = kLastEven; i >= 2; i -= 2) even = c[i - 2] + z2 * even;
    for (size_t i = kLastOdd; i >= 3; i -= 2) odd = c[i - 2] + z2 * odd;
    return even + z * odd;
}

// The same for any number of coefficients by Estrin's scheme: the lower half (a power of two of the coefficients)
// plus z^half times the upper half, each split again, so that the chain of dependent operations grows with the
// logarithm of the degree. powers[k] holds z^(2^k).
template <size_t First, size_t Count, class T, class C, size_t N>
inline T EstrinPart(const C (&c)[N], const T* powers) {
    if constexpr (Count == 1) {
        if constexpr (std::is_same_v<C, T>) return c[First];  // coefficients that differ lane by lane
        else return T{} + c[First];
    } else {
        constexpr size_t kLevel = std::bit_width(Count - 1) - 1;  // the lower half has 2^kLevel coefficients
        constexpr size_t kHalf = size_t{1} << kLevel;
        return EstrinPart<First, kHalf>(c, powers) + powers[kLevel] * EstrinPart<First + kHalf, Count - kHalf>(c, powers);
    }
}

template <class T, class C, size_t N>
inline T PolynomialByEstrin(T z, const C (&c)[N]) {
    constexpr size_t kLevels = std::bit_width(N - 1);
    T powers[kLevels > 0 ? kLevels : 1] = {z};
    for (size_t k = 1; k < kLevels; ++k) powers[k] = powers[k - 1] * powers[k - 1];
    return EstrinPart<0, N>(c, powers);
}

}  // namespace CalcMath

#endif
