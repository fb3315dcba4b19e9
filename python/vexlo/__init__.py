"""Code 128 barcodes for a barcode font, from the VexloFontEncoder library.

`encode` gives the font text, which the Vexlo Code 128 font draws as the
whole symbol, and the human-readable text to print under it:

    >>> import vexlo
    >>> vexlo.encode("1234567890123", symbology="gtin14")
    Encoded(font_text='ËÈ!,BXnz,?jÌ', human_readable='(01)12345678901231')

`check_gs1` lists what is wrong with GS1 data before it is printed:

    >>> [problem.message for problem in vexlo.check_gs1("(01)09506000134353")]
    ['the check digit is 3, but the digits before it give 2: a digit is wrong or two are swapped']

`svg` and `png` draw the symbol, for a printer's resolution if need be:

    >>> picture = vexlo.png("1234567890123", symbology="gtin14", dpi=300, module_mm=0.254, height_mm=15)

Data that cannot be encoded raises VexloError (a ValueError) with the
reason the vexlo tool gives:

    >>> vexlo.encode("")
    Traceback (most recent call last):
    vexlo.VexloError: empty data
"""
from ._arguments import SYMBOLOGIES, VexloError, VexloWarning
from ._build import VERSION as __version__
from ._encode import encode
from ._item import Encoded
from ._gs1 import Problem, check_gs1
from ._pictures import png, svg

__all__ = ["encode", "check_gs1", "svg", "png", "Encoded", "Problem", "VexloError", "VexloWarning", "SYMBOLOGIES",
           "__version__"]

# Shown, pickled and documented under the name they are used by.
VexloError.__module__ = VexloWarning.__module__ = Encoded.__module__ = Problem.__module__ = __name__
