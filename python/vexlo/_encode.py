"""Encoding: the font text and the human-readable text of the data."""
from __future__ import annotations

from . import _gs1
from ._arguments import Symbology, data_bytes, flag, symbology_code
from ._build import TILDE_ESCAPES
from ._item import Encoded, encode_item
from ._symbologies import HELP


def encode(data: str | bytes, symbology: Symbology = "auto", tilde: bool = False,
           strict: bool = False) -> Encoded:
    """The font text and the human-readable text of `data`.

    `data` is a str (its characters U+0000-U+00FF are the bytes) or bytes;
    `symbology` a name of SYMBOLOGIES in any case, or a code (listed below);
    `tilde` decodes "~dNNN" escapes into the byte NNN; `strict` refuses GS1
    data that check_gs1 finds errors in.

    >>> vexlo.encode("1234567890123", symbology="gtin14")
    Encoded(font_text='ËÈ!,BXnz,?jÌ', human_readable='(01)12345678901231')
    >>> vexlo.encode("A~d009B", tilde=True).font_text.encode("latin-1").hex(" ")
    'ca 41 c7 69 c6 42 c4 cc'
    >>> vexlo.encode("café")
    Traceback (most recent call last):
    vexlo.VexloError: character U+00E9 at position 4 has no Code 128 symbol

    Raises VexloError for data that cannot be encoded (with the reason the
    vexlo tool gives, and the position, byte and character concerned) and
    for an unknown symbology, and TypeError for arguments of the wrong type.

    The symbologies:

    """
    code = symbology_code(symbology)
    raw, naming = data_bytes(data)
    flags = naming | (TILDE_ESCAPES if flag(tilde, "tilde") else 0)
    strict_option = flag(strict, "strict")
    encoded = encode_item(code, raw, flags)
    if strict_option:
        _gs1.refuse_errors(code, raw, flags)
    return encoded


encode.__doc__ = (encode.__doc__ or "") + "".join(f"    {line}\n" for line in HELP.splitlines())
