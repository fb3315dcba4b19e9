"""The GS1 check: what is wrong with GS1 data before it is printed."""
from __future__ import annotations

import ctypes
from typing import NamedTuple

from . import _library, _messages
from ._arguments import Symbology, VexloError, data_bytes, flag, symbology_code
from ._build import BYTES_AS_LATIN1, COMPACT_SYMBOL, GS1_ERROR, TILDE_ESCAPES
from ._item import encode_item
from ._symbologies import GS1_CODES


class Problem(NamedTuple):
    """One problem the check found: where it is (the character concerned,
    counted from 1, in the decoded data with tilde), the AI ("" where none is
    concerned), "error" or "warning", a sentence saying what is wrong, the
    kind: the name of the rule broken, which stays the same from release to
    release ("csum", "yymmd0", "length", "pairing", ...), how many
    characters from its position it covers, and the line the vexlo tool
    prints for it, which str() gives."""
    position: int
    ai: str
    severity: str
    message: str
    kind: str
    length: int
    line: str

    @property
    def is_error(self) -> bool:
        """True for an error, False for a warning."""
        return self.severity == "error"

    def __str__(self) -> str:
        return self.line


class _Problem(ctypes.Structure):
    """VexloGs1Problem, field by field."""
    _fields_ = [("structSize", ctypes.c_uint32), ("severity", ctypes.c_int32), ("position", ctypes.c_int32),
                ("length", ctypes.c_int32), ("ai", ctypes.c_char_p), ("kind", ctypes.c_char_p),
                ("message", ctypes.c_char_p), ("line", ctypes.c_char_p)]


def problems(symbology: Symbology, code: int, data: bytes, flags: int) -> list[Problem]:
    """The problems of the check of `data` as VexloEncodeItem takes it with
    `flags` and `symbology`, whose `code` it is: a str's characters are its
    bytes, so a byte 128-255 of one is named and counted as that character,
    but one an escape makes."""
    if code not in GS1_CODES:
        raise VexloError(_messages.gs1_check_symbology(str(symbology)))
    if b"\0" in data:
        encode_item(code, data, flags)  # raises the refusal of a zero byte, which would end the data
    if flags & TILDE_ESCAPES:
        flags &= ~BYTES_AS_LATIN1
    library = _library.companion()
    handle = ctypes.c_void_p()
    count = library.VexloCheckGs1Data(code, data, flags, ctypes.byref(handle))
    if count < 0:
        raise MemoryError("the GS1 check ran out of memory")
    try:
        found = []
        for index in range(count):
            problem = _Problem(structSize=ctypes.sizeof(_Problem))
            library.VexloGetGs1Problem(handle, index, ctypes.byref(problem))
            text = [field.decode("ascii") for field in (problem.ai, problem.message, problem.kind, problem.line)]
            severity = "error" if problem.severity == GS1_ERROR else "warning"
            found.append(Problem(problem.position, text[0], severity, text[1], text[2], problem.length, text[3]))
        return found
    finally:
        library.VexloFreeGs1Problems(handle)


def check_gs1(data: str | bytes, symbology: Symbology = "gs1-bracketed", tilde: bool = False,
              compact: bool = False) -> list[Problem]:
    """Every problem the GS1 check finds in `data` as `encode` would encode it
    with `symbology` (gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc, by
    name or code), `tilde` and `compact` (the shortest symbol, whose data
    characters the check then counts): an empty list when there is none.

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
    return problems(symbology, code, raw, naming | (TILDE_ESCAPES if flag(tilde, "tilde") else 0) |
                    (COMPACT_SYMBOL if flag(compact, "compact") else 0))
