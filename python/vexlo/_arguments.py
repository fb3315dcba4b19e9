"""The arguments every function takes, checked and turned into what the C
functions take, and the error raised for data that cannot be encoded. Which
symbologies and data are taken is the companion library's rule, the one
every host follows."""
from __future__ import annotations

import ctypes
from typing import Optional, Tuple, Union

from . import _library
from ._build import BYTES_AS_LATIN1, REFUSAL_MESSAGE_SIZE
from ._symbologies import CODES, SymbologyName

# The symbologies by the vexlo tool's names, then by the C header's; any
# case of them is taken too.
SYMBOLOGIES = dict(CODES)

# A symbology: a name (in any case) or a code.
Symbology = Union[SymbologyName, str, int]


class VexloError(ValueError):
    """The data or a value cannot be used: the message says why, in the
    vexlo tool's words where the tool refuses the same. For refused data,
    `position` is the character concerned (counted from 1, in the decoded
    data with tilde), `byte` its byte and `character` the Unicode character
    the message names, each None where there is none."""

    def __init__(self, message: str, position: Optional[int] = None, byte: Optional[int] = None,
                 character: Optional[int] = None) -> None:
        super().__init__(message)
        self.position, self.byte, self.character = position, byte, character
        self._reason = 0  # VexloEncodeItem's VexloRefusalReason, for the package's own use

    def __reduce__(self):  # type: ignore[no-untyped-def]
        return type(self), (str(self), self.position, self.byte, self.character)


class VexloWarning(UserWarning):
    """Done, but worth a look: a problem the GS1 check found in data that
    was encoded, as the vexlo tool tells it; a picture drawn, but not quite
    as asked or not safe to scan (the X-dimension rounded to whole dots, a
    quiet zone below 10 modules, bars no darker than the background)."""


def flag(value: object, name: str) -> int:
    """A True/False argument as the C functions' 1/0; TypeError for anything
    else, so that a string such as "no" is not taken for True."""
    if not isinstance(value, bool):
        raise TypeError(f"{name} must be True or False, not {type(value).__name__}")
    return 1 if value else 0


def symbology_code(symbology: object) -> int:
    """The code of a symbology given by name (in any case) or code."""
    if isinstance(symbology, bool) or not isinstance(symbology, (int, str)):
        raise TypeError(f"symbology must be a name or an integer code, not {type(symbology).__name__}")
    message = ctypes.create_string_buffer(REFUSAL_MESSAGE_SIZE)
    code = _library.companion().VexloSymbologyCode(str(symbology).encode("utf-8", "surrogateescape"), message,
                                                   len(message))
    if code == -2:
        raise MemoryError("out of memory")
    if code < 0:
        raise VexloError(message.value.decode("utf-8", "replace"))
    return int(code)


def data_bytes(data: object) -> Tuple[bytes, int]:
    """`data` as the bytes the C functions take, and the flags that name its
    characters: a str whose characters are all U+0000-U+00FF as those bytes
    (named as Latin-1), any other str as UTF-8; bytes as they are."""
    if isinstance(data, str):
        try:
            return data.encode("latin-1"), BYTES_AS_LATIN1
        except UnicodeEncodeError:
            return data.encode("utf-8", "surrogatepass"), 0
    if isinstance(data, (bytes, bytearray)):
        return bytes(data), 0
    raise TypeError(f"data must be str or bytes, not {type(data).__name__}")
