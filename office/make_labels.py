#!/usr/bin/python3
"""Makes labels.ods, the ready spreadsheet: the VexloBarcode module in the
document, a row for each item with its data, symbology and tilde option,
and formulas that give the reason an item is refused, the human-readable
text and the font text, set in "Vexlo Code 128" at 24 pt (4 dots per
module at 300 dpi, 8 at 600). Rows without data print nothing, so that more
data can be typed below the samples, and the formulas filled down further.

    make_labels.py --module office/VexloBarcode.bas --samples samples/samples.tsv --output labels.ods
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sheet  # noqa: E402

ROWS = 22  # rows with formulas, samples included: one A4 page
FONT_SIZE = 24
COLUMNS = [sheet.Column(45), sheet.Column(28), sheet.Column(15), sheet.Column(45), sheet.Column(62),
           sheet.Column(120, "Barcode")]
HEADERS = ["Data", "Symbology", "Tilde", "Problem", "Text", "Barcode"]


def samples(path):
    """(symbology, tilde, data) of each sample."""
    with open(path, encoding="utf-8") as table:
        return [line.rstrip("\n").split("\t") for line in table if line.strip() and not line.startswith("#")]


def row(number, sample):
    arguments = f"[.A{number}];[.B{number}];[.C{number}]"
    symbology, tilde, data = sample if sample else (None, None, None)
    return [data, symbology, None if sample is None else tilde == "tilde",
            sheet.Formula(f"VEXLOREFUSAL({arguments})"), sheet.Formula(f"VEXLOHUMANREADABLE({arguments})"),
            sheet.Formula(f"VEXLOFONTTEXT({arguments})")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True)
    parser.add_argument("--samples", required=True)
    parser.add_argument("--output", required=True)
    options = parser.parse_args()
    with open(options.module, encoding="ascii", newline=None) as source:
        module = source.read()
    items = samples(options.samples)
    rows = [HEADERS] + [row(n + 2, items[n] if n < len(items) else None) for n in range(ROWS)]
    # The text and the barcode print; the padding of the barcode cells keeps
    # the quiet zones free, and the page has no grid.
    sheet.write(options.output, "Labels", COLUMNS, rows, module_text=module, font_size_pt=FONT_SIZE,
                page=sheet.Page(210, 297, 10), print_range=f"Labels.E1:Labels.F{ROWS + 1}", header_rows=1)


if __name__ == "__main__":
    main()
