import math
import os
import threading

import pytest

import exprcalc
from exprcalc import Calculator, ExprCalcError, Library, LibraryError
from conftest import bits


class TestEvaluation:
    def test_evaluate_gives_the_value_and_raises_the_message_of_a_failure(self, calc):
        calc.params.update(rate=42.5, hours=8)
        assert calc.evaluate("rate*hours + 12") == 352
        with pytest.raises(ExprCalcError) as failure:
            calc.evaluate("Ln(0)")
        assert failure.value.message == "Floating point division by zero"
        assert failure.value.expression == "Ln(0)"
        assert str(failure.value) == failure.value.message

    def test_a_result_of_zero_is_told_from_a_failure_though_the_error_text_stays(self, calc):
        with pytest.raises(ExprCalcError):
            calc.evaluate("1+")
        assert calc.evaluate("2-2") == 0  # the never-cleared error text does not make this a failure
        assert calc.error_text == "Error: There's no data in the Stack!"

    def test_value_and_truth_are_the_raw_results(self, calc):
        calc.expression = "1..2"
        assert calc.value() == 0 and calc.truth() is False
        assert calc.error_text == "Invalid Number Input!"
        calc.expression = "2>1"
        assert calc.value() == 1 and calc.truth() is True
        calc["nan"] = math.nan
        assert calc.evaluate_bool() is True and calc.evaluate_bool("nan+1") is False

    @pytest.mark.parametrize("text", ["x + 1", "Ä*2", b"raw\xffbytes", ""])
    def test_the_expression_reads_back_as_set(self, calc, text):
        calc.expression = text
        expected = text.decode("latin-1") if isinstance(text, bytes) else text
        assert calc.expression == expected

    @pytest.mark.parametrize("text", ["1\0+2", "\u20ac"])
    def test_a_text_the_library_cannot_take_is_refused(self, calc, text):
        with pytest.raises(ValueError):
            calc.expression = text

    def test_names_and_unknown_names(self, calc):
        calc["X"] = 1
        calc.expression = "x*y + X + Sqr(z)"
        assert calc.names == ["x", "y", "z"]
        assert calc.unknown_names == ["y", "z"]


class TestParams:
    def test_a_new_calculator_holds_inf_and_pi_with_the_values_it_evaluates(self, calc):
        assert list(calc.params) == ["INF", "PI"]
        for name in calc.params:
            assert bits(calc[name]) == bits(calc.evaluate(name))

    def test_names_are_found_case_insensitively_and_set_in_place(self, calc):
        calc["Rate"] = 2
        calc["RATE"] = 3
        assert list(calc.params) == ["INF", "PI", "Rate"]
        assert calc["rate"] == 3 and calc.evaluate("rate") == 3
        assert "rAtE" in calc and "hours" not in calc
        with pytest.raises(KeyError):
            calc["hours"]

    def test_delete_keeps_the_other_entries_and_their_positions_follow(self, calc):
        calc.params.update({"a": 1, "b": 2, "c": 3})
        del calc["b"]
        assert dict(calc.params) == {"INF": math.inf, "PI": math.pi, "a": 1, "c": 3}
        assert calc.params.position("c") == 3 and calc.evaluate("a+c") == 4
        with pytest.raises(KeyError):
            del calc["b"]

    def test_clear_empties_the_list_or_brings_back_the_defaults(self, calc):
        calc["a"] = 1
        calc.params.clear()
        assert len(calc.params) == 0 and calc.evaluate("PI") == 0
        calc.params.clear(keep_defaults=True)
        assert list(calc.params) == ["INF", "PI"] and calc.evaluate("PI") == math.pi

    def test_an_empty_name_is_refused(self, calc):
        with pytest.raises(ValueError):
            calc[""] = 1


class TestLifetime:
    def test_close_releases_and_later_use_raises(self):
        calc = Calculator("1+2")
        with calc:
            assert calc.evaluate() == 3
        with pytest.raises(ValueError):
            calc.evaluate()
        calc.close()  # a second close does nothing

    def test_an_explicit_library_is_used_and_clear_singletons_leaves_calculators_working(self):
        library = Library(os.environ.get(exprcalc.LIBRARY_VARIABLE) or exprcalc.DEFAULT_NAME)
        with Calculator("2*3", library=library) as calc:
            library.clear_singletons()
            assert calc.evaluate() == 6

    def test_a_missing_library_names_the_path(self, tmp_path):
        missing = tmp_path / "libnothing.so"
        with pytest.raises(LibraryError, match="libnothing.so"):
            Library(missing)

    def test_a_library_without_the_exports_names_the_missing_one(self):
        fake = os.environ.get("EXPRCALC_FAKE_NO_EXPORTS")
        if not fake:
            pytest.skip("EXPRCALC_FAKE_NO_EXPORTS names no library")
        with pytest.raises(LibraryError, match="no export CalcIntf"):
            Library(fake)


def test_calculators_on_threads_give_the_results_of_one(calc):
    expression = "Sqr(x)/3 + Sin(x)"
    xs = [i * 0.25 for i in range(400)]
    calc.expression = expression
    expected = [bits(value) for value in calc.evaluate_rows(x=xs).results]
    found = [None] * 4

    def work(share):
        with Calculator(expression) as own:
            found[share] = [bits(value) for value in own.evaluate_rows(x=xs[share * 100:(share + 1) * 100]).results]

    threads = [threading.Thread(target=work, args=(share,)) for share in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert sum(found, []) == expected
