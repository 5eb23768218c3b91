#!/usr/bin/env python3
"""Derives the constants of math/: the bits of 2/pi, the split forms of pi/2, pi/4 and ln 2,
the table of the logarithm, and the minimax polynomials of the kernels (Remez exchange on the weighted error, in 80-digit arithmetic).

Prints C++ literals (hex floats) ready to paste, with the weighted error each polynomial reaches once its
coefficients are rounded to double. Needs mpmath.
"""
import struct

import mpmath as mp

mp.mp.dps = 80


def hexfloat(v):
    return float.hex(float(v)) if v != 0 else "0.0"


def split(v, bits):
    """The leading `bits` significant bits of v, as a double, and the rest."""
    e = mp.floor(mp.log(abs(v), 2))
    scale = mp.mpf(2) ** (bits - 1 - e)
    head = mp.floor(v * scale) / scale
    return head, v - head


def remez(f, weight, a, b, degree, iterations=30, grid=1500):
    """Coefficients c[0..degree] of the polynomial p(z) minimising max |weight(z) * (f(z) - p(z))| on [a, b]."""
    n = degree + 2
    ref = [(a + b) / 2 - (b - a) / 2 * mp.cos(mp.pi * i / (n - 1)) for i in range(n)]
    nodes = [(a + b) / 2 - (b - a) / 2 * mp.cos(mp.pi * i / (grid - 1)) for i in range(grid)]
    for _ in range(iterations):
        rows = [[z ** j for j in range(degree + 1)] + [(-1) ** i / weight(z)] for i, z in enumerate(ref)]
        sol = mp.lu_solve(mp.matrix(rows), mp.matrix([f(z) for z in ref]))
        coeffs, level = [sol[j] for j in range(degree + 1)], abs(sol[degree + 1])

        def err(z):
            return weight(z) * (f(z) - mp.polyval(coeffs[::-1], z))

        values = [err(z) for z in nodes]
        # One extremum per run of equal sign, then the n strongest alternating neighbours.
        extrema, start = [], 0
        for i in range(1, grid + 1):
            if i == grid or mp.sign(values[i]) != mp.sign(values[start]):
                best = max(range(start, i), key=lambda k: abs(values[k]))
                extrema.append(best)
                start = i
        while len(extrema) > n:
            drop = min(range(len(extrema)), key=lambda k: abs(values[extrema[k]]))
            if drop in (0, len(extrema) - 1):
                extrema.pop(drop)
            else:
                extrema.pop(drop if abs(values[extrema[drop - 1]]) < abs(values[extrema[drop + 1]]) else drop)
        ref = [refine(err, nodes, k) for k in extrema]
        worst = max(abs(err(z)) for z in ref)
        if worst / level - 1 < mp.mpf("1e-12"):
            break
    return coeffs


def refine(err, nodes, k):
    lo, hi = nodes[max(k - 1, 0)], nodes[min(k + 1, len(nodes) - 1)]
    for _ in range(60):
        m1, m2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        if abs(err(m1)) < abs(err(m2)):
            lo = m1
        else:
            hi = m2
    return (lo + hi) / 2


def minimax_doubles(f, weight, a, b, degree, refits=1):
    """Remez coefficients rounded to double. The leading one is rounded first and the others refitted to absorb
    that rounding, whose error alone would exceed the fit's; the rest are rounded as they come (refitting again
    would chase the leading rounding's error near 0, where it cannot be absorbed). Returns the coefficients and
    the weighted error they reach."""
    fixed = []
    while True:
        def rest(z, fixed=tuple(fixed)):
            return (f(z) - mp.polyval([mp.mpf(c) for c in fixed[::-1]], z)) / z ** len(fixed)

        # Below b * 1e-6 the weight of what is left to fit is negligible; staying clear of 0 keeps the system
        # well conditioned.
        coeffs = remez(rest, lambda z, k=len(fixed): weight(z) * z ** k, max(a, b * mp.mpf("1e-6")), b,
                       degree - len(fixed))
        if len(fixed) == refits or len(fixed) == degree:
            fixed += [float(c) for c in coeffs]
            break
        fixed.append(float(coeffs[0]))
    grid = [a + (b - a) * i / 4000 for i in range(1, 4001)]
    error = max(abs(weight(z) * (f(z) - mp.polyval([mp.mpf(c) for c in fixed[::-1]], z))) for z in grid)
    return fixed, error


def print_poly(name, coeffs, error, first=0):
    print(f"// {name}: weighted error 2^{float(mp.log(error, 2)):.1f}")
    for j, c in enumerate(coeffs):
        print(f"    {hexfloat(c)},  // {name}{j + first}")


def print_log_table():
    """128 subintervals of [0.6875, 1.375): 80 of width 2^-8 below 1, 48 of width 2^-7 above, as the bits of a
    double minus those of 0.6875 index them. For each, 1/c of the centre rounded to 26 significant bits (the two
    next to 1 take c = 1, so that log x near 1 keeps its relative accuracy) and log c at double length."""
    print("// log table: 1/c, log c (head, tail)")
    for i in range(128):
        centre = mp.mpf("0.6875") + (i + mp.mpf("0.5")) / 256 if i < 80 else 1 + (i - 80 + mp.mpf("0.5")) / 128
        inverse = mp.mpf(1) if i in (79, 80) else split(1 / centre, 26)[0]
        log_c = -mp.log(inverse)
        head = mp.mpf(float(log_c))
        print(f"    {{{hexfloat(inverse)}, {hexfloat(head)}, {hexfloat(log_c - head)}}},")


def words_of_two_over_pi(count):
    v = 2 / mp.pi
    out = []
    for _ in range(count):
        v *= 2 ** 32
        w = int(mp.floor(v))
        out.append(w)
        v -= w
    return out


def main():
    mp.mp.prec = 1600
    words = words_of_two_over_pi(40)
    print("// 2/pi, 32 bits a word")
    for i in range(0, len(words), 6):
        print("    " + ", ".join(f"0x{w:08X}" for w in words[i:i + 6]) + ",")
    half_pi = mp.pi / 2
    rest = half_pi
    print("// pi/2 in three 33-bit parts and their tails")
    for i in range(3):
        head, tail = split(rest, 33)
        print(f"    part {i + 1}: {hexfloat(head)}, tail {hexfloat(tail)}")
        rest = tail
    hi = mp.mpf(float(half_pi))
    print(f"// pi/2 = {hexfloat(hi)} + {hexfloat(half_pi - hi)}")
    hi = mp.mpf(float(mp.pi / 4))
    print(f"// pi/4 = {hexfloat(hi)} + {hexfloat(mp.pi / 4 - hi)}")
    head, tail = split(mp.log(2), 32)
    print(f"// ln2 = {hexfloat(head)} + {hexfloat(tail)} (32-bit head); 1/ln2 = {hexfloat(1 / mp.log(2))}")
    print(f"// 2/pi = {hexfloat(2 / mp.pi)}")
    mp.mp.dps = 80

    tiny = mp.mpf("1e-30")
    quarter = mp.pi / 4 + mp.mpf("0.0001")
    # sin x = x + x^3 S(x^2), relative to sin x
    coeffs, error = minimax_doubles(lambda z: (mp.sin(mp.sqrt(z)) - mp.sqrt(z)) / z ** mp.mpf(1.5),
                                    lambda z: z ** mp.mpf(1.5) / mp.sin(mp.sqrt(z)), tiny, quarter ** 2, 5)
    print_poly("S", coeffs, error, 1)
    # cos x = 1 - x^2/2 + x^4 C(x^2), relative to cos x
    coeffs, error = minimax_doubles(lambda z: (mp.cos(mp.sqrt(z)) - 1 + z / 2) / z ** 2,
                                    lambda z: z ** 2 / mp.cos(mp.sqrt(z)), tiny, quarter ** 2, 5)
    print_poly("C", coeffs, error, 1)
    # tan x = x + x^3 T(x^2) on [0, 0.6744], relative to tan x
    coeffs, error = minimax_doubles(lambda z: (mp.tan(mp.sqrt(z)) - mp.sqrt(z)) / z ** mp.mpf(1.5),
                                    lambda z: z ** mp.mpf(1.5) / mp.tan(mp.sqrt(z)), tiny, mp.mpf("0.6745") ** 2, 12)
    print_poly("T", coeffs, error)
    # log(1 + r) = r - r^2/2 + r^3 L(r), |r| < 2^-7: Taylor coefficients 1/3, -1/4, ... -1/10
    print("// L: Taylor")
    for k in range(3, 11):
        print(f"    {hexfloat(mp.mpf((-1) ** (k + 1)) / k)},  // {'-' if k % 2 == 0 else ''}1/{k}")
    print_log_table()
    # e^r = 1 + r + r^2/2 + r^3 E(r): Taylor coefficients 1/3! ... 1/14!
    print("// E: Taylor")
    for k in range(3, 15):
        print(f"    {hexfloat(1 / mp.factorial(k))},  // 1/{k}!")
    # 1/ln2 and 1/ln10 at double length, for log2 and log10
    for name, v in (("1/ln2", 1 / mp.log(2)), ("1/ln10", 1 / mp.log(10))):
        head = mp.mpf(float(v))
        print(f"// {name} = {{{hexfloat(head)}, {hexfloat(v - head)}}}")
    # atan(i/16) at double length, i = 0..16, and atan t = t + t^3 A(t^2): Taylor coefficients -1/3 ... 1/13
    print("// atan(i/16)")
    for i in range(17):
        v = mp.atan(mp.mpf(i) / 16)
        head = mp.mpf(float(v))
        print(f"    {{{hexfloat(head)}, {hexfloat(v - head)}}},")
    # 2^(j/1024) at double length, j = 0..1023, for the power's table exponential
    print("// 2^(j/1024)")
    for j in range(1024):
        v = mp.mpf(2) ** (mp.mpf(j) / 1024)
        head = mp.mpf(float(v))
        print(f"    {{{hexfloat(head)}, {hexfloat(v - head)}}},")
    print("// A: Taylor")
    for k in range(1, 7):
        print(f"    {hexfloat(mp.mpf((-1) ** k) / (2 * k + 1))},  // {'-' if k % 2 else ''}1/{2 * k + 1}")
    # asin s = s + s^3 P(s^2) on [0, 1/2], relative to asin s
    coeffs, error = minimax_doubles(lambda z: (mp.asin(mp.sqrt(z)) - mp.sqrt(z)) / z ** mp.mpf(1.5),
                                    lambda z: z ** mp.mpf(1.5) / mp.asin(mp.sqrt(z)), tiny, mp.mpf("0.2501"), 13)
    print_poly("P", coeffs, error)


def print_power_tables():
    """The power's own logarithm and exponential. The logarithm: 128 subintervals of [0x1.69555p-1, 0x1.69555p0)
    as the top bits of a double minus those of its start index them; 1/c of each centre rounded to a multiple of
    2^-7 below 1 and of 2^-8 above, so that z/c - 1 is a double; log c rounded to a multiple of 2^-43, so that
    k ln2 + log c is exact with the 42-bit head of ln2, and its tail; log(1 + r) = r - r^2/2 + r^3 P(r) on the
    reach of r, relative to r. The exponential: 2^(j/128) as the bits of its double, less j 2^45 (its exponent
    is added as k 2^45), and the relative tail; e^r = 1 + r + r^2 Q(r) on |r| <= ln2/256 and the tail of y log x."""
    def bits(v):
        return struct.unpack("<Q", struct.pack("<d", float(v)))[0]

    def from_bits(b):
        return mp.mpf(struct.unpack("<d", struct.pack("<Q", b))[0])

    start, count = 0x3FE6955500000000, 128
    reach = mp.mpf(0)
    print("// power: log table {1/c, log c head, log c tail}")
    for i in range(count):
        a, b = from_bits(start + (i << 45)), from_bits(start + ((i + 1) << 45))
        centre = (a + b) / 2
        inverse = mp.nint(count / centre) / count if centre < 1 else mp.nint(2 * count / centre) / (2 * count)
        reach = max(reach, abs(a * inverse - 1), abs(b * inverse - 1))
        log_c = -mp.log(inverse)
        head = mp.nint(log_c * 2 ** 43) / 2 ** 43
        print(f"    {{{hexfloat(inverse)}, {hexfloat(head)}, {hexfloat(log_c - head)}}},")
    head, tail = split(mp.log(2), 42)
    print(f"// power: ln2 = {hexfloat(head)} + {hexfloat(tail)} (42-bit head); |r| <= 2^{float(mp.log(reach, 2)):.2f}")

    def log_tail(z):  # (log(1 + z) - z + z^2/2) / z^3 by its series: no cancellation near 0
        return mp.fsum((-1) ** (k + 1) * z ** (k - 3) / k for k in range(3, 60))

    def exp_tail(z):  # (e^z - 1 - z) / z^2
        return mp.fsum(z ** (k - 2) / mp.factorial(k) for k in range(2, 40))

    for name, f, r, degree in (("P", log_tail, reach * mp.mpf("1.001"), 6),
                               ("Q", exp_tail, mp.log(2) / 256 * mp.mpf("1.01") + mp.mpf(2) ** -15, 3)):
        coeffs = [float(c) for c in remez(f, lambda z: 1, -r, r, degree)]
        grid = [-r + 2 * r * i / 4000 for i in range(4001)]
        error = max(abs(z ** 2 * (f(z) - mp.polyval([mp.mpf(c) for c in coeffs[::-1]], z))) for z in grid)
        print_poly(name, coeffs, error)
    print("// power: 2^(j/128) {relative tail, bits less j 2^45}")
    for j in range(count):
        v = mp.mpf(2) ** (mp.mpf(j) / count)
        head = mp.mpf(float(v))
        print(f"    {{{hexfloat((v - head) / head)}, 0x{bits(head) - (j << 45):016X}}},")
    step = mp.log(2) / count
    head, tail = split(step, 35)
    print(f"// power: 128/ln2 = {hexfloat(1 / step)}; ln2/128 = {hexfloat(head)} + {hexfloat(tail)} (35-bit head)")


if __name__ == "__main__":
    main()
