"""Findings, explained evaluations, the place of a failure and the version, from the diagnostics interface."""

import os
import re

import pytest

from exprcalc import Calculator, ExprCalcError, FindingKind, NoteKind
from conftest import bits


@pytest.fixture
def calc():
    with Calculator() as calculator:
        if calculator._diagnostics is None:
            pytest.skip("the library under test has no diagnostics interface")
        yield calculator


def header_numbers(prefix):
    """NAME: value for the header's #defines or enumerators that start with prefix."""
    path = os.environ.get("EXPRCALC_HEADER")
    if not path:
        pytest.skip("EXPRCALC_HEADER names no header")
    with open(path, encoding="latin-1") as header:
        text = header.read()
    return {name: int(value) for name, value in re.findall(rf"\b{prefix}(\w+)\s*=?\s*(\d+)\b", text)}


def test_findings_are_in_order_of_place_with_their_kinds(calc):
    calc.expression = "2*(3+y"
    found = [(finding.kind, finding.start, finding.length) for finding in calc.findings]
    assert found == [(FindingKind.MISSING_OPERAND, 1, 1), (FindingKind.UNCLOSED_GROUP, 2, 1),
                     (FindingKind.UNKNOWN_NAME, 5, 1)]
    assert all(finding.text for finding in calc.findings)
    calc["y"] = 1
    assert FindingKind.UNKNOWN_NAME not in [finding.kind for finding in calc.findings]


@pytest.mark.parametrize("text, place", [("1+Ln(0)", (2, 2)), ("2 * (1..2)", (5, 4)), ("1+", (1, 1))])
def test_a_failure_carries_its_place_in_the_text_as_set(calc, text, place):
    with pytest.raises(ExprCalcError) as failure:
        calc.evaluate(text)
    assert (failure.value.start, failure.value.length) == place
    assert calc.evaluate("2-2") == 0  # a result of 0 after a failure is no failure


def test_explain_gives_the_value_of_evaluate_and_the_rules_that_shaped_it(calc):
    calc["x"] = 7.6
    explained = calc.explain("x%2.5 + 0.00000000001")
    assert bits(explained.value) == bits(calc.evaluate())
    assert [(note.kind, note.start) for note in explained.notes] == [(NoteKind.ROUNDED_OPERAND, 1),
                                                                     (NoteKind.ZERO_SNAP, 6)]
    with pytest.raises(ExprCalcError, match="division by zero") as failure:
        calc.explain("Ln(0)")
    assert failure.value.start == 0


def test_the_kinds_and_the_version_are_the_headers(calc):
    assert {kind.name: kind.value for kind in FindingKind} == header_numbers("CALC_FINDING_")
    assert {kind.name: kind.value for kind in NoteKind} == header_numbers("CALC_NOTE_")
    version = header_numbers("EXPRCALC_VERSION_")
    assert calc.version == (version["MAJOR"], version["MINOR"], version["PATCH"], version["BUILD"])


def test_without_the_diagnostics_interface_a_failure_has_its_message_and_no_place(calc, monkeypatch):
    monkeypatch.setattr(calc, "_diagnostics", None)
    with pytest.raises(ExprCalcError, match="division by zero") as failure:
        calc.evaluate("Ln(0)")
    assert failure.value.start is None
    assert calc.evaluate("2-2") == 0
