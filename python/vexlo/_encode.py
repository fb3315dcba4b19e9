"""Encoding: the font text and the human-readable text of the data."""
from __future__ import annotations

import ctypes
from typing import NamedTuple

from . import _gs1, _library
from ._arguments import VexloError, data_bytes, flag, symbology_code
from ._build import NAME_LATIN1, NAME_UTF8, REFUSAL_MESSAGE_SIZE, TEXT_BUFFER_SIZE


class Encoded(NamedTuple):
    """What `encode` returns: the font text, to be set in the Vexlo Code 128
    font (characters U+0021-U+00CC, one for each byte the library writes),
    and the human-readable text to print under the bars."""
    font_text: str
    human_readable: str


def _why(code: int, data: bytes, tilde: int, as_text: bool) -> str:
    """Why the library refuses `data` (it reports only 0), in the vexlo
    tool's words, from the companion library. A str's characters are its
    bytes, so a byte 128-255 is named as that character."""
    message = ctypes.create_string_buffer(REFUSAL_MESSAGE_SIZE)
    naming = NAME_LATIN1 if as_text and not tilde else NAME_UTF8
    if _library.companion().VexloExplainRefusal(code, data, tilde, naming, None, None, message,
                                                 len(message)) < 0:
        raise MemoryError("out of memory")
    return message.value.decode("ascii")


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
        raise VexloError(_why(code, raw, tilde_option, as_text))
    if flag(strict, "strict"):
        _gs1.refuse_errors(code, raw, tilde_option, as_text)
    font = ctypes.create_string_buffer(TEXT_BUFFER_SIZE)
    human = ctypes.create_string_buffer(TEXT_BUFFER_SIZE)
    if _library.encoder().VexloEncode(code, raw, tilde_option, font, TEXT_BUFFER_SIZE, human,
                                      TEXT_BUFFER_SIZE) != 1:
        raise VexloError(_why(code, raw, tilde_option, as_text))
    return Encoded(font.value.decode("latin-1"), human.value.decode("latin-1"))
