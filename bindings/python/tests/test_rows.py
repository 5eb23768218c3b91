import array
import math
import random

import pytest

from exprcalc import ExprCalcError
from exprcalc._columns import column_of
from conftest import bits


def one_by_one(calc, **columns):
    """The rows as single evaluations: (bits, message) per row."""
    outcomes = []
    for row in range(len(next(iter(columns.values())))):
        calc.params.update({name: values[row] for name, values in columns.items()})
        try:
            outcomes.append((bits(calc.evaluate()), None))
        except ExprCalcError as failure:
            outcomes.append((bits(0.0), failure.message))
    return outcomes


class TestRows:
    def test_rows_are_the_single_evaluations_with_their_own_messages(self, calc):
        calc.expression = "Ln(x) + y"
        x = [1.0, 0.0, 2.5, -1.0, 1e300]
        y = array.array("d", [0.5, 1.0, -2.0, 3.0, 1e300])
        rows = calc.evaluate_rows(x=x, y=y)
        assert list(zip(map(bits, rows.results), rows.errors)) == one_by_one(calc, x=x, y=list(y))
        assert rows.errors[1] == "Floating point division by zero"
        assert rows.errors[3] == "Invalid floating point operation"

    def test_a_number_serves_every_row_and_the_params_keep_the_last_row(self, calc):
        calc.expression = "price*quantity*(1+tax)"
        rows = calc.evaluate_rows({"price": [10.0, 20.0], "quantity": (3, 4)}, tax=0.5)
        assert list(rows.results) == [45.0, 120.0] and rows.errors == [None, None]
        assert dict(calc.params) == {"INF": math.inf, "PI": math.pi, "price": 20.0, "quantity": 4.0, "tax": 0.5}

    @pytest.mark.parametrize("columns, problem", [
        ({"x": [1.0, 2.0], "y": [1.0]}, "differ in length"),
        ({"x": 1.0}, "at least one column"),
        ({}, "at least one column"),
    ])
    def test_columns_that_give_no_rows_are_refused(self, calc, columns, problem):
        with pytest.raises(ValueError, match=problem):
            calc.evaluate_rows(columns)

    def test_no_rows_give_empty_results(self, calc):
        calc.expression = "x"
        rows = calc.evaluate_rows(x=[])
        assert len(rows.results) == 0 and rows.errors == []

    @pytest.mark.parametrize("values", [b"12", "12", None])
    def test_what_is_not_numbers_is_refused(self, calc, values):
        with pytest.raises(TypeError):
            calc.evaluate_rows(x=values)

    def test_a_read_only_buffer_is_copied(self, calc):
        calc.expression = "x*2"
        frozen = memoryview(array.array("d", [1.5, 2.5]).tobytes()).cast("d")
        assert list(calc.evaluate_rows(x=frozen).results) == [3.0, 5.0]


class TestNumPy:
    np = pytest.importorskip("numpy")

    def random_columns(self, count):
        generator = self.np.random.default_rng(20270102)
        return [generator.uniform(1.0, 100.0, count) for _ in range(4)]

    @pytest.mark.parametrize("expression, vectorised", [
        # correctly rounded IEEE operations, which NumPy computes the same way; no result is within 1e-10 of 0
        ("a*b - c/d", lambda np, a, b, c, d: a * b - c / d),
        ("(a+b)*(c-d)", lambda np, a, b, c, d: (a + b) * (c - d)),
        ("Sqt(a*b) + Max(c,d)", lambda np, a, b, c, d: np.sqrt(a * b) + np.maximum(c, d)),
        ("a>b", lambda np, a, b, c, d: (a > b).astype(float)),
    ])
    def test_rows_match_numpy_bit_for_bit(self, calc, expression, vectorised):
        a, b, c, d = self.random_columns(1000)
        calc.expression = expression
        rows = calc.evaluate_rows(a=a, b=b, c=c, d=d)
        expected = vectorised(self.np, a, b, c, d)
        assert isinstance(rows.results, self.np.ndarray)
        assert rows.results.view(self.np.uint64).tolist() == expected.view(self.np.uint64).tolist()
        assert rows.errors == [None] * 1000

    def test_contiguous_and_strided_arrays_are_read_in_place(self):
        np = self.np
        data = np.arange(12.0)
        for view, stride in [(data, 1), (data[::3], 3), (data[::-2], -2)]:
            column = column_of(view)
            assert (column.address, column.stride) == (view.__array_interface__["data"][0], stride)
        assert column_of(data.astype(np.float32)).stride == 1  # converted into a copy of doubles

    def test_strided_and_converted_arrays_give_the_values_they_show(self, calc):
        np = self.np
        data = np.arange(12.0)
        calc.expression = "x*10 + y"
        rows = calc.evaluate_rows(x=data[::-3], y=np.arange(4, dtype=np.int32), )
        assert rows.results.tolist() == (data[::-3] * 10 + np.arange(4)).tolist()

    def test_a_two_dimensional_array_is_refused(self, calc):
        with pytest.raises(ValueError, match="one dimension"):
            calc.evaluate_rows(x=self.np.zeros((2, 2)))
