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


def print_inverse_trig_tables():
    """The inverse tangent's table of atan c at the centres of sixteen subintervals of each binade 2^-6 .. 2^5 and
    its Taylor tail; the inverse sine's series on [0, 1/4] and its pieces: sixteen of each binade of w = 1 - x from
    2^-5 (73 of them, up to w = 3/4 + 1/64), each with 1 - c, asin and acos of 1 - c at double length, and a
    Chebyshev fit S of asin(1 - (c + d)) - asin(1 - c) = d S(d) over the piece."""
    print("// atan of the centres 2^e (1 + (2k + 1)/32)")
    for i in range(192):
        c = mp.mpf(2) ** (-6 + i // 16) * (1 + mp.mpf(2 * (i % 16) + 1) / 32)
        v = mp.atan(c)
        head = mp.mpf(float(v))
        print(f"    {{{hexfloat(head)}, {hexfloat(v - head)}}},")
    print("// A: Taylor")
    for k in range(1, 5):
        print(f"    {hexfloat(mp.mpf((-1) ** k) / (2 * k + 1))},  // {'-' if k % 2 else ''}1/{2 * k + 1}")

    def series(z):
        return (mp.asin(mp.sqrt(z)) - mp.sqrt(z)) / z ** mp.mpf(1.5) if z > 0 else mp.mpf(1) / 6

    top = mp.mpf("0.0626")
    coeffs = [float(v) for v in mp.chebyfit(series, [mp.mpf("1e-20"), top], 8)[::-1]]
    error = max(abs((series(z) - mp.polyval([mp.mpf(v) for v in coeffs[::-1]], z)) * z ** mp.mpf(1.5)
                    / mp.asin(mp.sqrt(z))) for z in [top * i / 2000 for i in range(1, 2001)])
    print_poly("asin series P", coeffs, error)
    print("// asin pieces: 1 - c, asin(1 - c), acos(1 - c), S")
    worst = 0
    for i in range(73):
        e, j = -5 + i // 16, i % 16
        c = mp.mpf(2) ** e * (1 + mp.mpf(2 * j + 1) / 32)
        h = mp.mpf(2) ** e / 32
        a0 = mp.asin(1 - c)

        def step(d, c=c, a0=a0):
            return (mp.asin(1 - (c + d)) - a0) / d if d != 0 else -1 / mp.sqrt(1 - (1 - c) ** 2)

        s = [float(v) for v in mp.chebyfit(step, [-h * mp.mpf("1.001"), h * mp.mpf("1.001")], 8)[::-1]]
        for k in range(201):
            d = -h + 2 * h * k / 200
            exact = mp.asin(1 - (c + d))
            worst = max(worst, abs(a0 + d * mp.polyval([mp.mpf(v) for v in s[::-1]], d) - exact) / exact)
        head, acos_head = mp.mpf(float(a0)), mp.mpf(float(mp.pi / 2 - a0))
        print(f"    {{{hexfloat(1 - c)}, {{{hexfloat(head)}, {hexfloat(a0 - head)}}}, "
              f"{{{hexfloat(acos_head)}, {hexfloat(mp.pi / 2 - a0 - acos_head)}}}, "
              f"{{{', '.join(hexfloat(v) for v in s)}}}}},")
    print(f"// asin pieces: relative error 2^{float(mp.log(worst, 2)):.1f}")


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
    # 1/ln2 and 1/ln10 at double length, for log2 and log10
    for name, v in (("1/ln2", 1 / mp.log(2)), ("1/ln10", 1 / mp.log(10))):
        head = mp.mpf(float(v))
        print(f"// {name} = {{{hexfloat(head)}, {hexfloat(v - head)}}}")
    print_inverse_trig_tables()
    print_hyperbolic()


def print_hyperbolic():
    """The series of sinh and tanh near 0 and the table of 2^(j/128) that sinh, cosh and tanh share."""
    tiny = mp.mpf("1e-30")
    # sinh x = x + x^3 H(x^2) on [0, 1/4], relative to sinh x
    coeffs, error = minimax_doubles(lambda z: (mp.sinh(mp.sqrt(z)) - mp.sqrt(z)) / z ** mp.mpf(1.5),
                                    lambda z: z ** mp.mpf(1.5) / mp.sinh(mp.sqrt(z)), tiny, mp.mpf("0.2501") ** 2, 4)
    print_poly("H", coeffs, error)
    # tanh x = x + x^3 K(x^2) on [0, 1/8], relative to tanh x
    coeffs, error = minimax_doubles(lambda z: (mp.tanh(mp.sqrt(z)) - mp.sqrt(z)) / z ** mp.mpf(1.5),
                                    lambda z: z ** mp.mpf(1.5) / mp.tanh(mp.sqrt(z)), tiny, mp.mpf("0.1251") ** 2, 5)
    print_poly("K", coeffs, error)
    # e^r = 1 + (r^2/2! + r^4/4!) + (r + r^3/3! + r^5/5!) on |r| <= ln2/256: Taylor
    print("// e^r, even and odd parts: Taylor")
    for k in (2, 4, 3, 5):
        print(f"    {hexfloat(1 / mp.factorial(k))},  // 1/{k}!")
    print(f"// 128/ln2 = {hexfloat(128 / mp.log(2))}")
    # 2^(j/128) at double length, j = 0..128 (the last the mirror of the first)
    print("// 2^(j/128)")
    for j in range(129):
        v = mp.mpf(2) ** (mp.mpf(j) / 128)
        head = mp.mpf(float(v))
        print(f"    {{{hexfloat(head)}, {hexfloat(v - head)}}},")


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


# ---- The plain logarithm's table and series (math/uMathLogKernel.h) and the inverse hyperbolic functions' series

LOG_BASES = (("ln", mp.mpf(1)), ("log2", 1 / mp.log(2)), ("log10", 1 / mp.log(10)))


def log_kernel_intervals():
    """The 128 subintervals of [0.6875, 1.375): 80 of width 2^-8 below 1, 48 of width 2^-7 above."""
    for i in range(128):
        lo = mp.mpf("0.6875") + mp.mpf(i) / 256 if i < 80 else 1 + mp.mpf(i - 80) / 128
        yield lo, lo + (mp.mpf(1) / 256 if i < 80 else mp.mpf(1) / 128)


def split_centre(centre):
    """1/c, a double near 1/centre, such that c = 1/(1/c) is a double plus a multiple of 2^-60, to 2^-72: then
    z - c takes no rounding for z in the subinterval."""
    from fractions import Fraction
    t0 = float(1 / centre)
    ulp = 2.0 ** (mp.frexp(t0)[1] - 53)
    grid = Fraction(1, 2 ** 60)
    for j in range(100000):
        for inverse in ((t0 + j * ulp, t0 - j * ulp) if j else (t0,)):
            c = 1 / Fraction(inverse)
            head = Fraction(float(c))
            tail = round((c - head) / grid) * grid
            if abs(c - head - tail) < Fraction(1, 2 ** 72):
                return mp.mpf(inverse), float(head), float(tail)
    raise ValueError("no split centre")


def on_grid(v, bits=42):
    """v rounded to a multiple of 2^-bits: k log 2 + head is then exact for every exponent k."""
    return mp.nint(v * 2 ** bits) / 2 ** bits


def log1p_series_fit(scale, a, b, degree, relative):
    """scale (log(1 + r) - r) / r^2 = P(r) on [a, b] (its series: no 0/0 at 0), the absolute error of
    r^2 P(r) or its error relative to scale log(1 + r), coefficients rounded to double."""
    def f(r):
        return scale * mp.fsum((-1) ** (n + 1) * r ** (n - 2) / n for n in range(2, 90))

    def weight(r):
        return r * r / abs(scale * mp.log1p(r)) if relative else r * r

    coeffs = [float(c) for c in remez(f, weight, a, b, degree, grid=800)]
    grid = [a + (b - a) * (i + mp.mpf(0.5)) / 1000 for i in range(1000)]
    error = max(abs(weight(z) * (f(z) - mp.polyval([mp.mpf(c) for c in coeffs[::-1]], z))) for z in grid)
    return coeffs, error


def print_log_kernel():
    print("// log kernel table: 1/c, c (double, multiple of 2^-60), log c in the three bases (head on 2^-42, tail)")
    r_min = r_max = mp.mpf(0)
    for lo, hi in log_kernel_intervals():
        inverse, head, tail = split_centre((lo + hi) / 2)
        r_min, r_max = min(r_min, lo * inverse - 1), max(r_max, hi * inverse - 1)
        logs = []
        for _, scale in LOG_BASES:
            v = -mp.log(inverse) * scale
            logs.append(f"{{{hexfloat(on_grid(v))}, {hexfloat(v - on_grid(v))}}}")
        print(f"    {{{hexfloat(inverse)}, {hexfloat(head)}, {hexfloat(tail)}, {{{', '.join(logs)}}}}},")
    for name, scale in LOG_BASES:
        two = mp.mpf(1) if name == "log2" else mp.log(2) * scale
        inverse_head = mp.nint(scale * 2 ** 31) / 2 ** 31
        print(f"// {name}: log 2 = {{{hexfloat(on_grid(two))}, {hexfloat(two - on_grid(two))}}}, "
              f"1/ln = {{{hexfloat(inverse_head)}, {hexfloat(scale - inverse_head)}}}")
        coeffs, error = log1p_series_fit(scale, r_min * mp.mpf("1.0001"), r_max * mp.mpf("1.0001"), 4, False)
        print_poly(f"{name} table series, absolute", coeffs, error)
    # Near 1 only the natural series: the other bases scale it. Its first coefficient rounds to -1/2 exactly.
    coeffs, error = log1p_series_fit(mp.mpf(1), -(1 + mp.mpf("1e-9")) / 16, mp.mpf(1) / 16, 10, True)
    print_poly("log1p near 1 (Q from the second on), relative", coeffs, error)


def print_inverse_hyperbolic_series():
    tiny = mp.mpf("1e-30")
    end = mp.mpf(2) ** -8 * mp.mpf("1.0001")
    # asinh x = x + x^3 S(x^2), atanh x = x + x^3 T(x^2) for |x| < 2^-4, relative
    for name, f in (("asinh S", mp.asinh), ("atanh T", mp.atanh)):
        coeffs, error = minimax_doubles(lambda z: (f(mp.sqrt(z)) - mp.sqrt(z)) / z ** mp.mpf(1.5),
                                        lambda z: z ** mp.mpf(1.5) / f(mp.sqrt(z)), tiny, end, 5)
        print_poly(name, coeffs, error)
    # log((1 + sqrt(1 +- v))/2) = v R(v) for v = 1/x^2 <= 1/64, absolute
    end = mp.mpf(1) / 64 * mp.mpf("1.0001")
    for name, sign in (("asinh R", 1), ("acosh R", -1)):
        def rest(v, sign=sign):
            return mp.log((1 + mp.sqrt(1 + sign * v)) / 2) / v

        coeffs = [float(c) for c in remez(rest, lambda v: v, tiny, end, 5, grid=600)]
        grid = [end * (i + mp.mpf(0.5)) / 1000 for i in range(1000)]
        error = max(abs(v * (rest(v) - mp.polyval([mp.mpf(c) for c in coeffs[::-1]], v))) for v in grid)
        print_poly(name, coeffs, error)


if __name__ == "__main__":
    mp.mp.dps = 60
    print_log_kernel()
    print_inverse_hyperbolic_series()
