"""Encoding: the font text and the human-readable text of the data."""
from __future__ import annotations

import ctypes
from typing import NamedTuple

from . import _gs1, _library
from ._arguments import VexloError, data_bytes, flag, symbology_code

_BUFFER_SIZE = 4096  # no longer text is ever returned


class Encoded(NamedTuple):
    """What `encode` returns: the font text, to be set in the Vexlo Code 128
    font (characters U+0021-U+00CC, one for each byte the library writes),
    and the human-readable text to print under the bars."""
    font_text: str
    human_readable: str


def _encode(code: int, data: bytes, tilde: int, font: ctypes.Array[ctypes.c_char] | None,
            human: ctypes.Array[ctypes.c_char] | None) -> int:
    size = _BUFFER_SIZE
    return int(_library.encoder().VexloEncode(code, data, tilde, font, size if font else 0, human,
                                              size if human else 0))


def _decoded_up_to_zero(data: bytes, tilde: bool) -> bytes | None:
    """What the library decodes `data` to, up to its first decoded zero byte,
    or None when that text would not fit: a code outside the symbology table
    encodes nothing and gives that text as its human-readable text."""
    if not data:
        return b""
    human = ctypes.create_string_buffer(b"\xff" * _BUFFER_SIZE, _BUFFER_SIZE)
    _encode(0, data, 1 if tilde else 0, None, human)
    return human.value if b"\0" in human.raw else None


def _zero_escape_after(data: bytes, before: bytes) -> int | None:
    """Where the escape starts that gives the zero byte after the text `before`
    that `data` decodes to: the first "~d" that decodes to zero on its own and
    that the data before it decodes to exactly `before`."""
    start = data.find(b"~d", len(before))
    while start != -1 and start + 5 <= len(data):
        if _decoded_up_to_zero(data[start:start + 5], True) == b"" and \
                _decoded_up_to_zero(data[:start], True) == before:
            return start
        start = data.find(b"~d", start + 1)
    return None


def _decoded_data(data: bytes, tilde: bool) -> bytes:
    """The decoded data as far as the library shows it, zero bytes included:
    after each decoded zero the rest of the data is decoded on its own. Past
    8192 decoded bytes the font text is too long whatever follows, so the
    library is shown a window of the data that holds that much."""
    enough = 2 * _BUFFER_SIZE
    window = 5 * enough + 5  # an escape is 5 bytes
    decoded, offset = b"", 0
    while len(decoded) < enough and offset < len(data):
        rest = data[offset:offset + window]
        segment = _decoded_up_to_zero(rest, tilde)
        if segment is None:
            break
        zero = _zero_escape_after(rest, segment) if tilde else None
        if zero is None and offset + len(rest) < len(data):
            segment = segment[:-4]  # an escape cut by the window's end reads as up to 4 plain bytes
        decoded += segment
        if zero is None:
            break
        decoded += b"\0"
        offset += zero + 5
    return decoded


def _high_byte_reason(decoded: bytes, where: str, as_text: bool) -> str | None:
    """The first byte 128-255 named as the user typed it: as a character when
    the text is valid UTF-8 (or was given as str), otherwise as a byte."""
    at = next((i for i, byte in enumerate(decoded) if byte >= 0x80), None)
    if at is None:
        return None
    try:
        text = decoded.decode("latin-1" if as_text else "utf-8")
    except UnicodeDecodeError:
        return f"byte 0x{decoded[at]:02X} at position {at + 1}{where} has no Code 128 symbol"
    position = len(decoded[:at].decode("latin-1" if as_text else "utf-8"))
    return f"character U+{ord(text[position]):04X} at position {position + 1}{where} has no Code 128 symbol"


def _why(code: int, data: bytes, tilde: bool, as_text: bool) -> str:
    """Why the library refused `data`: it reports only 0."""
    if not data:
        return "empty data cannot be encoded with the tilde option" if tilde else "empty data"
    if _decoded_up_to_zero(data, tilde) is None:
        return f"data too long: the human-readable text would be {_BUFFER_SIZE} bytes or more"
    where = " of the decoded data" if tilde else ""
    decoded = _decoded_data(data, tilde)
    reason = _high_byte_reason(decoded, where, as_text and not tilde)
    if reason:
        return reason
    if code in (106, 107):
        at = next((i for i, byte in enumerate(decoded) if byte in b"()\0"), None)
        if at is not None and decoded[at] == 0:
            return "a zero byte (~d000) has no place in a GTIN-14 or SSCC-18"
        if at is not None:
            return f"'{chr(decoded[at])}' at position {at + 1}{where} has no place in a GTIN-14 or SSCC-18"
    return f"data too long: its font text would be {_BUFFER_SIZE} bytes or more"


def encode(data: str | bytes, symbology: str | int = "auto", tilde: bool = False,
           strict: bool = False) -> Encoded:
    """The font text and the human-readable text of `data`.

    `data` is a str of Latin-1 characters or bytes; `symbology` a name of
    SYMBOLOGIES or a numeric code; `tilde` decodes "~dNNN" escapes into the
    byte NNN; `strict` refuses GS1 data that check_gs1 finds errors in.

    >>> vexlo.encode("1234567890123", symbology="gtin14")
    Encoded(font_text='ËÈ!,BXnz,?jÌ', human_readable='(01)12345678901231')
    >>> vexlo.encode("A~d009B", tilde=True).font_text.encode("latin-1").hex(" ")
    'ca 41 c7 69 c6 42 c4 cc'
    >>> vexlo.encode("café")
    Traceback (most recent call last):
    vexlo.VexloError: character U+00E9 at position 4 has no Code 128 symbol

    Raises VexloError for data that cannot be encoded (with the reason the
    vexlo tool gives), a symbology code out of range or an unknown name, and
    TypeError for arguments of the wrong type.
    """
    as_text = isinstance(data, str)
    code = symbology_code(symbology)
    tilde_option, raw = flag(tilde, "tilde"), data_bytes(data)
    if not raw:  # the library gives a symbol without data, which no host prints
        raise VexloError(_why(code, raw, tilde, as_text))
    if flag(strict, "strict"):
        _gs1.refuse_errors(code, raw, tilde_option)
    font = ctypes.create_string_buffer(_BUFFER_SIZE)
    human = ctypes.create_string_buffer(_BUFFER_SIZE)
    if _encode(code, raw, tilde_option, font, human) != 1:
        raise VexloError(_why(code, raw, tilde, as_text))
    return Encoded(font.value.decode("latin-1"), human.value.decode("latin-1"))
