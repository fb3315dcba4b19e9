#!/usr/bin/python3
"""How many modules the shortest symbol (VexloEncodeCompact) saves against
VexloEncode's, on the random data of every kind the decoder tests use
(tests/scan/compact_data.py) and on a few items as labels carry them. Prints
the tables of docs/c-api.md ("How much narrower").

    bench/compact_widths.py BUILD_DIRECTORY
"""
import ctypes
import os
import sys
from collections import defaultdict

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "scan"))
from compact_data import CODE128_KINDS, random_items  # noqa: E402

LABELS = [
    (106, "9506000134352", "GTIN-14"),
    (105, "(01)09506000134352(17)261231(10)ABC123", "GTIN, expiry, batch"),
    (105, "(01)09506000134352(10)ABC123(17)261231(3103)001250", "GTIN, batch, expiry, weight"),
    (105, "(00)106141411234567897(02)09506000134352(37)24", "SSCC, content, count"),
    (100, "PN-4711-AX23-B90-QZ7", "part number"),
    (100, "0123456789", "ten digits"),
    (100, "INV2024000123", "invoice number"),
    (100, "x12y34z", "letters between digit pairs"),
]


def main(build):
    libraries = [ctypes.CDLL(os.path.join(build, name))
                 for name in ("libVexloFontEncoder.so", "libVexloSymbolTools.so")]
    encoders = {"usual": libraries[0].VexloEncode, "compact": libraries[1].VexloEncodeCompact}
    for encode in encoders.values():
        encode.argtypes = [ctypes.c_int16, ctypes.c_char_p, ctypes.c_int16, ctypes.c_char_p, ctypes.c_uint16,
                           ctypes.c_char_p, ctypes.c_uint16]

    def modules(how, symbology, data):
        font, human = ctypes.create_string_buffer(4096), ctypes.create_string_buffer(4096)
        assert encoders[how](symbology, data.encode("latin-1"), 0, font, 4096, human, 4096) == 1
        return 11 * (len(font.value) - 1) + 13

    print("| label | data | VexloEncode | compact | saved |")
    print("|---|---|---:|---:|---:|")
    for symbology, data, name in LABELS:
        usual, compact = modules("usual", symbology, data), modules("compact", symbology, data)
        print(f"| {name} | `{data}` | {usual} | {compact} | {usual - compact} ({(usual - compact) / usual:.0%}) |")

    kinds = {100: None, 104: "raw GS1 data (104)", 105: "GS1 element strings (105)",
             106: "GTIN-14 and SSCC-18", 107: "GTIN-14 and SSCC-18"}
    totals = defaultdict(lambda: [0, 0, 0, 0])
    for n, (symbology, data, _) in enumerate(random_items(seed=7, count=10000)):
        if 101 <= symbology <= 103:
            symbology = 100  # the held sets keep VexloEncode's symbol
        kind = kinds[symbology] or CODE128_KINDS[n % 10][0]
        usual, compact = modules("usual", symbology, data), modules("compact", symbology, data)
        total = totals[kind]
        total[0] += 1
        total[1] += usual
        total[2] += compact
        total[3] += compact < usual
    print()
    print("| data | items | VexloEncode, mean modules | compact | saved | narrower |")
    print("|---|---:|---:|---:|---:|---:|")
    for kind, (count, usual, compact, narrower) in totals.items():
        print(f"| {kind} | {count} | {usual / count:.1f} | {compact / count:.1f} | "
              f"{(usual - compact) / count:.1f} ({(usual - compact) / usual:.0%}) | {narrower / count:.0%} |")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    main(sys.argv[1])
