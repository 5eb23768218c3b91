// What mathcheck and sweep share: a reproducible stream of random doubles, the same on every platform.
#ifndef EXPRCALC_UMATHSAMPLE_H
#define EXPRCALC_UMATHSAMPLE_H

#include <bit>
#include <cmath>
#include <cstdint>

// splitmix64.
inline uint64_t Next(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline double Uniform(uint64_t& s, double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(Next(s) >> 11) * 0x1p-53);
}

// A double whose binary exponent is uniform in [minExp, maxExp], with a random mantissa and sign.
inline double Scattered(uint64_t& s, int minExp, int maxExp) {
    const double m = 1.0 + static_cast<double>(Next(s) >> 12) * 0x1p-52;
    const int e = minExp + static_cast<int>(Next(s) % static_cast<uint64_t>(maxExp - minExp + 1));
    const double v = std::ldexp(m, e);
    return Next(s) & 1 ? -v : v;
}

// A finite double with uniformly random bits, so uniform in the exponent.
inline double AnyFinite(uint64_t& s) {
    for (;;) {
        const double v = std::bit_cast<double>(Next(s));
        if (std::isfinite(v)) return v;
    }
}

#endif
