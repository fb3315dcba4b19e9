"""Prints the input of SymbolToolsHost.c: every row of the GS1 case table
(gs1check/tests/cases.tsv) and of the refusal table (tests/refusals.tsv), as
SYMBOLOGY<TAB>TILDE<TAB>DATA lines with \\xNN escapes."""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, ".."))
from refusal_table import refusals, unescaped  # noqa: E402

# The symbology names both tables use, as the tool spells them.
CODES = {"auto": 100, "a": 101, "b": 102, "c": 103, "gs1": 104, "gs1-bracketed": 105, "gtin14": 106,
         "sscc18": 107}


def escaped(data):
    return "".join(chr(b) if 32 <= b < 127 and b != 0x5C else f"\\x{b:02X}" for b in data)


rows = []
with open(os.path.join(here, "..", "..", "gs1check", "tests", "cases.tsv"), encoding="utf-8") as table:
    for line in table:
        if line.startswith("#") or not line.strip():
            continue
        symbology, data = line.rstrip("\n").split("\t")[:2]
        rows.append((CODES[symbology], False, unescaped(data)))
rows += [(CODES[symbology], tilde, data) for symbology, tilde, data, _ in refusals()]
for code, tilde, data in rows:
    print(f"{code}\t{1 if tilde else 0}\t{escaped(data)}")
