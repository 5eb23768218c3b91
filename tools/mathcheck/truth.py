#!/usr/bin/env python3
"""Measures the calls listed by `sweep ... file` against a 2000-bit reference: for each function, the largest
error of CalcMath's result and of the library's, in ulps of the exact value. Usage: truth.py file [max lines]"""
import sys

import mpmath as mp

mp.mp.prec = 2000
EXACT = {"sin": lambda x, y: mp.sin(x), "cos": lambda x, y: mp.cos(x), "tan": lambda x, y: mp.tan(x),
         "log": lambda x, y: mp.log(x), "acosh": lambda x, y: mp.acosh(x), "atanh": lambda x, y: mp.atanh(x),
         "pow": lambda x, y: mp.power(x, y)}


def ulp_of(v):
    # The spacing of doubles around v (subnormal spacing below 2^-1022).
    e = max(int(mp.floor(mp.log(abs(v), 2))), -1022) if v != 0 else -1022
    return mp.mpf(2) ** (e - 52)


def main(path, limit):
    worst = {}
    with open(path) as f:
        for i, line in enumerate(f):
            if i >= limit:
                break
            name, *vals = line.split()
            x, y, own, lib = (mp.mpf(float.fromhex(v)) for v in vals)
            exact = EXACT[name](x, y)
            if not mp.isfinite(exact) or abs(exact) > mp.mpf(2) ** 1024:
                continue
            u = ulp_of(exact)
            errs = (float(abs(own - exact) / u), float(abs(lib - exact) / u))
            w = worst.setdefault(name, [0.0, 0.0, None, None, 0])
            w[4] += 1
            for k in (0, 1):
                if errs[k] > w[k]:
                    w[k], w[k + 2] = errs[k], vals[:2]
    for name, (own, lib, own_at, lib_at, n) in worst.items():
        print(f"{name:6} {n:8} differing calls: own max {own:.3f} ulp at {own_at}, "
              f"library max {lib:.3f} ulp at {lib_at}")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 10 ** 9)
