"""The calculator: one library calculator with its interfaces, its parameters as a mapping, evaluations that
raise on failure (with the place where the library tells it), many rows in one call, and the findings and notes of
the diagnostics interface."""

import array
import ctypes
import math
import sys
from collections.abc import MutableMapping
from typing import List, NamedTuple, Optional

from ._columns import column_of
from ._diagnostics import Explanation, Finding, FindingKind, NoteKind, kind_of
from ._library import (ICALCULATOR_DIAGNOSTICS_METHODS, ICALCULATOR_METHODS, ICALCULATOR_ROWS_METHODS,
                       IID_ICALCULATOR_DIAGNOSTICS, IID_ICALCULATOR_ROWS, S_OK, Interface, LibraryError, TCalcColumn,
                       TCalcFinding, default_library)

# The parameters that a new calculator and ClearParams(True) hold, in their order, with their values.
_DEFAULT_PARAMS = (("INF", math.inf), ("PI", math.pi))
_MAX_ROWS = 2 ** 32 - 1


class ExprCalcError(Exception):
    """An evaluation failed: message is the library's own text, expression the text evaluated, and start and
    length the place in it of what failed (None from a library without the diagnostics interface)."""

    def __init__(self, message, expression, start=None, length=None):
        super().__init__(message)
        self.message = message
        self.expression = expression
        self.start = start
        self.length = length


class Rows(NamedTuple):
    """The outcome of evaluate_rows: results[r] is row r's value (0 for a failed row) and errors[r] its message,
    or None where the row succeeded."""
    results: object
    errors: List[Optional[str]]


def encode_text(text):
    """A text for the library: one byte per character (Latin-1), so that a place in the text is a place in the
    str; bytes pass as they are. None is the empty text."""
    if text is None:
        return b""
    raw = bytes(text) if isinstance(text, (bytes, bytearray)) else str(text).encode("latin-1")
    if b"\0" in raw:
        raise ValueError("a text for the library cannot hold a NUL character")
    return raw


def decode_text(raw):
    return "" if raw is None else raw.decode("latin-1")


class Params(MutableMapping):
    """The calculator's parameter list as a mapping. A name is found as an expression finds it (the first entry
    of that name, case-insensitively); setting an unknown name appends an entry, setting a known one replaces its
    value in place. The library cannot read a value back, so the values are kept here as they were set."""

    def __init__(self, calculator):
        self._calculator = calculator
        self._entries = [list(entry) for entry in _DEFAULT_PARAMS]

    def position(self, name):
        """The position of the entry that name reads, or -1."""
        return self._calculator._rows_interface.ParamIndex(encode_text(name))

    def __getitem__(self, name):
        position = self.position(name)
        if position < 0:
            raise KeyError(name)
        return self._entries[position][1]

    def __setitem__(self, name, value):
        value = float(value)
        position = self.position(name)
        if position >= 0:
            self._calculator._rows_interface.SetParamValue(position, value)
            self._entries[position][1] = value
            return
        raw = encode_text(name)
        if not raw:
            raise ValueError("a parameter needs a name")
        self._calculator._calc_interface.AddParam(raw, value)
        if self.position(raw) != len(self._entries):
            raise MemoryError(f"the ExprCalc library could not add the parameter '{name}'")
        self._entries.append([decode_text(raw), value])

    def __delitem__(self, name):
        position = self.position(name)
        if position < 0:
            raise KeyError(name)
        kept = self._entries[:position] + self._entries[position + 1:]
        self.clear(keep_defaults=False)
        for entry_name, value in kept:
            self[entry_name] = value

    def __iter__(self):
        """The names an expression can reach, in the list's order."""
        return iter([name for position, (name, _) in enumerate(self._entries) if self.position(name) == position])

    def __len__(self):
        return sum(1 for _ in self)

    def clear(self, keep_defaults=False):
        """Empties the list; with keep_defaults, INF and PI are added again."""
        self._calculator._calc_interface.ClearParams(bool(keep_defaults))
        self._entries = [list(entry) for entry in _DEFAULT_PARAMS] if keep_defaults else []

    def __repr__(self):
        return f"Params({dict(self)!r})"

    def _row_values_set(self, positions, values):
        for position, value in zip(positions, values):
            self._entries[position][1] = value


class Calculator:
    """One calculator of the library. One call at a time: give each thread a calculator of its own (the library
    runs distinct calculators on distinct threads at once, and ctypes releases the GIL during each call).

        with Calculator("rate*hours + 12") as calc:
            calc["rate"] = 42.5
            calc.params.update(hours=8)
            calc.evaluate()  # 352.0
    """

    def __init__(self, expression=None, params=None, *, library=None):
        self._library = library if library is not None else default_library()
        self._calc = Interface(self._library.new_calculator(), ICALCULATOR_METHODS)
        self._rows = self._diagnostics = None
        self._rows = Interface(self._query(IID_ICALCULATOR_ROWS), ICALCULATOR_ROWS_METHODS)
        diagnostics = self._query(IID_ICALCULATOR_DIAGNOSTICS, required=False)
        if diagnostics:
            self._diagnostics = Interface(diagnostics, ICALCULATOR_DIAGNOSTICS_METHODS)
        self.params = Params(self)
        if params:
            self.params.update(params)
        if expression is not None:
            self.expression = expression

    def _query(self, iid, required=True):
        """The interface's pointer with one reference; None when the library lacks it and it is not required."""
        out = ctypes.c_void_p()
        if self._calc.QueryInterface(ctypes.byref(iid), ctypes.byref(out)) == S_OK and out.value:
            return out.value
        if not required:
            return None
        self.close()
        raise LibraryError("the ExprCalc library's calculator lacks an interface this package needs")

    # The interfaces, or ValueError once closed.
    @property
    def _calc_interface(self):
        if self._calc is None:
            raise ValueError("the calculator is closed")
        return self._calc

    @property
    def _rows_interface(self):
        if self._rows is None:
            raise ValueError("the calculator is closed")
        return self._rows

    @property
    def _diagnostics_interface(self):
        self._calc_interface  # closed or not
        if self._diagnostics is None:
            raise LibraryError("this ExprCalc library has no diagnostics interface (it is older than this package)")
        return self._diagnostics

    @property
    def library(self):
        return self._library

    @property
    def expression(self):
        """The expression exactly as last set; setting it prepares it (any text is accepted until evaluated)."""
        return decode_text(self._calc_interface.GetExpression())

    @expression.setter
    def expression(self, text):
        self._calc_interface.SetExpression(encode_text(text))

    def __getitem__(self, name):
        return self.params[name]

    def __setitem__(self, name, value):
        self.params[name] = value

    def __delitem__(self, name):
        del self.params[name]

    def __contains__(self, name):
        return name in self.params

    def value(self):
        """Calculate as the library gives it: 0 for a failure, whose message error_text holds."""
        return self._calc_interface.Calculate()

    def truth(self):
        """CalculateBool as the library gives it: false for a failure."""
        return bool(self._calc_interface.CalculateBool())

    @property
    def error_text(self):
        """The message of the most recent failure on this calculator, never cleared (empty before any)."""
        return decode_text(self._calc_interface.GetErrorText())

    def evaluate(self, expression=None):
        """The value of the expression (set first when given); ExprCalcError with the library's message and the
        place of the failure when the evaluation fails, which a result of 0 alone could not tell."""
        if expression is not None:
            self.expression = expression
        value = self._calc_interface.Calculate()
        if value != 0:  # a failure returns 0, so any other result (NaN too) is a success
            return value
        if self._diagnostics is not None:
            self._raise_if_failed()
            return value
        # A library without the diagnostics interface: the one row of CalculateRows has its own message.
        result = ctypes.c_double()
        error = ctypes.c_void_p()
        self._rows_interface.CalculateRows(1, None, 0, ctypes.byref(result), ctypes.byref(error))
        if error.value:
            raise ExprCalcError(decode_text(ctypes.string_at(error.value)), self.expression)
        return result.value

    def _raise_if_failed(self):
        """ExprCalcError when the last evaluation failed: the diagnostics interface has its place then."""
        start, length = ctypes.c_uint32(), ctypes.c_uint32()
        if self._diagnostics.GetErrorPlace(ctypes.byref(start), ctypes.byref(length)) == S_OK:
            raise ExprCalcError(self.error_text, self.expression, start.value, length.value)

    def evaluate_bool(self, expression=None):
        """The value read as a truth value (more than 1e-10 from zero, NaN false); ExprCalcError on failure."""
        value = self.evaluate(expression)
        return value != 0 and not math.isnan(value)

    @property
    def names(self):
        """The distinct names the expression reads, in order of first appearance."""
        rows = self._rows_interface
        return [decode_text(rows.GetName(index)) for index in range(rows.GetNameCount())]

    @property
    def unknown_names(self):
        """The names the expression reads that no parameter holds: the language skips them without a failure."""
        return [name for name in self.names if self.params.position(name) < 0]

    @property
    def findings(self):
        """What the expression does that a reader may not expect, in order of place: Finding(kind, start, length,
        text) with a FindingKind."""
        diagnostics = self._diagnostics_interface
        return [_finding(diagnostics.GetFinding, index, FindingKind)
                for index in range(diagnostics.GetFindingCount())]

    def explain(self, expression=None):
        """Evaluates as evaluate() does (the same value, bit for bit, or the same ExprCalcError) and returns
        Explanation(value, notes): each note a Finding with a NoteKind, placed on the operator or function whose
        rule gave a value other than plain arithmetic would. Slower than evaluate(): for showing a user."""
        if expression is not None:
            self.expression = expression
        diagnostics = self._diagnostics_interface
        value = diagnostics.Explain()
        if value == 0:
            self._raise_if_failed()
        notes = [_finding(diagnostics.GetNote, index, NoteKind) for index in range(diagnostics.GetNoteCount())]
        return Explanation(value, notes)

    @property
    def version(self):
        """The library's version as (major, minor, patch, build)."""
        numbers = [ctypes.c_uint32() for _ in range(4)]
        self._diagnostics_interface.GetVersion(*map(ctypes.byref, numbers))
        return tuple(number.value for number in numbers)

    def evaluate_rows(self, columns=None, /, **named_columns):
        """Evaluates the expression once per row. Each column names a parameter (added with 0 when missing) and
        gives its values: a number for every row, or a sequence, all of one length. NumPy arrays of float64 are
        read in place, through their stride when not contiguous; other buffers of doubles too; anything else is
        copied. Returns Rows(results, errors): results a NumPy array when a column was one, else an
        array.array('d'). The parameters keep the last row's values, as the library leaves them."""
        given = dict(columns or {}, **named_columns)
        prepared = {name: column_of(values) for name, values in given.items()}
        count = _row_count(prepared)
        positions = [self._position_for(name) for name in prepared]
        results = _results_buffer(count, any(column.is_numpy for column in prepared.values()))
        if count == 0:
            return Rows(results, [])
        table = (TCalcColumn * max(len(prepared), 1))()
        for entry, position, column in zip(table, positions, prepared.values()):
            entry.ParamIndex = position
            entry.Stride = column.stride
            entry.Values = ctypes.cast(column.address, ctypes.POINTER(ctypes.c_double))
        errors = (ctypes.c_void_p * count)()
        status = self._rows_interface.CalculateRows(count, table, len(prepared), _address_of(results), errors)
        if status != S_OK:
            raise RuntimeError(f"CalculateRows refused the columns (status {status & 0xFFFFFFFF:#010x})")
        self.params._row_values_set(positions, [column.value_at(count - 1) for column in prepared.values()])
        return Rows(results, _messages(errors))

    def _position_for(self, name):
        if self.params.position(name) < 0:
            self.params[name] = 0.0
        return self.params.position(name)

    def close(self):
        """Releases the calculator; any later use raises ValueError. A second close does nothing."""
        diagnostics, self._diagnostics = self._diagnostics, None
        rows, self._rows = self._rows, None
        calc, self._calc = self._calc, None
        if diagnostics is not None:
            diagnostics.Release()
        if rows is not None:
            rows.Release()
        if calc is not None:
            calc.Release()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def __del__(self):
        if getattr(self, "_calc", None) is not None:
            self.close()

    def __repr__(self):
        state = "closed" if self._calc is None else repr(self.expression)
        return f"Calculator({state})"


def _finding(read, index, kinds):
    entry = TCalcFinding()
    if read(index, ctypes.byref(entry)) != S_OK:
        raise RuntimeError(f"the ExprCalc library gave no entry {index}")
    return Finding(kind_of(kinds, entry.Kind), entry.Start, entry.Length, decode_text(entry.Text))


def _row_count(columns):
    lengths = {column.length for column in columns.values() if column.length is not None}
    if not lengths:
        raise ValueError("evaluate_rows needs at least one column of values, not only numbers")
    if len(lengths) > 1:
        raise ValueError(f"the columns differ in length: {sorted(lengths)}")
    count = lengths.pop()
    if count > _MAX_ROWS:
        raise ValueError(f"one call takes at most {_MAX_ROWS} rows")
    return count


def _results_buffer(count, as_numpy):
    numpy = sys.modules.get("numpy") if as_numpy else None
    if numpy is not None:
        return numpy.zeros(count)
    return array.array("d", bytes(count * ctypes.sizeof(ctypes.c_double)))


def _address_of(results):
    interface = getattr(results, "__array_interface__", None)
    address = interface["data"][0] if interface is not None else results.buffer_info()[0]
    return ctypes.cast(address, ctypes.POINTER(ctypes.c_double))


def _messages(errors):
    """Each row's message or None; the library's few texts are decoded once each."""
    decoded = {}
    messages = []
    for pointer in errors:
        if pointer is None:
            messages.append(None)
            continue
        if pointer not in decoded:
            decoded[pointer] = decode_text(ctypes.string_at(pointer))
        messages.append(decoded[pointer])
    return messages
