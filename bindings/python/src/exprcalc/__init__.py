"""ExprCalc from Python: evaluates arithmetic, comparison and logical expressions in the ExprCalc library, loaded
through ctypes (no compiled part).

    from exprcalc import Calculator
    with Calculator("rate*hours + 12", {"rate": 42.5, "hours": 8}) as calc:
        print(calc.evaluate())  # 352.0

The library is found by the path given to Library(path), then the environment variable EXPRCALC_LIBRARY, then a
library installed beside this package by cmake --install, then the platform's search for libexprcalc.so.2 (Linux)
or ExprCalc.dll (Windows).
"""

from ._calculator import Calculator, ExprCalcError, Params, Rows
from ._diagnostics import Explanation, Finding, FindingKind, NoteKind
from ._library import DEFAULT_NAME, LIBRARY_VARIABLE, Library, LibraryError, default_library

__all__ = ["Calculator", "ExprCalcError", "Explanation", "Finding", "FindingKind", "Library", "LibraryError",
           "NoteKind", "Params", "Rows", "default_library", "DEFAULT_NAME", "LIBRARY_VARIABLE"]
__version__ = "2.0.0"
