"""Finding and loading the shared library, and its binary interface in ctypes: the GUIDs, the column record and
the tables of methods, each method by its slot."""

import ctypes
import functools
import os
import sys

LIBRARY_VARIABLE = "EXPRCALC_LIBRARY"
ON_WINDOWS = sys.platform == "win32"
DEFAULT_NAME = "ExprCalc.dll" if ON_WINDOWS else "libexprcalc.so.2"

# The methods' and the exports' calling convention: __stdcall on Windows, the platform's own elsewhere.
_FUNCTYPE = ctypes.WINFUNCTYPE if ON_WINDOWS else ctypes.CFUNCTYPE


class LibraryError(OSError):
    """The library could not be loaded, or lacks one of its exports."""


class GUID(ctypes.Structure):
    _fields_ = [("Data1", ctypes.c_uint32), ("Data2", ctypes.c_uint16), ("Data3", ctypes.c_uint16),
                ("Data4", ctypes.c_uint8 * 8)]

    @classmethod
    def parse(cls, text):
        """The GUID written as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}."""
        digits = text.strip("{}").replace("-", "")
        raw = bytes.fromhex(digits)
        return cls(int.from_bytes(raw[0:4], "big"), int.from_bytes(raw[4:6], "big"),
                   int.from_bytes(raw[6:8], "big"), (ctypes.c_uint8 * 8)(*raw[8:16]))


IID_IUNKNOWN = GUID.parse("{00000000-0000-0000-C000-000000000046}")
IID_ICALCULATOR = GUID.parse("{117E6E53-3B97-46BC-AFA7-6BA970E7E9FC}")
IID_ICALCULATOR_ROWS = GUID.parse("{33BC9256-D347-4ED5-B2F5-4B0FD0C3FA04}")
IID_ICALCULATOR_DIAGNOSTICS = GUID.parse("{05D44F29-CF33-40BB-A5B9-9131F92BAF97}")

S_OK = 0
S_FALSE = 1
E_NOINTERFACE = -0x7FFFBFFE  # 0x80004002 as a signed 32-bit status
E_POINTER = -0x7FFFBFFD      # 0x80004003
E_INVALIDARG = -0x7FF8FFA9   # 0x80070057


class TCalcColumn(ctypes.Structure):
    """One parameter's values over the rows: row r reads Values[r * Stride], the stride counted in doubles."""
    _fields_ = [("ParamIndex", ctypes.c_int32), ("Stride", ctypes.c_int32),
                ("Values", ctypes.POINTER(ctypes.c_double))]


class TCalcFinding(ctypes.Structure):
    """A place in the expression's text (bytes of the text as set), what is found there, and a sentence about it."""
    _fields_ = [("Kind", ctypes.c_int32), ("Start", ctypes.c_uint32), ("Length", ctypes.c_uint32),
                ("Text", ctypes.c_char_p)]


_THIS = ctypes.c_void_p
_TEXT = ctypes.c_char_p
_STATUS = ctypes.c_int32
_COUNT = ctypes.c_uint32

# (slot, name, result, arguments after the interface itself), in slot order.
_IUNKNOWN_METHODS = (
    (0, "QueryInterface", _STATUS, (ctypes.POINTER(GUID), ctypes.POINTER(ctypes.c_void_p))),
    (1, "AddRef", _COUNT, ()),
    (2, "Release", _COUNT, ()),
)
ICALCULATOR_METHODS = _IUNKNOWN_METHODS + (
    (3, "AddParam", None, (_TEXT, ctypes.c_double)),
    (4, "ClearParams", None, (ctypes.c_bool,)),
    (5, "GetExpression", _TEXT, ()),
    (6, "SetExpression", None, (_TEXT,)),
    (7, "Calculate", ctypes.c_double, ()),
    (8, "CalculateBool", ctypes.c_bool, ()),
    (9, "CalcExpression", ctypes.c_double, (_TEXT,)),
    (10, "CalcExpressionBool", ctypes.c_bool, (_TEXT,)),
    (11, "GetErrorText", _TEXT, ()),
)
ICALCULATOR_ROWS_METHODS = _IUNKNOWN_METHODS + (
    (3, "ParamIndex", ctypes.c_int32, (_TEXT,)),
    (4, "SetParamValue", _STATUS, (ctypes.c_int32, ctypes.c_double)),
    (5, "CalculateRows", _STATUS, (ctypes.c_uint32, ctypes.POINTER(TCalcColumn), ctypes.c_uint32,
                                   ctypes.POINTER(ctypes.c_double), ctypes.POINTER(ctypes.c_void_p))),
    (6, "GetNameCount", ctypes.c_uint32, ()),
    (7, "GetName", _TEXT, (ctypes.c_uint32,)),
)
_COUNT_OUT = ctypes.POINTER(ctypes.c_uint32)
ICALCULATOR_DIAGNOSTICS_METHODS = _IUNKNOWN_METHODS + (
    (3, "GetFindingCount", ctypes.c_uint32, ()),
    (4, "GetFinding", _STATUS, (ctypes.c_uint32, ctypes.POINTER(TCalcFinding))),
    (5, "Explain", ctypes.c_double, ()),
    (6, "GetNoteCount", ctypes.c_uint32, ()),
    (7, "GetNote", _STATUS, (ctypes.c_uint32, ctypes.POINTER(TCalcFinding))),
    (8, "GetErrorPlace", _STATUS, (_COUNT_OUT, _COUNT_OUT)),
    (9, "GetVersion", None, (_COUNT_OUT, _COUNT_OUT, _COUNT_OUT, _COUNT_OUT)),
)


class Interface:
    """One interface pointer with its methods bound by slot: iface.Calculate() calls slot 7 with the pointer first.
    It holds no reference of its own: the owner releases it."""

    def __init__(self, pointer, methods):
        self.pointer = pointer
        table = ctypes.cast(ctypes.cast(pointer, ctypes.POINTER(ctypes.c_void_p))[0],
                            ctypes.POINTER(ctypes.c_void_p))
        for slot, name, result, arguments in methods:
            prototype = _FUNCTYPE(result, _THIS, *arguments)
            function = prototype(table[slot])
            setattr(self, name, _bound(function, pointer))


def _bound(function, pointer):
    def call(*arguments):
        return function(pointer, *arguments)
    return call


class Library:
    """The loaded library: its two exports, CalcIntf (through new_calculator) and ClearSingletons."""

    def __init__(self, path=None):
        self.path = _choose_path(path)
        loader = ctypes.WinDLL if ON_WINDOWS else ctypes.CDLL
        try:
            self._dll = loader(self.path)
        except OSError as error:
            raise LibraryError(f"cannot load the ExprCalc library '{self.path}': {error}") from None
        self._calc_intf = _export(self._dll, self.path, "CalcIntf", None, ctypes.POINTER(ctypes.c_void_p))
        self._clear_singletons = _export(self._dll, self.path, "ClearSingletons", None)

    def new_calculator(self):
        """The pointer of a new calculator's ICalculator, holding one reference; MemoryError when none is made."""
        pointer = ctypes.c_void_p()
        self._calc_intf(ctypes.byref(pointer))
        if not pointer.value:
            raise MemoryError("the ExprCalc library could not make a calculator")
        return pointer.value

    def clear_singletons(self):
        """Frees the library's module-wide registry; calculators are not affected."""
        self._clear_singletons()


def _choose_path(path):
    """An explicit path, then the environment variable, then a library installed beside this package, then the
    platform's search for the default name."""
    if path:
        return os.fspath(path)
    if os.environ.get(LIBRARY_VARIABLE):
        return os.environ[LIBRARY_VARIABLE]
    try:
        from . import _installed  # written by cmake --install beside the library
    except ImportError:
        return DEFAULT_NAME
    return os.path.normpath(os.path.join(os.path.dirname(__file__), _installed.LIBRARY))


def _export(dll, path, name, result, *arguments):
    try:
        function = getattr(dll, name)
    except AttributeError:
        raise LibraryError(f"the library '{path}' has no export {name}") from None
    function.restype = result
    function.argtypes = arguments
    return function


@functools.lru_cache(maxsize=None)
def default_library():
    """The library found as Library() finds it, loaded once for every calculator that names none."""
    return Library()
