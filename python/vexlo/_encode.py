"""Encoding: the font text and the human-readable text of the data."""
from __future__ import annotations

import warnings

from . import _gs1, _messages
from ._arguments import Symbology, VexloError, VexloWarning, data_bytes, flag, symbology_code
from ._build import COMPACT_SYMBOL, REFUSED_GS1_ERRORS, STRICT_GS1, TILDE_ESCAPES
from ._item import Encoded, encode_item
from ._symbologies import GS1_CODES, HELP


def encode(data: str | bytes, symbology: Symbology = "auto", tilde: bool = False, strict: bool = False, *,
           check: bool = True, compact: bool = False) -> Encoded:
    """The font text and the human-readable text of `data`.

    `data` is a str (its characters U+0000-U+00FF are the bytes) or bytes;
    `symbology` a name of SYMBOLOGIES in any case, or a code (listed below);
    `tilde` decodes "~dNNN" escapes into the byte NNN. GS1 data (gs1,
    gs1-bracketed, gtin14, sscc18, gtin, sscc) is checked as the vexlo tool
    checks it: each problem check_gs1 finds is a VexloWarning; `check=False`
    leaves the check out, and `strict` refuses data it finds an error in.
    `compact` makes the shortest symbol: the fewest symbol characters that
    carry the data, GS1 data without the FNC1 no reader needs (which the
    check's 48 data characters then count); without it the usual symbol,
    which stored font texts have.

    >>> vexlo.encode("1234567890123", symbology="gtin14")
    Encoded(font_text='ËÈ!,BXnz,?jÌ', human_readable='(01)12345678901231')
    >>> vexlo.encode("0 36000 29145 2", symbology="gtin").human_readable
    '(01)00036000291452'
    >>> vexlo.encode("A~d009B", tilde=True).font_text.encode("latin-1").hex(" ")
    'ca 41 c7 69 c6 42 c4 cc'
    >>> vexlo.encode("0123456789", compact=True).font_text.encode("latin-1").hex(" ")
    'cb 21 37 4d 63 79 69 cc'
    >>> vexlo.encode("café")
    Traceback (most recent call last):
    vexlo.VexloError: character U+00E9 at position 4 has no Code 128 symbol

    Raises VexloError for data that cannot be encoded (with the reason the
    vexlo tool gives, and the position, byte and character concerned) and
    for an unknown symbology, and TypeError for arguments of the wrong type.

    The symbologies:

    """
    return encode_checked(data, symbology, tilde, strict, check, compact, stacklevel=3)


def encode_checked(data: str | bytes, symbology: Symbology, tilde: bool, strict: bool, check: bool,
                   compact: bool, stacklevel: int) -> Encoded:
    """encode, its warnings given at `stacklevel` (that of the user's call)."""
    code = symbology_code(symbology)
    raw, naming = data_bytes(data)
    flags = naming | (TILDE_ESCAPES if flag(tilde, "tilde") else 0)
    flags |= COMPACT_SYMBOL if flag(compact, "compact") else 0
    strict_option, checking = flag(strict, "strict"), flag(check, "check")
    if strict_option and not checking:
        raise VexloError(_messages.strict_without_check("strict=True", "check=False"))
    # strict on data that is no GS1 data is refused by check_gs1's rule.
    problems = _gs1.problems(symbology, code, raw, flags) if strict_option or (checking and code in GS1_CODES) else []
    try:
        encoded = encode_item(code, raw, flags | (STRICT_GS1 if strict_option else 0))
    except VexloError as refused:
        if refused._reason != REFUSED_GS1_ERRORS:
            raise
        errors = "; ".join(str(problem) for problem in problems if problem.is_error)
        raise VexloError(f"{refused}: {errors}") from None
    for problem in problems:
        warnings.warn(str(problem), VexloWarning, stacklevel=stacklevel)
    return encoded


encode.__doc__ = (encode.__doc__ or "") + "".join(f"    {line}\n" for line in HELP.splitlines())
