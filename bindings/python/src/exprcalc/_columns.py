"""A column of CalculateRows from what a Python caller has: a number (one value for every row), an object with
NumPy's array interface (read in place through its data pointer and stride, NumPy itself not imported), a buffer
of doubles, or any sequence of numbers (copied into an array of doubles)."""

import array
import ctypes
import numbers
import sys

_DOUBLE = ctypes.sizeof(ctypes.c_double)
_NATIVE_ORDER = "<" if sys.byteorder == "little" else ">"
_STRIDE_LIMIT = 2 ** 31


class Column:
    """Where row r of one parameter's values lies: address + r * stride * 8. length is None for a number, which
    every row reads. keep holds whatever the address points into for as long as the column lives."""

    def __init__(self, address, stride, length, keep, is_numpy=False):
        self.address = address
        self.stride = stride
        self.length = length
        self.keep = keep
        self.is_numpy = is_numpy

    def value_at(self, row):
        return ctypes.c_double.from_address(self.address + row * self.stride * _DOUBLE).value


def column_of(values):
    if isinstance(values, numbers.Real):
        return _number(values)
    interface = getattr(values, "__array_interface__", None)
    if interface is not None:
        return _array_interface(values, interface)
    if isinstance(values, array.array) and values.typecode == "d":
        return Column(values.buffer_info()[0], 1, len(values), values)
    if isinstance(values, (str, bytes)):
        raise TypeError("a column is a number or a sequence of numbers, not a text")
    try:
        view = memoryview(values)
    except TypeError:
        return _copy(values)
    return _buffer(values, view)


def _number(value):
    cell = ctypes.c_double(value)
    return Column(ctypes.addressof(cell), 0, None, cell)


def _array_interface(values, interface):
    shape = interface["shape"]
    if len(shape) == 0:
        return _number(float(values))
    if len(shape) != 1:
        raise ValueError(f"a column has one dimension, not {len(shape)}")
    strides = interface.get("strides")
    stride_bytes = _DOUBLE if strides is None else strides[0]
    in_place = (interface["typestr"] in (_NATIVE_ORDER + "f8", "=f8") and stride_bytes % _DOUBLE == 0
                and abs(stride_bytes // _DOUBLE) < _STRIDE_LIMIT)
    if not in_place:
        return _copy(values, is_numpy=True)
    return Column(interface["data"][0], stride_bytes // _DOUBLE, shape[0], values, is_numpy=True)


def _buffer(values, view):
    if view.ndim != 1 or view.format not in ("d", "@d", "=d", _NATIVE_ORDER + "d") or not view.c_contiguous \
            or view.readonly:
        return _copy(view)
    cells = (ctypes.c_double * len(view)).from_buffer(view)
    return Column(ctypes.addressof(cells), 1, len(view), (values, view, cells))


def _copy(values, is_numpy=False):
    """A column copied into doubles: the values convert as float() converts them."""
    copied = array.array("d", (float(value) for value in values))
    return Column(copied.buffer_info()[0] if copied else 0, 1, len(copied), copied, is_numpy)
