"""Pictures of the symbol, SVG and PNG, drawn by the companion library with
the renderer the vexlo tool uses."""
from __future__ import annotations

import ctypes
import math
import re
import warnings

from . import _library
from ._arguments import Symbology, VexloError, VexloWarning, flag
from ._build import DRAW_NO_MEMORY, DRAWN
from ._encode import encode_checked

_NOTE_SIZE = 1024  # a few sentences
_FIRST_SIZE = 1 << 16  # most pictures fit, so most are drawn once


def _int32(value: object, name: str) -> int:
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{name} must be an integer, not {type(value).__name__}")
    if not -2**31 <= value < 2**31:
        raise VexloError(f"{name} {value} is out of range")
    return value


def _microns(value: object, name: str) -> int:
    """Millimetres as the whole micrometres the library takes."""
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise TypeError(f"{name} must be a number of millimetres, not {type(value).__name__}")
    if not math.isfinite(value):
        raise VexloError(f"{name} {value} is not a size")
    return _int32(round(value * 1000), name)


def _colour(value: object, name: str) -> int:
    """A colour as 0xRRGGBB: hex digits RRGGBB (with or without "#") or the number."""
    if isinstance(value, str):
        if not re.fullmatch(r"#?[0-9A-Fa-f]{6}", value):
            raise VexloError(f"{name} {value!r} is not a colour RRGGBB in hex")
        return int(value.lstrip("#"), 16)
    return _int32(value, name)


def _options(module_width: int | None, height: int | None, dpi: int | None, module_mm: float | None,
             height_mm: float | None, quiet_zone: int | None, foreground: str | int | None,
             background: str | int | None, text: bool) -> _library.PictureOptions:
    """The library's defaults, with what was given in their place."""
    options = _library.PictureOptions()
    _library.companion().VexloDefaultPictureOptions(ctypes.byref(options))
    given = {"moduleWidth": (module_width, "module_width", _int32), "barHeight": (height, "height", _int32),
             "dpi": (dpi, "dpi", _int32), "moduleMicrons": (module_mm, "module_mm", _microns),
             "heightMicrons": (height_mm, "height_mm", _microns),
             "quietZone": (quiet_zone, "quiet_zone", _int32),
             "foreground": (foreground, "foreground", _colour), "background": (background, "background", _colour)}
    for field, (value, name, convert) in given.items():
        if value is not None:
            setattr(options, field, convert(value, name))
    options.showText = flag(text, "text")
    return options


def _draw(function: str, data: str | bytes, symbology: Symbology, tilde: bool, strict: bool, check: bool,
          options: _library.PictureOptions) -> bytes:
    """The picture the library's `function` draws of the encoded data; its
    warnings (and the GS1 check's, as encode gives them) as VexloWarning, its
    refusal as VexloError. Warnings name the caller of svg() or png()."""
    encoded = encode_checked(data, symbology, tilde, strict, check, stacklevel=4)
    font, human = encoded.font_text.encode("latin-1"), encoded.human_readable.encode("latin-1")
    draw = getattr(_library.companion(), function)
    size, needed = _FIRST_SIZE, ctypes.c_uint32()
    while True:
        picture, note = ctypes.create_string_buffer(size), ctypes.create_string_buffer(_NOTE_SIZE)
        result = draw(font, human, ctypes.byref(options), picture, size, ctypes.byref(needed), note, _NOTE_SIZE)
        notes = note.value.decode("ascii").splitlines()
        if result == DRAW_NO_MEMORY:
            raise MemoryError("out of memory drawing the picture")
        if result != DRAWN:
            raise VexloError("; ".join(notes))
        if needed.value <= size:
            break
        size = needed.value
    for line in notes:
        warnings.warn(line, VexloWarning, stacklevel=3)
    return picture.raw[:needed.value]


def svg(data: str | bytes, symbology: Symbology = "auto", tilde: bool = False, strict: bool = False, *,
        module_width: int | None = None, height: int | None = None, dpi: int | None = None,
        module_mm: float | None = None, height_mm: float | None = None, quiet_zone: int | None = None,
        foreground: str | int | None = None, background: str | int | None = None, text: bool = True,
        check: bool = True) -> str:
    """An SVG picture of the symbol of `data`, which `encode` takes as given
    (with `check` and `strict` as it takes them).

    The options are the vexlo tool's, with its defaults when left out:
    `module_width` and `height` in dots (2 and 60); or a printer's `dpi` with
    the X-dimension `module_mm` and the bar height `height_mm` in
    millimetres, rounded to whole dots; `quiet_zone` in modules (10);
    `foreground` and `background` as hex "RRGGBB" or 0xRRGGBB (black on
    white); `text` False leaves out the human-readable text. The width and
    height are in millimetres (at 96 dpi without a dpi), with a viewBox in
    dots.

    >>> picture = vexlo.svg("1234567890123", "gtin14", dpi=300, module_mm=0.254, height_mm=15)
    >>> picture[:4], 'width="39.1160mm"' in picture
    ('<svg', True)

    Raises VexloError for data that `encode` refuses and for options the
    library cannot draw (saying why); warns with VexloWarning when the
    picture was drawn but not quite as asked or not safe to scan.
    """
    options = _options(module_width, height, dpi, module_mm, height_mm, quiet_zone, foreground, background, text)
    return _draw("VexloDrawSvg", data, symbology, tilde, strict, check, options)[:-1].decode("utf-8")


def png(data: str | bytes, symbology: Symbology = "auto", tilde: bool = False, strict: bool = False, *,
        module_width: int | None = None, height: int | None = None, dpi: int | None = None,
        module_mm: float | None = None, height_mm: float | None = None, quiet_zone: int | None = None,
        foreground: str | int | None = None, background: str | int | None = None, text: bool = True,
        check: bool = True) -> bytes:
    """A PNG picture of the symbol of `data`, with the options of `svg`. With
    a dpi the PNG carries it (a pHYs chunk), so that it prints true to size.

    >>> picture = vexlo.png("ABC-123", module_width=3, text=False)
    >>> picture[:8] == b"\\x89PNG\\r\\n\\x1a\\n"
    True
    """
    options = _options(module_width, height, dpi, module_mm, height_mm, quiet_zone, foreground, background, text)
    return _draw("VexloDrawPng", data, symbology, tilde, strict, check, options)
