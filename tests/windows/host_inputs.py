"""Prints the input of SymbolToolsHost.c: every row of the GS1 case table
(symboltools/gs1/tests/cases.tsv), of the refusal table (tests/refusals.tsv) and
of the identifiers as people hold them (tests/identifiers.tsv), as
SYMBOLOGY<TAB>TILDE<TAB>DATA lines with \\xNN escapes, then every spelling
of the symbology spelling table (tests/symbology-spellings.tsv) as
name<TAB>SPELLING lines."""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, ".."), os.path.join(here, "..", "..", "symboltools", "gs1", "tests"),
                os.path.join(here, "..", "..", "tables")]
from cases import read_cases  # noqa: E402
from refusal_table import identifiers, refusals, spellings  # noqa: E402
import tables  # noqa: E402

# The symbology names both tables use, as the tool spells them.
CODES = {row["name"]: int(row["code"]) for row in tables.read("symbologies")}


def escaped(data):
    return "".join(chr(b) if 32 <= b < 127 and b != 0x5C else f"\\x{b:02X}" for b in data)


rows = [(CODES[symbology], False, data) for symbology, data, _, _ in read_cases()]
rows += [(CODES[symbology], tilde, data) for symbology, tilde, data, _ in refusals()]
rows += [(CODES[symbology], False, data) for symbology, data, *_ in identifiers()]
for code, tilde, data in rows:
    print(f"{code}\t{1 if tilde else 0}\t{escaped(data)}")
for spelling, _ in spellings():
    print(f"name\t{escaped(spelling)}")
