"""The ready label sheets, labels.ods and VexloBarcode.xlsm, as a user opens
them in LibreOffice Calc, and the Excel add-in VexloBarcode.xlam:

- with their macros allowed, each sample row gives the library's texts, the
  rows without data give nothing, and printed to PDF every symbol scans as
  the tool's own picture of the same data does, with ten modules of white
  on each side;
- a refused item and an error value as data (=NA(), =1/0, a failed
  VLOOKUP, Err:502) leave the text and barcode cells empty, and the problem
  column says why; a wrong GTIN-14 check digit is the GS1 check's problem;
- with LibreOffice's default macro security nothing is set in the font at
  all, and the problem column says that the macros must be allowed;
- the add-in's module gives every workbook the functions."""
import os
import subprocess
import sys

import pytest
import zxingcpp
from PIL import Image

from libreoffice import TEXT_FONT, Office, export_pdf, load, pdf_pages, private_fontconfig, symbol_bands

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scan"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "office"))
from symbol_cases import read_zbar, read_zxing  # noqa: E402
import label_sheet  # noqa: E402
import vexlo  # noqa: E402

SHEETS = {"ods": os.environ["VEXLO_LABELS"], "xlsm": os.environ["VEXLO_WORKBOOK"]}
ADD_IN = os.environ["VEXLO_EXCEL_ADD_IN"]
FONT = os.environ["VEXLO_FONT"]
TOOL = os.environ["VEXLO_TOOL"]
SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples", "samples.tsv")
MODULE_DOTS = 4  # 24 pt at 300 dpi
QUIET_ZONE = 10 * MODULE_DOTS
COLUMNS = f"A1:{label_sheet.column_letter(len(label_sheet.HEADERS) - 1)}{label_sheet.ROWS + 1}"
# Data typed below the samples, and what the problem column says for it: a
# refused item and formulas whose value is an error, which get no barcode,
# and GTIN-14 data given with a wrong check digit, which the GS1 check
# finds (and which is encoded with the right one, as the tool does).
TYPED = [("caf\xe9", "auto", "character U+00E9 at position 4 has no Code 128 symbol"),
         ("=NA()", "gtin14", "the data is the error value #N/A"),
         ("=1/0", "auto", "the data is the error value #DIV/0!"),
         ('=VLOOKUP("x";$X$1:$Y$2;2;0)', "gtin14", "the data is the error value #N/A"),
         ("=SQRT(-1)", "auto", "the data is the error value Err:502"),
         ("09506000134353", "gtin14", "position 14, (01): error: the check digit is 3, but the first 13 digits give "
          "2: the encoder writes 2, so a mistyped digit would give another, valid-looking GTIN-14 [csum]")]


def samples():
    return label_sheet.samples(SAMPLES)


def calculate_and_print(desktop, path, pdf, macros):
    """The cells of the sheet, calculated, its pages printed to `pdf`, then
    the rows of TYPED typed below the samples and their problem, text and
    barcode cells."""
    document = load(desktop, path, macros=macros)
    document.calculateAll()
    cells = document.Sheets.getByIndex(0)
    used = cells.getCellRangeByName(COLUMNS).getDataArray()
    export_pdf(document, pdf)
    first = len(samples()) + 2
    for row, (data, symbology, _) in enumerate(TYPED, start=first):
        if data.startswith("="):
            cells.getCellRangeByName(f"A{row}").setFormula(data)
        else:
            cells.getCellRangeByName(f"A{row}").setString(data)
        cells.getCellRangeByName(f"B{row}").setString(symbology)
    document.calculateAll()
    problem, barcode = (label_sheet.column_letter(c) for c in (label_sheet.PROBLEM, label_sheet.BARCODE))
    typed = cells.getCellRangeByName(f"{problem}{first}:{barcode}{first + len(TYPED) - 1}").getDataArray()
    document.close(True)
    return used, typed


def pdf_fonts(pdf):
    out = subprocess.run(["pdffonts", str(pdf)], check=True, capture_output=True, text=True).stdout
    return [line.split()[0].split("+")[-1] for line in out.splitlines()[2:]]


@pytest.fixture(scope="module")
def opened(tmp_path_factory):
    """Per sheet and macro setting: its cells, the typed rows' problem, text
    and barcode cells, and its printed pages and PDF."""
    root = tmp_path_factory.mktemp("labels")
    env, _ = private_fontconfig(root, (FONT, TEXT_FONT))
    results = {}
    with Office(root, env) as office:
        for kind, path in SHEETS.items():
            for macros in (True, False):
                pdf = root / f"{kind}-{macros}.pdf"
                used, typed = calculate_and_print(office.desktop, path, pdf, macros)
                results[kind, macros] = used, typed, pdf_pages(pdf, root / f"{kind}-{macros}-page"), pdf
    return results


@pytest.mark.parametrize("kind", SHEETS)
@pytest.mark.parametrize("row, sample", enumerate(samples(), start=1))
def test_each_sample_row_gives_the_librarys_texts(opened, kind, row, sample):
    symbology, tilde, data = sample
    font_text, human_readable = vexlo.encode(data, symbology, tilde == "tilde")
    assert opened[kind, True][0][row] == (data, symbology, 1.0 if tilde == "tilde" else 0.0, 0.0, "",
                                          human_readable, font_text)


@pytest.mark.parametrize("kind", SHEETS)
def test_rows_without_data_give_empty_texts(opened, kind):
    blank = opened[kind, True][0][len(samples()) + 1:]
    assert blank and all(cells == ("",) * len(label_sheet.HEADERS) for cells in blank)


@pytest.mark.parametrize("kind", SHEETS)
def test_the_problem_column_says_why_a_row_gets_no_barcode_or_what_is_wrong(opened, kind):
    """A refused row prints nothing; a GS1 problem leaves the barcode."""
    expected = [[problem, "", ""] for *_, problem in TYPED[:-1]]
    data, symbology, problem = TYPED[-1]
    expected.append([problem, *reversed(vexlo.encode(data, symbology))])
    assert [list(row) for row in opened[kind, True][1]] == expected


@pytest.mark.parametrize("kind", SHEETS)
def test_without_macros_nothing_is_set_in_the_font(opened, kind):
    used, typed, _, pdf = opened[kind, False]
    rows = used[1:len(samples()) + 1] + typed
    assert all(cells[-3:] == (label_sheet.NO_FUNCTIONS, "", "") for cells in rows)
    assert "VexloCode128-Regular" not in pdf_fonts(pdf)


def tool_reading(tmp_path, sample):
    """What both decoders read from the tool's own picture of a sample."""
    symbology, tilde, data = sample
    picture = tmp_path / "tool.png"
    subprocess.run([TOOL, "--symbology", symbology, *(["--tilde"] if tilde == "tilde" else []), "--png",
                    str(picture), "--module-width", "3", data], check=True, capture_output=True)
    return [read_zxing(picture), read_zbar(picture)]


@pytest.mark.parametrize("kind", SHEETS)
def test_printed_symbols_scan_with_their_quiet_zones(opened, kind, tmp_path):
    pages = opened[kind, True][2]
    assert len(pages) == 1, "the samples and the empty rows below them fit one page"
    bands = symbol_bands(pages[0])[1:]  # the header row first
    assert len(bands) == len(samples())
    for band, sample in zip(bands, samples()):
        assert [read_zxing(band), read_zbar(band)] == tool_reading(tmp_path, sample), sample
        image = Image.open(band)
        symbol = zxingcpp.read_barcodes(image)[0].position
        left = min(symbol.top_left.x, symbol.bottom_left.x)
        right = max(symbol.top_right.x, symbol.bottom_right.x)
        for margin in [(left - QUIET_ZONE, 0, left - 1, image.height), (right + 2, 0, right + QUIET_ZONE, image.height)]:
            assert image.crop(margin).getextrema()[0] > 127, f"ink within 10 modules of the symbol: {sample}"


@pytest.fixture(scope="module")
def add_in_rows(tmp_path_factory):
    """The add-in opened with its macros allowed (LibreOffice takes it for a
    workbook when told its filter), the samples typed into its sheet with
    the three formulas: the rows' values."""
    import uno
    from libreoffice import properties
    root = tmp_path_factory.mktemp("add-in")
    with Office(root, dict(os.environ)) as office:
        document = office.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(os.path.abspath(ADD_IN)), "_blank", 0,
            properties(Hidden=True, MacroExecutionMode=4, FilterName="Calc MS Excel 2007 VBA XML"))
        cells = document.Sheets.getByIndex(0)
        for row, (symbology, tilde, data) in enumerate(samples(), start=1):
            cells.getCellRangeByName(f"A{row}:C{row}").setDataArray(((data, symbology, 1.0 if tilde == "tilde" else 0.0),))
            cells.getCellRangeByName(f"D{row}:F{row}").setFormulaArray(((
                f"=VEXLOFONTTEXT(A{row};B{row};C{row})", f"=VEXLOHUMANREADABLE(A{row};B{row};C{row})",
                f"=VEXLOREFUSAL(A{row};B{row};C{row})"),))
        document.calculateAll()
        values = cells.getCellRangeByName(f"D1:F{len(samples())}").getDataArray()
        document.close(True)
    return values


def test_the_add_in_gives_every_workbook_the_functions(add_in_rows):
    expected = [(*vexlo.encode(data, symbology, tilde == "tilde"), "") for symbology, tilde, data in samples()]
    assert list(add_in_rows) == expected
