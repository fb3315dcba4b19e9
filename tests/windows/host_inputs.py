"""Prints the input of SymbolToolsHost.c: every row of the GS1 case table
(symboltools/gs1/tests/cases.tsv) and of the refusal table (tests/refusals.tsv), as
SYMBOLOGY<TAB>TILDE<TAB>DATA lines with \\xNN escapes."""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, ".."), os.path.join(here, "..", "..", "symboltools", "gs1", "tests")]
from cases import read_cases  # noqa: E402
from refusal_table import refusals  # noqa: E402

# The symbology names both tables use, as the tool spells them.
CODES = {"auto": 100, "a": 101, "b": 102, "c": 103, "gs1": 104, "gs1-bracketed": 105, "gtin14": 106,
         "sscc18": 107}


def escaped(data):
    return "".join(chr(b) if 32 <= b < 127 and b != 0x5C else f"\\x{b:02X}" for b in data)


rows = [(CODES[symbology], False, data) for symbology, data, _, _ in read_cases()]
rows += [(CODES[symbology], tilde, data) for symbology, tilde, data, _ in refusals()]
for code, tilde, data in rows:
    print(f"{code}\t{1 if tilde else 0}\t{escaped(data)}")
