#!/usr/bin/python3
"""The ten bench expressions over many rows in NumPy and in numexpr (one thread): the peer figures of the Rows
family, in ns per row. The columns are the bench's (uBenchRows.cpp): a..e from 1.1, 2.2, 3.3, 4.4, 5.5 up by 0.01
a row, over 97 rows in turn. Needs Debian's python3-numpy and python3-numexpr; says so and exits otherwise.

    taskset -c 2 /usr/bin/python3 bench/rows_numpy.py [rows ...]     # default: 10000 and 1000000
"""
import sys
import timeit

try:
    import numpy as np
    import numexpr as ne
except ImportError as error:
    print(f"NumPy or numexpr not installed ({error}): no peer figures")
    sys.exit(0)

ne.set_num_threads(1)


def columns(rows):
    steps = (np.arange(rows) % 97) * 0.01
    return {name: start + steps for name, start in zip("abcde", (1.1, 2.2, 3.3, 4.4, 5.5))}


# Each expression as NumPy writes it and as numexpr does (None where numexpr has no form of it).
FIFTY_ADDS = "+".join(["a+b+c+d+e"] * 10)
EXPRESSIONS = [
    ("e01", lambda c: c["a"] + c["b"] * c["c"], "a+b*c"),
    ("e02", lambda c: (c["a"] + c["b"]) * (c["c"] - c["d"]) / c["e"], "(a+b)*(c-d)/e"),
    ("e03", lambda c: c["a"] * c["b"] + c["c"] * c["d"] + c["e"] * c["a"] - c["b"] / c["c"] + c["d"] * c["e"]
     - c["a"] / c["b"], "a*b+c*d+e*a-b/c+d*e-a/b"),
    ("e04", lambda c: np.sin(c["a"]) * np.cos(c["b"]) + np.sqrt(np.abs(c["c"])), "sin(a)*cos(b)+sqrt(abs(c))"),
    ("e05", lambda c: np.maximum(c["a"], c["b"]) + np.minimum(c["c"], c["d"]) * 2,
     "where(a>b,a,b)+where(c<d,c,d)*2"),
    ("e06", lambda c: ((c["a"] > c["b"]) | ((c["c"] < c["d"]) & (c["e"] > c["a"]))).astype(np.float64),
     "where((a>b)|((c<d)&(e>a)),1.0,0.0)"),
    ("e07", lambda c: c["a"] ** 2 + c["b"] ** 3 + c["c"] ** 2, "a**2+b**3+c**2"),
    ("e08", lambda c: eval(FIFTY_ADDS, {}, c), FIFTY_ADDS),
    ("e09", lambda c: np.full(len(c["a"]), (1 + 2) * (3 + 4) / (5 + 6) - 7 * 8 + 9), None),
    ("e10", lambda c: np.log(c["a"]) + np.log10(c["b"]) + np.power(c["e"], c["c"]) / c["e"],
     "log(a)+log10(b)+e**c/e"),
]


def best_ns_per_row(run, rows):
    number = max(1, 2_000_000 // rows)
    return min(timeit.repeat(run, number=number, repeat=7)) / number / rows * 1e9


def main():
    sizes = [int(a) for a in sys.argv[1:]] or [10_000, 1_000_000]
    print(f"NumPy {np.__version__}, numexpr {ne.__version__} (one thread); ns per row, best of 7")
    print("| expression | " + " | ".join(f"NumPy {n:,} | numexpr {n:,}" for n in sizes) + " |")
    print("|---|" + "---|---|" * len(sizes))
    for name, numpy_form, numexpr_form in EXPRESSIONS:
        cells = []
        for rows in sizes:
            c = columns(rows)
            cells.append(f"{best_ns_per_row(lambda: numpy_form(c), rows):.2f}")
            if numexpr_form is None:
                cells.append("—")
            else:
                cells.append(f"{best_ns_per_row(lambda: ne.evaluate(numexpr_form, local_dict=c), rows):.2f}")
        print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
