"""Finds and loads the native library and declares its functions.

The package calls the encoder's companion (VexloSymbolTools), which encodes
as every host does, checks GS1 data and draws pictures. It is looked for
beside the encoder (VexloFontEncoder): beside the file that VEXLO_LIBRARY
names when it is set (a build tree), otherwise next to this package (a
wheel), otherwise on the system's library path by its SONAME (the Debian
packages).
"""
from __future__ import annotations

import ctypes
import functools
import os
import sys

from ._build import REFUSAL_MESSAGE_SIZE

ENCODER = "VexloFontEncoder"
COMPANION = "VexloSymbolTools"
VARIABLE = "VEXLO_LIBRARY"


def file_names(name: str) -> list[str]:
    """The file names the library `name` goes by, the SONAME first: a copy
    next to the package may also have the development link's name."""
    if sys.platform == "win32":
        return [f"{name}.dll"]
    if sys.platform == "darwin":
        return [f"lib{name}.dylib"]
    return [f"lib{name}.so.1", f"lib{name}.so"]


def _candidates(name: str) -> list[str]:
    """Where the library `name` is looked for, in order."""
    named = os.environ.get(VARIABLE)
    if named:
        if name == ENCODER:
            return [named]
        return [os.path.join(os.path.dirname(os.path.abspath(named)), file) for file in file_names(name)]
    here = os.path.dirname(os.path.abspath(__file__))
    return [os.path.join(here, file) for file in file_names(name)] + file_names(name)[:1]


def _open(path: str) -> ctypes.CDLL:
    if sys.platform == "win32" and ctypes.sizeof(ctypes.c_void_p) == 4:
        return ctypes.WinDLL(path)  # __stdcall on 32-bit Windows
    return ctypes.CDLL(path)


def load(name: str) -> ctypes.CDLL:
    """The library `name` from the first place that has it; OSError naming
    every place tried when none does."""
    tried = []
    for candidate in _candidates(name):
        if os.path.isabs(candidate) and not os.path.exists(candidate):
            tried.append(f"{candidate}: no such file")
            continue
        try:
            return _open(candidate)
        except OSError as error:
            tried.append(f"{candidate}: {error}")
    raise OSError(f"cannot load the {name} library (set {VARIABLE} to the path of {file_names(ENCODER)[0]}, "
                  f"with {file_names(COMPANION)[0]} beside it)" + "".join(f"\n  {line}" for line in tried))


class Refusal(ctypes.Structure):
    """VexloRefusal, field by field."""
    _fields_ = [("structSize", ctypes.c_uint32), ("reason", ctypes.c_int32), ("position", ctypes.c_int32),
                ("byteValue", ctypes.c_int32), ("character", ctypes.c_int32),
                ("message", ctypes.c_char * REFUSAL_MESSAGE_SIZE)]


@functools.lru_cache(maxsize=None)
def companion() -> ctypes.CDLL:
    library = load(COMPANION)
    library.VexloSymbologyCode.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_uint32]
    library.VexloSymbologyCode.restype = ctypes.c_int32
    library.VexloEncodeItem.argtypes = [ctypes.c_int32, ctypes.c_char_p, ctypes.c_uint32, ctypes.c_int32,
                                        ctypes.c_char_p, ctypes.c_uint32, ctypes.c_char_p, ctypes.c_uint32,
                                        ctypes.POINTER(Refusal)]
    library.VexloEncodeItem.restype = ctypes.c_int32
    library.VexloCheckGs1Data.argtypes = [ctypes.c_int32, ctypes.c_char_p, ctypes.c_int32, ctypes.c_void_p]
    library.VexloCheckGs1Data.restype = ctypes.c_int32
    library.VexloGetGs1Problem.argtypes = [ctypes.c_void_p, ctypes.c_int32, ctypes.c_void_p]
    library.VexloGetGs1Problem.restype = ctypes.c_int32
    library.VexloFreeGs1Problems.argtypes = [ctypes.c_void_p]
    library.VexloFreeGs1Problems.restype = None
    library.VexloNewPictureOptions.argtypes = [ctypes.c_int32]
    library.VexloNewPictureOptions.restype = ctypes.c_void_p
    library.VexloFreePictureOptions.argtypes = [ctypes.c_void_p]
    library.VexloFreePictureOptions.restype = None
    library.VexloSetPictureOption.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p,
                                              ctypes.c_uint32]
    library.VexloSetPictureOption.restype = ctypes.c_int32
    library.VexloCheckPictureOptions.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_uint32]
    library.VexloCheckPictureOptions.restype = ctypes.c_int32
    for draw in (library.VexloDrawSvg, library.VexloDrawPng):
        draw.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_void_p, ctypes.c_char_p,
                         ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint32), ctypes.c_char_p, ctypes.c_uint32]
        draw.restype = ctypes.c_int32
    return library
