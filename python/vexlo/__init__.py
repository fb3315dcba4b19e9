"""Code 128 font text for a barcode font, from the VexloFontEncoder library.

    >>> import vexlo
    >>> vexlo.encode("1234567890123", symbology="gtin14")
    Encoded(font_text='ËÈ!,BXnz,?jÌ', human_readable='(01)12345678901231')

The font text is ready to be set in the Vexlo Code 128 font: its characters
U+00C0-U+00CC stand for the bytes 0xC0-0xCC the library writes.
"""
import ctypes
import ctypes.util
import os
import sys
from typing import NamedTuple, Union

__all__ = ["encode", "check_gs1", "Encoded", "Problem", "VexloError", "SYMBOLOGIES"]

# Symbology names (as the vexlo tool and the C header spell them) and codes.
SYMBOLOGIES = {
    "auto": 100, "a": 101, "b": 102, "c": 103,
    "gs1": 104, "gs1-bracketed": 105, "gtin14": 106, "sscc18": 107,
    "Code128Auto": 100, "Code128A": 101, "Code128B": 102, "Code128C": 103,
    "Gs1128": 104, "Gs1128Bracketed": 105, "Gtin14": 106, "Sscc18": 107,
}
_BUFFER_SIZE = 4096  # VexloTextBufferSize: no longer text is ever returned
_MESSAGE_SIZE = 128  # VexloRefusalMessageSize


class VexloError(ValueError):
    """The library refused the data; the message says why where it can be known."""


class Encoded(NamedTuple):
    font_text: str
    human_readable: str


def _library_names(name):
    """The file names of the library `name`: those looked for on the system's
    path, and those next to the package. On Linux the system's path is
    searched only by the SONAME, which the runtime package installs (the
    unversioned name is the development package's link); a copy next to the
    package may have either name."""
    if sys.platform == "win32":
        return [f"{name}.dll"], [f"{name}.dll"]
    if sys.platform == "darwin":
        return [f"lib{name}.dylib"], [f"lib{name}.dylib"]
    return [f"lib{name}.so.1"], [f"lib{name}.so.1", f"lib{name}.so"]


def _load_library(name):
    """The library `name`: beside the path in VEXLO_LIBRARY (the encoder's,
    in a build tree), next to this package, or from the system's path."""
    system_names, local_names = _library_names(name)
    candidates = []
    given = os.environ.get("VEXLO_LIBRARY")
    if given:
        folder = os.path.dirname(os.path.abspath(given))
        candidates += [given] if name == "VexloFontEncoder" else [os.path.join(folder, n) for n in local_names]
    here = os.path.dirname(os.path.abspath(__file__))
    candidates += [os.path.join(here, local) for local in local_names]
    candidates += system_names
    found = ctypes.util.find_library(name)
    if found:
        candidates.append(found)
    errors = []
    for candidate in candidates:
        if os.sep in candidate and not os.path.exists(candidate):
            continue
        try:
            loader = ctypes.WinDLL if sys.platform == "win32" and ctypes.sizeof(ctypes.c_void_p) == 4 else ctypes.CDLL
            return loader(candidate)
        except OSError as error:
            errors.append(f"{candidate}: {error}")
    raise OSError(f"cannot load the {name} library; set VEXLO_LIBRARY to the path of the VexloFontEncoder "
                  "library, beside which VexloSymbolTools lies" + ("".join(f"\n  {e}" for e in errors)))


def _load():
    function = _load_library("VexloFontEncoder").VexloEncode
    function.argtypes = [ctypes.c_int16, ctypes.c_char_p, ctypes.c_int16, ctypes.c_char_p, ctypes.c_uint16,
                         ctypes.c_char_p, ctypes.c_uint16]
    function.restype = ctypes.c_int16
    return function


_encode_function = None


def _function():
    global _encode_function
    if _encode_function is None:
        _encode_function = _load()
    return _encode_function


def _symbology_code(symbology):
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


_explain_function = None


def _why(code, data, tilde, as_text):
    """Why the library refuses `data`, or None: VexloEncode reports only 0, and
    the companion library says why, in the tool's words. Empty data, which
    VexloEncode encodes as a symbol without data, is refused too."""
    global _explain_function
    if _explain_function is None:
        function = _load_library("VexloSymbolTools").VexloExplainRefusal
        function.argtypes = [ctypes.c_int16, ctypes.c_char_p, ctypes.c_int16, ctypes.c_int16,
                             ctypes.c_void_p, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_uint32]
        function.restype = ctypes.c_int32
        _explain_function = function
    message = ctypes.create_string_buffer(_MESSAGE_SIZE)
    naming = 1 if as_text and not tilde else 0  # a str's characters are Latin-1 bytes
    if _explain_function(code, data, 1 if tilde else 0, naming, None, None, message, _MESSAGE_SIZE) < 0:
        raise MemoryError("out of memory")
    return message.value.decode("ascii") or None


def _checked_arguments(data, symbology, tilde):
    """The symbology code and `data` as bytes, from a str of Latin-1
    characters or bytes without a zero byte."""
    code = _symbology_code(symbology)
    if not isinstance(tilde, bool):
        raise TypeError(f"tilde must be True or False, not {type(tilde).__name__}")
    if isinstance(data, str):
        try:
            data = data.encode("latin-1")
        except UnicodeEncodeError as error:
            raise VexloError(f"character U+{ord(data[error.start]):04X} at position {error.start + 1} "
                             "has no Code 128 symbol") from None
    elif not isinstance(data, (bytes, bytearray)):
        raise TypeError(f"data must be str or bytes, not {type(data).__name__}")
    data = bytes(data)
    if b"\0" in data:
        raise VexloError(f"a zero byte at position {data.index(0) + 1} would end the data; "
                         "write it as ~d000 with tilde=True")
    return code, data


def encode(data: Union[str, bytes], symbology: Union[str, int] = "auto", tilde: bool = False,
           strict: bool = False) -> Encoded:
    """Encodes `data` and returns its font text and human-readable text.

    `data` is a str of Latin-1 characters or bytes; `symbology` a name of
    SYMBOLOGIES or a numeric code; `tilde` (True or False) decodes "~dNNN"
    escapes into the byte NNN; `strict` refuses GS1 data that check_gs1 finds
    errors in. Raises VexloError when the library or the check refuses the
    data or the symbology code is out of range, TypeError for arguments of
    the wrong type.
    """
    as_text = isinstance(data, str)
    code, data = _checked_arguments(data, symbology, tilde)
    if strict:
        gs1.refuse_errors(code, data, tilde)
    font = ctypes.create_string_buffer(_BUFFER_SIZE)
    human = ctypes.create_string_buffer(_BUFFER_SIZE)
    if not data or _function()(code, data, 1 if tilde else 0, font, _BUFFER_SIZE, human, _BUFFER_SIZE) != 1:
        raise VexloError(_why(code, data, tilde, as_text))
    return Encoded(font.value.decode("latin-1"), human.value.decode("latin-1"))


from . import gs1  # noqa: E402  (it uses the loader and the checks above)
from .gs1 import Problem, check_gs1  # noqa: E402
