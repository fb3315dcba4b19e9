#!/usr/bin/python3
"""Makes labels.ods, the ready spreadsheet (label_sheet.py): the
VexloBarcode module in the document and the label sheet, its barcode
column padded to keep the quiet zones free, printed without grid.

    make_labels.py --module office/VexloBarcode.bas --samples samples/samples.tsv --output labels.ods
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import label_sheet  # noqa: E402
import sheet  # noqa: E402

STYLES = {label_sheet.DATA: "Text", label_sheet.PROBLEM: "Wrapped", label_sheet.TEXT: "Wrapped",
          label_sheet.BARCODE: "Barcode"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True)
    parser.add_argument("--samples", required=True)
    parser.add_argument("--output", required=True)
    options = parser.parse_args()
    with open(options.module, encoding="ascii", newline=None) as source:
        module = source.read()
    columns = [sheet.Column(width, STYLES.get(n, "Default")) for n, width in enumerate(label_sheet.WIDTHS_MM)]
    rows = [label_sheet.HEADERS] + [
        [sheet.Formula(label_sheet.formula(value, "ods")) if isinstance(value, label_sheet.Call) else value
         for value in row] for row in label_sheet.rows(options.samples)]
    first, last = (label_sheet.column_letter(c) for c in label_sheet.PRINTED)
    sheet.write(options.output, "Labels", columns, rows, module_text=module, font_size_pt=label_sheet.FONT_SIZE,
                page=sheet.Page(*label_sheet.PAGE_MM, label_sheet.MARGIN_MM), print_range=f"Labels.{first}1:Labels.{last}{label_sheet.ROWS + 1}",
                header_rows=1)


if __name__ == "__main__":
    main()
