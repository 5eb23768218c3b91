"""The library under test is the one EXPRCALC_LIBRARY names (CTest sets it to the build's), and the shared table of
expressions is the file EXPRCALC_CASES names, as the C++ host evaluated it."""

import os
import struct

import pytest

import exprcalc


def bits(value):
    return struct.unpack("<Q", struct.pack("<d", value))[0]


def double_of(hex_bits):
    return struct.unpack("<d", struct.pack("<Q", int(hex_bits, 16)))[0]


@pytest.fixture
def calc():
    with exprcalc.Calculator() as calculator:
        yield calculator


def read_cases():
    """(params, cases): params as (name, value), cases as (text, bits, message, place), the place of a failure as
    (start, length)."""
    path = os.environ.get("EXPRCALC_CASES")
    if not path:
        pytest.skip("EXPRCALC_CASES names no table of cases", allow_module_level=True)
    params, cases = [], []
    with open(path, encoding="latin-1", newline="\n") as table:
        for line in table.read().splitlines():
            kind, *fields = line.split("\t")
            if kind == "param":
                params.append((fields[0], double_of(fields[1])))
            else:
                cases.append((fields[0], int(fields[1], 16), fields[2], (int(fields[3]), int(fields[4]))))
    return params, cases
