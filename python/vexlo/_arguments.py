"""The arguments every function takes, checked and turned into what the C
functions take, and the error raised for data that cannot be encoded."""
from __future__ import annotations

from ._build import SYMBOLOGY_CODES

# The symbologies by the vexlo tool's names, then by the C header's.
SYMBOLOGIES = {
    **{name: SYMBOLOGY_CODES[header_name] for name, header_name in [
        ("auto", "Code128Auto"), ("a", "Code128A"), ("b", "Code128B"), ("c", "Code128C"),
        ("gs1", "Gs1128"), ("gs1-bracketed", "Gs1128Bracketed"), ("gtin14", "Gtin14"), ("sscc18", "Sscc18")]},
    **SYMBOLOGY_CODES,
}


class VexloError(ValueError):
    """The data or a value cannot be used: the message says why, in the
    vexlo tool's words where the tool refuses the same."""


def flag(value: object, name: str) -> int:
    """A True/False argument as the C functions' 1/0; TypeError for anything
    else, so that a string such as "no" is not taken for True."""
    if not isinstance(value, bool):
        raise TypeError(f"{name} must be True or False, not {type(value).__name__}")
    return 1 if value else 0


def symbology_code(symbology: object) -> int:
    """The code of a symbology given by name or code."""
    if isinstance(symbology, bool) or not isinstance(symbology, (int, str)):
        raise TypeError(f"symbology must be a name or an integer code, not {type(symbology).__name__}")
    if isinstance(symbology, int):
        if not -32768 <= symbology <= 32767:
            raise VexloError(f"symbology code {symbology} is not a 16-bit integer")
        return symbology
    if symbology in SYMBOLOGIES:
        return SYMBOLOGIES[symbology]
    raise VexloError(f"unknown symbology {symbology!r}; use one of {', '.join(list(SYMBOLOGIES)[:8])} "
                     "or a numeric code")


def data_bytes(data: object) -> bytes:
    """`data` as the bytes the C functions take: a str of Latin-1 characters
    (each the byte of its code) or bytes, without a zero byte, which would
    end the data there."""
    if isinstance(data, str):
        try:
            raw = data.encode("latin-1")
        except UnicodeEncodeError as error:
            raise VexloError(f"character U+{ord(data[error.start]):04X} at position {error.start + 1} "
                             "has no Code 128 symbol") from None
    elif isinstance(data, (bytes, bytearray)):
        raw = bytes(data)
    else:
        raise TypeError(f"data must be str or bytes, not {type(data).__name__}")
    if b"\0" in raw:
        raise VexloError(f"a zero byte at position {raw.index(0) + 1} would end the data; "
                         "write it as ~d000 with tilde=True")
    return raw
