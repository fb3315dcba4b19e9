"""The GS1 check, from the VexloGs1Check library.

    >>> import vexlo
    >>> for problem in vexlo.check_gs1("(01)09506000134353(17)251301"):
    ...     print(problem.position, problem.ai, problem.severity, problem.message)
    18 01 error the check digit is 3, but the digits before it give 2: a digit is wrong or two are swapped
    25 17 error the date '251301' (YYMMDD) has month '13'; months run from 01 to 12
"""
import ctypes
from typing import List, NamedTuple, Union

from . import VexloError, _checked_arguments, _load_library

_CHECKED_CODES = {104: "gs1", 105: "gs1-bracketed", 106: "gtin14", 107: "sscc18"}


class Problem(NamedTuple):
    """One problem: the byte it concerns (from 1, in the decoded data with
    tilde), the AI ("" where none is concerned), "error" or "warning", and a
    sentence saying what is wrong."""
    position: int
    ai: str
    severity: str
    message: str

    @property
    def is_error(self) -> bool:
        return self.severity == "error"

    def __str__(self):
        ai = f", ({self.ai})" if self.ai else ""
        return f"position {self.position}{ai}: {self.severity}: {self.message}"


_check_function = None


def _function():
    global _check_function
    if _check_function is None:
        function = _load_library("VexloGs1Check", "VEXLO_GS1CHECK_LIBRARY").VexloCheckGs1
        function.argtypes = [ctypes.c_int16, ctypes.c_char_p, ctypes.c_int16, ctypes.c_char_p, ctypes.c_uint32,
                             ctypes.POINTER(ctypes.c_uint32)]
        function.restype = ctypes.c_int32
        _check_function = function
    return _check_function


def _problems(code, data, tilde):
    if code not in _CHECKED_CODES:
        raise VexloError(f"the GS1 check takes {', '.join(_CHECKED_CODES.values())} data, not symbology {code}")
    needed = ctypes.c_uint32()
    _function()(code, data, 1 if tilde else 0, None, 0, ctypes.byref(needed))
    report = ctypes.create_string_buffer(needed.value)
    count = _function()(code, data, 1 if tilde else 0, report, needed.value, ctypes.byref(needed))
    if count < 0:
        raise MemoryError("the GS1 check ran out of memory")
    problems = []
    for line in report.value.decode("latin-1").splitlines():
        position, ai, severity, message = line.split("\t")[:4]
        problems.append(Problem(int(position), ai, severity, message))
    return problems


def check_gs1(data: Union[str, bytes], symbology: Union[str, int] = "gs1-bracketed",
              tilde: bool = False) -> List[Problem]:
    """Every problem the GS1 check finds in `data` as `encode` would encode it
    with `symbology` (gs1, gs1-bracketed, gtin14 or sscc18, by name or code):
    an empty list when there is none. Raises VexloError for other symbologies
    and for data `encode` could not take either."""
    code, data = _checked_arguments(data, symbology, tilde)
    return _problems(code, data, tilde)


def refuse_errors(code, data, tilde):
    """Raises VexloError naming the errors the check finds, for encode(strict=True)."""
    errors = [problem for problem in _problems(code, data, tilde) if problem.is_error]
    if errors:
        raise VexloError("; ".join(str(problem) for problem in errors))
