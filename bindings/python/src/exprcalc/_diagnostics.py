"""What the library's third interface tells: findings in an expression's text, the notes of an explained
evaluation, each a kind with a place and a sentence."""

import enum
from typing import NamedTuple, Union


class FindingKind(enum.IntEnum):
    """What an expression does that a reader may not expect (a later library may add kinds)."""
    UNKNOWN_NAME = 1
    VALUE_COUNT = 2
    MISSING_OPERAND = 3
    EXTRA_ARGUMENT = 4
    UNCLOSED_GROUP = 5
    UNOPENED_GROUP = 6
    JOINED_BY_SPACE = 7
    OPERATOR_IN_NAME = 8
    OPERATOR_BYTE = 9
    COMMA_OUTSIDE = 10
    OPERAND_BEFORE = 11
    INVALID_NUMBER = 12


class NoteKind(enum.IntEnum):
    """A rule of the language that made a value differ from plain arithmetic (a later library may add kinds)."""
    DIVISOR_GUARD = 1
    ZERO_SNAP = 2
    ROUNDED_OPERAND = 3
    ROOT_OF_MAGNITUDE = 4
    EQUAL_WITHIN_TOLERANCE = 5
    TRUTH_OF_NUMBER = 6
    FACTORIAL_RANGE = 7
    VALUE_COUNT = 8


class Finding(NamedTuple):
    """kind (a FindingKind or NoteKind, or the number of a kind this package does not know), the place as start
    and length in characters of the expression, and the library's sentence about it."""
    kind: Union[FindingKind, NoteKind, int]
    start: int
    length: int
    text: str


class Explanation(NamedTuple):
    """The value of an explained evaluation and the notes of the rules that shaped it, in order of evaluation."""
    value: float
    notes: list


def kind_of(kinds, number):
    try:
        return kinds(number)
    except ValueError:
        return number
