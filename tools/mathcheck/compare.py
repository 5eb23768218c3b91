#!/usr/bin/env python3
"""Compares the output of mathcheck on a platform under test with the reference output (Linux, glibc).

Every line of the output is one call: function, implementation ("lib" for the platform's library, "own" for
CalcMath), the arguments, the result (all as bits) and the fault flags. For each function and implementation the
table shows how far the results stray from the reference library's, in ulps and relative, and how many calls
raised other fault flags than the reference did; for "own" rows also how many calls differ at all (bits or flags)
from the reference platform's own rows, which run the same code. Exits 1 if an "own" row differs from the
reference platform's "own" row.
"""
import struct
import sys


def load(path):
    calls = {}
    with open(path) as f:
        for line in f:
            parts = line.split()
            name, impl, args, result, flags = parts[0], parts[1], tuple(parts[2:-2]), parts[-2], parts[-1]
            calls[(name, impl, args)] = (int(result, 16), flags)
    return calls


def as_double(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def ordered(bits):
    # Maps the bits onto a line on which neighbouring doubles are neighbouring integers.
    return bits if bits < (1 << 63) else (1 << 63) - bits


def distance(bits, ref):
    a, b = as_double(bits), as_double(ref)
    if a != a or b != b:
        return (0, 0.0) if (a != a and b != b) else (float("inf"), float("inf"))
    ulps = abs(ordered(bits) - ordered(ref))
    if a == b:
        return ulps, 0.0
    if abs(b) == float("inf") or abs(a) == float("inf"):
        return ulps, float("inf")
    return ulps, abs(a - b) / abs(b) if b != 0 else abs(a)


def fmt_args(args):
    return ",".join(repr(as_double(int(a, 16))) for a in args)


def main(ref_path, test_path):
    ref, test = load(ref_path), load(test_path)
    rows = {}
    for (name, impl, args), (bits, flags) in test.items():
        ref_bits, ref_flags = ref[(name, "lib", args)]
        row = rows.setdefault((name, impl), {"n": 0, "ulps": 0, "rel": 0.0, "worst": None, "flags": 0,
                                             "flag_case": None, "same": 0})
        row["n"] += 1
        ulps, rel = distance(bits, ref_bits)
        if ulps > row["ulps"]:
            row["ulps"], row["rel"], row["worst"] = ulps, max(rel, row["rel"]), args
        row["rel"] = max(row["rel"], rel)
        if impl == "own" and ref[(name, "own", args)] != (bits, flags):
            row["same"] += 1
        if flags != ref_flags:
            row["flags"] += 1
            if row["flag_case"] is None:
                row["flag_case"] = (args, flags, ref_flags)
    failed = False
    print(f"{'function':8} {'impl':4} {'calls':>6} {'max ulps':>10} {'max rel':>10} {'flag diffs':>10} "
          f"{'own diffs':>9}  worst / flags")
    for (name, impl), r in rows.items():
        note = f"at {fmt_args(r['worst'])}" if r["worst"] else ""
        if r["flag_case"]:
            args, got, want = r["flag_case"]
            note += f"; flags {got} vs {want} at {fmt_args(args)}"
        same = f"{r['same']:9}" if impl == "own" else " " * 9
        print(f"{name:8} {impl:4} {r['n']:6} {r['ulps']:10.4g} {r['rel']:10.3g} {r['flags']:10} {same}  {note}")
        if r["same"]:
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
