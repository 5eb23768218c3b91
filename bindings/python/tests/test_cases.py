"""The shared table of expressions gives, through this package, the bits, messages and places of failures that the
C++ host gave."""

import re

import pytest

from exprcalc import Calculator, ExprCalcError
from conftest import bits, read_cases

PARAMS, CASES = read_cases()


def test_the_table_has_its_rows():
    assert len(CASES) > 100 and PARAMS


@pytest.mark.parametrize("text, expected_bits, message, place", CASES, ids=[case[0] for case in CASES])
def test_each_row_gives_the_cpp_hosts_bits_message_and_place(text, expected_bits, message, place):
    with Calculator(text, dict(PARAMS)) as calc:
        assert (bits(calc.value()), calc.error_text) == (expected_bits, message)
        if message:
            with pytest.raises(ExprCalcError, match="^" + re.escape(message) + "$") as failure:
                calc.evaluate()
            assert (failure.value.start, failure.value.length) == place
        else:
            assert bits(calc.evaluate()) == expected_bits
        rows = calc.evaluate_rows(x=[2.0])  # the table's x, as one row
        assert (bits(rows.results[0]), rows.errors[0]) == (expected_bits, message or None)
