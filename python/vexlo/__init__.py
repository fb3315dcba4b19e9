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

__all__ = ["encode", "Encoded", "VexloError", "SYMBOLOGIES"]

# Symbology names (as the vexlo tool and the C header spell them) and codes.
SYMBOLOGIES = {
    "auto": 100, "a": 101, "b": 102, "c": 103,
    "gs1": 104, "gs1-bracketed": 105, "gtin14": 106, "sscc18": 107,
    "Code128Auto": 100, "Code128A": 101, "Code128B": 102, "Code128C": 103,
    "Gs1128": 104, "Gs1128Bracketed": 105, "Gtin14": 106, "Sscc18": 107,
}
_BUFFER_SIZE = 4096  # no longer text is ever returned
# From the system's path on Linux only by the SONAME, which the runtime
# package installs (the unversioned name is the development package's link);
# a copy next to the package may have either name.
_LIBRARY_NAMES = {"win32": ["VexloFontEncoder.dll"], "darwin": ["libVexloFontEncoder.dylib"]}.get(
    sys.platform, ["libVexloFontEncoder.so.1"])
_LOCAL_NAMES = _LIBRARY_NAMES + (["libVexloFontEncoder.so"] if _LIBRARY_NAMES[0].endswith(".so.1") else [])


class VexloError(ValueError):
    """The library refused the data; the message says why where it can be known."""


class Encoded(NamedTuple):
    font_text: str
    human_readable: str


def _load():
    """The library from VEXLO_LIBRARY, next to this package, or the system's path."""
    candidates = []
    if os.environ.get("VEXLO_LIBRARY"):
        candidates.append(os.environ["VEXLO_LIBRARY"])
    here = os.path.dirname(os.path.abspath(__file__))
    candidates += [os.path.join(here, name) for name in _LOCAL_NAMES]
    candidates += _LIBRARY_NAMES
    found = ctypes.util.find_library("VexloFontEncoder")
    if found:
        candidates.append(found)
    errors = []
    for candidate in candidates:
        if os.sep in candidate and not os.path.exists(candidate):
            continue
        try:
            loader = ctypes.WinDLL if sys.platform == "win32" and ctypes.sizeof(ctypes.c_void_p) == 4 else ctypes.CDLL
            library = loader(candidate)
        except OSError as error:
            errors.append(f"{candidate}: {error}")
            continue
        function = library.VexloEncode
        function.argtypes = [ctypes.c_int16, ctypes.c_char_p, ctypes.c_int16, ctypes.c_char_p, ctypes.c_uint16,
                             ctypes.c_char_p, ctypes.c_uint16]
        function.restype = ctypes.c_int16
        return function
    raise OSError("cannot load the VexloFontEncoder library; set VEXLO_LIBRARY to its path"
                  + ("".join(f"\n  {e}" for e in errors)))


_encode_function = None


def _function():
    global _encode_function
    if _encode_function is None:
        _encode_function = _load()
    return _encode_function


def _symbology_code(symbology):
    if isinstance(symbology, bool):
        raise TypeError("symbology must be a name or an integer code")
    if isinstance(symbology, int):
        if not -32768 <= symbology <= 32767:
            raise ValueError(f"symbology code {symbology} is not a 16-bit integer")
        return symbology
    if isinstance(symbology, str) and symbology in SYMBOLOGIES:
        return SYMBOLOGIES[symbology]
    raise ValueError(f"unknown symbology {symbology!r}; use one of {', '.join(list(SYMBOLOGIES)[:8])} "
                     "or a numeric code")


def _why(code, data, tilde):
    """Why the library refused: it reports only 0, so ask it for the decoded
    data (a code outside the symbology table encodes nothing and returns the
    data, up to a decoded zero byte, as its human-readable text)."""
    if tilde and not data:
        return "empty data cannot be encoded with the tilde option"
    human = ctypes.create_string_buffer(b"\xff" * _BUFFER_SIZE, _BUFFER_SIZE)
    _function()(0, data, 1 if tilde else 0, None, 0, human, _BUFFER_SIZE)
    if b"\0" not in human.raw:
        return f"data too long: the human-readable text would be {_BUFFER_SIZE} bytes or more"
    decoded = human.value
    where = " of the decoded data" if tilde else ""
    for position, byte in enumerate(decoded, 1):
        if byte >= 0x80:
            return f"byte 0x{byte:02X} at position {position}{where} has no Code 128 symbol"
    if code in (106, 107):
        return "a zero byte (~d000) has no place in a GTIN-14 or SSCC-18"
    return (f"data too long: its font text would be {_BUFFER_SIZE} bytes or more"
            + (", or a byte 128-255 follows a decoded zero byte" if tilde else ""))


def encode(data: Union[str, bytes], symbology: Union[str, int] = "auto", tilde: bool = False) -> Encoded:
    """Encodes `data` and returns its font text and human-readable text.

    `data` is a str of Latin-1 characters or bytes; `symbology` a name of
    SYMBOLOGIES or a numeric code; `tilde` decodes "~dNNN" escapes into the
    byte NNN. Raises VexloError when the library refuses the data.
    """
    code = _symbology_code(symbology)
    if isinstance(data, str):
        try:
            data = data.encode("latin-1")
        except UnicodeEncodeError as error:
            raise VexloError(f"character {data[error.start]!r} at position {error.start + 1} is not Latin-1 "
                             "and has no Code 128 symbol") from None
    elif not isinstance(data, (bytes, bytearray)):
        raise TypeError(f"data must be str or bytes, not {type(data).__name__}")
    data = bytes(data)
    if b"\0" in data:
        raise VexloError(f"a zero byte at position {data.index(0) + 1} would end the data; "
                         "write it as ~d000 with tilde=True")
    font = ctypes.create_string_buffer(_BUFFER_SIZE)
    human = ctypes.create_string_buffer(_BUFFER_SIZE)
    if _function()(code, data, 1 if tilde else 0, font, _BUFFER_SIZE, human, _BUFFER_SIZE) != 1:
        raise VexloError(_why(code, data, tilde))
    return Encoded(font.value.decode("latin-1"), human.value.decode("latin-1"))
