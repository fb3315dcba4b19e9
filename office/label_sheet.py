"""The ready label sheet, the same in labels.ods and in the Excel
workbooks: a row for each item with its data, symbology, tilde option and
compact option (the shortest symbol), then the problem (why the item gets
no barcode, or what the GS1 check finds wrong), the human-readable text and
the font text, set in "Vexlo Code 128" at 24 pt (4 dots per module at
300 dpi, 8 at 600). A refused row, or one whose functions cannot run
(macros not allowed), prints nothing: its text and barcode cells stay
empty and the problem column says why. Rows without data print nothing
either, so that more data can be typed below the samples and the formulas
filled down further.

Formulas are written once here as calls and cell references, and given
in each file's syntax by `formula`.
"""
from dataclasses import dataclass

ROWS = 22  # rows with formulas, samples included: one A4 page
FONT_SIZE = 24
HEADERS = ["Data", "Symbology", "Tilde", "Compact", "Problem", "Text", "Barcode"]
WIDTHS_MM = [45, 28, 15, 18, 45, 50, 92]
# The page: A4 with margins of 8 mm. The text and the barcode fit its width
# even where a spreadsheet measures Excel's column widths in a font a third
# wider than Calibri, as LibreOffice does without Calibri or Carlito.
PAGE_MM = (210, 297)
MARGIN_MM = 8
DATA, SYMBOLOGY, TILDE, COMPACT, PROBLEM, TEXT, BARCODE = range(7)
PRINTED = (TEXT, BARCODE)  # the print range: the text and the barcode
# What the problem column says when the functions give an error of their
# own: they are not there because the document's macros may not run.
NO_FUNCTIONS = "no barcode: the Vexlo functions are not available; allow this document's macros"


@dataclass(frozen=True)
class Call:
    name: str
    arguments: tuple


@dataclass(frozen=True)
class Cell:
    column: int
    row: int  # from 1


@dataclass(frozen=True)
class Differs:
    """left <> right."""
    left: object
    right: object


def column_letter(column):
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[column]


def formula(expression, dialect):
    """`expression` as formula text: "ods" for OpenDocument (OpenFormula,
    arguments separated by ';', references [.A1]), "ooxml" for Office Open
    XML (',' and A1)."""
    if isinstance(expression, Call):
        separator = ";" if dialect == "ods" else ","
        return f"{expression.name}({separator.join(formula(a, dialect) for a in expression.arguments)})"
    if isinstance(expression, Differs):
        return f"{formula(expression.left, dialect)}<>{formula(expression.right, dialect)}"
    if isinstance(expression, Cell):
        reference = f"{column_letter(expression.column)}{expression.row}"
        return f"[.{reference}]" if dialect == "ods" else reference
    return '"' + expression.replace('"', '""') + '"'


def formulas(row):
    """The problem, text and barcode formulas of sheet row `row`: the
    problem is the refusal, or else what the GS1 check finds."""
    arguments = tuple(Cell(column, row) for column in (DATA, SYMBOLOGY, TILDE, COMPACT))
    refusal = Call("VexloRefusal", arguments)
    problem = Call("IF", (Differs(refusal, ""), refusal, Call("VexloGs1Problems", arguments)))
    return {PROBLEM: Call("IFERROR", (problem, NO_FUNCTIONS)),
            TEXT: Call("IFERROR", (Call("VexloHumanReadable", arguments), "")),
            BARCODE: Call("IFERROR", (Call("VexloFontText", arguments), ""))}


def samples(path):
    """(symbology, tilde, data) of each sample in samples.tsv."""
    with open(path, encoding="utf-8") as table:
        return [line.rstrip("\n").split("\t") for line in table if line.strip() and not line.startswith("#")]


def rows(samples_path):
    """The sheet's rows after the header: a list per row of the six cells,
    each a str, a bool, a formula expression or None."""
    items = samples(samples_path)
    sheet_rows = []
    for n in range(ROWS):
        row = n + 2
        symbology, tilde, data = items[n] if n < len(items) else (None, None, None)
        cells = [data, symbology, None if data is None else tilde == "tilde", None if data is None else False,
                 None, None, None]
        for column, expression in formulas(row).items():
            cells[column] = expression
        sheet_rows.append(cells)
    return sheet_rows
