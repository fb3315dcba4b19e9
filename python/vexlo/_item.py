"""VexloEncodeItem, the rule by which every host encodes data: the texts, or
the refusal with its reason."""
from __future__ import annotations

import ctypes
from typing import NamedTuple

from . import _library
from ._arguments import VexloError
from ._build import TEXT_BUFFER_SIZE


class Encoded(NamedTuple):
    """What `encode` returns: the font text, to be set in the Vexlo Code 128
    font (characters U+0021-U+00CC, one for each byte the library writes),
    and the human-readable text to print under the bars."""
    font_text: str
    human_readable: str


def encode_item(code: int, raw: bytes, flags: int) -> Encoded:
    """VexloEncodeItem: the texts, or VexloError saying why it refused."""
    font = ctypes.create_string_buffer(TEXT_BUFFER_SIZE)
    human = ctypes.create_string_buffer(TEXT_BUFFER_SIZE)
    refusal = _library.Refusal(structSize=ctypes.sizeof(_library.Refusal))
    result = _library.companion().VexloEncodeItem(code, raw, len(raw), flags, font, TEXT_BUFFER_SIZE, human,
                                                  TEXT_BUFFER_SIZE, ctypes.byref(refusal))
    if result == -2:
        raise MemoryError("out of memory")
    if result != 0:
        position = refusal.position or None
        error = VexloError(refusal.message.decode("utf-8", "replace"), position,
                           refusal.byteValue if position else None,
                           refusal.character if refusal.character >= 0 else None)
        error._reason = result
        raise error
    return Encoded(font.value.decode("latin-1"), human.value.decode("latin-1"))
