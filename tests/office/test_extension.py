"""VexloBarcode.oxt, the LibreOffice extension, installed with unopkg into
a private profile: a new spreadsheet, which holds no macro, gets the
library's texts from VEXLOFONTTEXT, VEXLOHUMANREADABLE and VEXLOREFUSAL,
refused data gives #VALUE!, an empty cell gives empty texts, and the font
text set in the font and printed to PDF scans as the data it carries."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

import pytest

from libreoffice import TEXT_FONT, Office, export_pdf, install_extension, pdf_pages, private_fontconfig, properties, \
    symbol_bands, unopkg

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scan"))
from symbol_cases import CASES, read_zbar, read_zxing  # noqa: E402
import vexlo  # noqa: E402

EXTENSION = os.environ["VEXLO_EXTENSION"]
FONT = os.environ["VEXLO_FONT"]
VALUE_ERROR = 519  # LibreOffice's code of #VALUE!
REFUSED = ("caf\xe9", "gtin14", False, "character U+00E9 at position 4 has no Code 128 symbol")


@pytest.fixture(scope="module")
def installed():
    """A profile with the extension, in a folder that nobody can reach too."""
    root = pathlib.Path(tempfile.mkdtemp(prefix="vexlo-extension-"))
    os.chmod(root, 0o755)
    (root / "profile").mkdir()
    install_extension(root, EXTENSION)
    yield root
    shutil.rmtree(root)


def test_unopkg_lists_the_extension(installed):
    assert "Identifier: org.vexlofontencoder.barcode" in unopkg(installed, "list")


def fill_and_print(desktop, rows, pdf):
    """A new spreadsheet with the rows and the three formulas on each: its
    Basic libraries' modules, the formulas' results, and its font text
    column printed to `pdf` for the cases (plain data, not UNO objects, so
    that nothing is left to release once LibreOffice has ended)."""
    document = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, properties(Hidden=True))
    cells = document.Sheets.getByIndex(0)
    for row, (data, symbology, tilde) in enumerate(rows, start=1):
        cells.getCellRangeByName(f"A{row}:C{row}").setDataArray(((data, symbology, 1.0 if tilde else 0.0),))
        cells.getCellRangeByName(f"D{row}:F{row}").setFormulaArray(((
            f"=VEXLOFONTTEXT(A{row};B{row};C{row})", f"=VEXLOHUMANREADABLE(A{row};B{row};C{row})",
            f"=VEXLOREFUSAL(A{row};B{row};C{row})"),))
    column = cells.getCellRangeByName(f"D1:D{len(rows)}")
    column.CharFontName, column.CharHeight = "Vexlo Code 128", 24  # 4 dots per module at 300 dpi
    cells.getColumns().getByIndex(3).Width = 40000  # 1/100 mm: the longest case (384 mm) and its quiet zones
    document.calculateAll()
    results = [[(cell.getString(), cell.getError()) for cell in
                (cells.getCellByPosition(column, row) for column in range(3, 6))] for row in range(len(rows))]
    modules = [list(document.BasicLibraries.getByName(name).getElementNames())
               for name in document.BasicLibraries.getElementNames()]
    # The cases' symbols alone, on pages as wide as the column, without
    # header or footer.
    cells.setPrintAreas((cells.getCellRangeByName(f"D1:D{len(CASES)}").getRangeAddress(),))
    page_style = document.StyleFamilies.getByName("PageStyles").getByName(cells.PageStyle)
    page_style.HeaderIsOn = page_style.FooterIsOn = False
    page_style.Width, page_style.Height, page_style.LeftMargin, page_style.RightMargin = 42000, 29700, 1000, 1000
    export_pdf(document, pdf)
    document.close(True)
    return modules, results


@pytest.fixture(scope="module")
def sheet(installed):
    """The spreadsheet's modules, its results for one row per case, then
    the refused item and an empty row, and its printed pages."""
    env, _ = private_fontconfig(installed, (FONT, TEXT_FONT))
    rows = [(data, symbology, tilde) for symbology, data, tilde, _ in CASES] + [REFUSED[:3], ("", "auto", False)]
    with Office(installed, env) as office:
        modules, results = fill_and_print(office.desktop, rows, installed / "sheet.pdf")
    return modules, results, pdf_pages(installed / "sheet.pdf", installed / "page")


def test_the_spreadsheet_holds_no_macro(sheet):
    assert all(modules == [] for modules in sheet[0])


@pytest.mark.parametrize("case", range(len(CASES)), ids=[case[1][:24] for case in CASES])
def test_the_formulas_give_the_librarys_texts(sheet, case):
    symbology, data, tilde, _ = CASES[case]
    font_text, human_readable = vexlo.encode(data, symbology, tilde)
    assert sheet[1][case] == [(font_text, 0), (human_readable, 0), ("", 0)]


def test_refused_data_gives_value_errors_and_the_reason(sheet):
    assert [error for _, error in sheet[1][len(CASES)][:2]] == [VALUE_ERROR, VALUE_ERROR]
    assert sheet[1][len(CASES)][2] == (REFUSED[3], 0)


def test_an_empty_cell_gives_empty_texts(sheet):
    assert sheet[1][len(CASES) + 1] == [("", 0)] * 3


def test_the_printed_symbols_scan(sheet):
    bands = [band for page in sheet[2] for band in symbol_bands(page)]
    assert [[read_zxing(band), read_zbar(band)] for band in bands] == [[content] * 2 for *_, content in CASES]
