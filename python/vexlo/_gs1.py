"""The GS1 check: what is wrong with GS1 data before it is printed."""
from __future__ import annotations

import ctypes
from typing import NamedTuple

from . import _library
from ._arguments import Symbology, VexloError, data_bytes, flag, symbology_code
from ._build import TILDE_ESCAPES
from ._item import encode_item
from ._symbologies import CODES, GS1_CODES

# Each GS1 symbology by the tool's name, which comes first in CODES.
_CHECKED_CODES = {code: next(name for name, c in CODES.items() if c == code) for code in sorted(GS1_CODES)}


class Problem(NamedTuple):
    """One problem the check found: the byte it concerns (counted from 1, in
    the decoded data with tilde), the AI ("" where none is concerned),
    "error" or "warning", a sentence saying what is wrong, and the kind: the
    name of the rule broken, which stays the same from release to release
    ("csum", "yymmd0", "length", "pairing", ...)."""
    position: int
    ai: str
    severity: str
    message: str
    kind: str

    @property
    def is_error(self) -> bool:
        """True for an error, False for a warning."""
        return self.severity == "error"

    def __str__(self) -> str:
        ai = f", ({self.ai})" if self.ai else ""
        return f"position {self.position}{ai}: {self.severity}: {self.message} [{self.kind}]"


def problems(code: int, data: bytes, flags: int) -> list[Problem]:
    """The check's problems; VexloError for another symbology or a zero byte."""
    if code not in _CHECKED_CODES:
        raise VexloError(f"the GS1 check takes {', '.join(_CHECKED_CODES.values())} data, not symbology {code}")
    if b"\0" in data:
        encode_item(code, data, flags)  # raises the refusal of a zero byte, which would end the data
    tilde = 1 if flags & TILDE_ESCAPES else 0
    check = _library.companion().VexloCheckGs1
    needed = ctypes.c_uint32()
    check(code, data, tilde, None, 0, ctypes.byref(needed))
    report = ctypes.create_string_buffer(needed.value)
    if check(code, data, tilde, report, needed.value, ctypes.byref(needed)) < 0:
        raise MemoryError("the GS1 check ran out of memory")
    found = []
    for line in report.value.decode("latin-1").splitlines():
        position, ai, severity, message, kind = line.split("\t")[:5]  # later fields may follow
        found.append(Problem(int(position), ai, severity, message, kind))
    return found


def check_gs1(data: str | bytes, symbology: Symbology = "gs1-bracketed", tilde: bool = False) -> list[Problem]:
    """Every problem the GS1 check finds in `data` as `encode` would encode it
    with `symbology` (gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc, by
    name or code):
    an empty list when there is none.

    >>> vexlo.check_gs1("(01)09506000134352(17)251231")
    []
    >>> for problem in vexlo.check_gs1("(01)09506000134353(17)251301"):
    ...     print(problem)
    position 18, (01): error: the check digit is 3, but the digits before it give 2: a digit is wrong or two are swapped [csum]
    position 25, (17): error: the date '251301' (YYMMDD) has month '13'; months run from 01 to 12 [yymmd0]
    >>> [problem.kind for problem in vexlo.check_gs1("(01)09506000134353(17)251301")]
    ['csum', 'yymmd0']

    Raises VexloError for other symbologies and for data `encode` could not
    take either.
    """
    code = symbology_code(symbology)
    raw, naming = data_bytes(data)
    return problems(code, raw, naming | (TILDE_ESCAPES if flag(tilde, "tilde") else 0))
