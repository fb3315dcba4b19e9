"""Pictures of the symbol, SVG and PNG, drawn by the companion library with
the renderer the vexlo tool uses. svg() and png() themselves, with a keyword
argument for each picture option, are generated from the project's table of
picture options (_pictures.py)."""
from __future__ import annotations

import ctypes
import warnings
from collections.abc import Mapping

from . import _library
from ._arguments import VexloError, VexloWarning
from ._build import DRAW_NO_MEMORY, DRAWN, NAMES_C, OPTION_SET, REFUSAL_MESSAGE_SIZE
from ._encode import encode_checked

_NOTE_SIZE = 1024  # a few sentences
_FIRST_SIZE = 1 << 16  # most pictures fit, so most are drawn once
_TYPE_NAMES = {"int": "an integer", "mm": "a number of millimetres", "colour": "a colour", "bool": "True or False"}


def _as_text(name: str, kind: str, value: object) -> str:
    """The option's value as the text the library takes and checks; only
    values of the wrong Python type are refused here."""
    if kind == "bool" and isinstance(value, bool):
        return "true" if value else "false"
    if kind != "bool" and not isinstance(value, bool):
        if isinstance(value, int):
            return f"{value:06X}" if kind == "colour" and value >= 0 else str(value)
        if isinstance(value, float) and kind == "mm":
            return repr(value)
        if isinstance(value, str) and kind == "colour":
            return value
    raise TypeError(f"{name} must be {_TYPE_NAMES[kind]}, not {type(value).__name__}")


def _options(given: Mapping[str, tuple[str, object]]) -> ctypes.c_void_p:
    """New picture options of the library with the values given, each with
    its type; the caller frees them."""
    library = _library.companion()
    handle = library.VexloNewPictureOptions(NAMES_C)
    if not handle:
        raise MemoryError("out of memory for the picture options")
    message = ctypes.create_string_buffer(REFUSAL_MESSAGE_SIZE)
    try:
        for name, (kind, value) in given.items():
            if value is None:
                continue
            text = _as_text(name, kind, value).encode("utf-8", "replace")
            if library.VexloSetPictureOption(handle, name.encode(), text, message, len(message)) != OPTION_SET:
                raise VexloError(message.value.decode("ascii"))
        # Options that do not go together are refused before any data, as the tool refuses them.
        if library.VexloCheckPictureOptions(handle, message, len(message)) != DRAWN:
            raise VexloError(message.value.decode("ascii"))
    except BaseException:
        library.VexloFreePictureOptions(handle)
        raise
    return ctypes.c_void_p(handle)


def draw(function: str, data: str | bytes, symbology: str | int, tilde: bool, strict: bool, check: bool,
         compact: bool, given: Mapping[str, tuple[str, object]]) -> bytes:
    """The picture the library's `function` draws of the encoded data with the
    picture options `given`, each with its type (a value None takes the
    default); its warnings (and the GS1 check's, as encode gives them) as
    VexloWarning, naming the caller of svg() or png(); its refusal as
    VexloError."""
    options = _options(given)
    try:
        encoded = encode_checked(data, symbology, tilde, strict, check, compact, stacklevel=4)
        font, human = encoded.font_text.encode("latin-1"), encoded.human_readable.encode("latin-1")
        draw_function = getattr(_library.companion(), function)
        size, needed = _FIRST_SIZE, ctypes.c_uint32()
        while True:
            picture, note = ctypes.create_string_buffer(size), ctypes.create_string_buffer(_NOTE_SIZE)
            result = draw_function(font, human, options, picture, size, ctypes.byref(needed), note, _NOTE_SIZE)
            notes = note.value.decode("ascii").splitlines()
            if result == DRAW_NO_MEMORY:
                raise MemoryError("out of memory drawing the picture")
            if result != DRAWN:
                raise VexloError("; ".join(notes))
            if needed.value <= size:
                break
            size = needed.value
    finally:
        _library.companion().VexloFreePictureOptions(options)
    for line in notes:
        warnings.warn(line, VexloWarning, stacklevel=3)
    return picture.raw[:needed.value]
