"""VexloBarcode.oxt, the LibreOffice extension, installed with unopkg into
a private profile, in a new spreadsheet, which holds no macro:

- with the libraries it carries (LibreOffice maps them, as /proc shows),
  VEXLOFONTTEXT, VEXLOHUMANREADABLE and VEXLOREFUSAL give the library's
  texts for the shared case table, the shared refusal table and random
  items of every symbology, refused data gives #VALUE! and the reason, an
  empty cell gives empty texts, and the font text set in the font and
  printed to PDF scans as the data it carries;
- VEXLOGS1PROBLEMS gives the library's GS1 check, one problem a line;
- the same extension without them (as on a platform it has none for, with
  no system library either) gives the same through its Basic module, which
  checks only the check digit of GTIN-14 and SSCC-18 data given in full;
- an error value as data gives an error, never a font text.
"""
import dataclasses
import os
import pathlib
import shutil
import sys
import tempfile
import zipfile

import pytest

from items import IDENTIFIERS, expected, expected_problems, random_items, table_items
from libreoffice import TEXT_FONT, Office, export_pdf, install_extension, mapped_files, pdf_pages, \
    private_fontconfig, properties, symbol_bands, unopkg

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scan"))
from symbol_cases import CASES, read_zbar, read_zxing  # noqa: E402

EXTENSION = os.environ["VEXLO_EXTENSION"]
FONT = os.environ["VEXLO_FONT"]
VALUE_ERROR = 519  # LibreOffice's code of #VALUE!
# The add-in encodes through the companion library alone.
LIBRARIES = ("libVexloSymbolTools.so.1",)
ITEMS = {"native": table_items() + random_items(300, seed=25) + random_items(150, seed=26, codes=IDENTIFIERS),
         "fallback": table_items()}
ERROR_DATA = ["=NA()", "=1/0", "=SQRT(-1)"]


def without_libraries(extension, path):
    with zipfile.ZipFile(extension) as full, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as copy:
        for name in full.namelist():
            if not name.startswith("native/"):
                copy.writestr(name, full.read(name))
    return path


@pytest.fixture(scope="module", params=["native", "fallback"])
def installed(request):
    """(kind, a profile with the extension, in a folder that nobody can
    reach too)."""
    root = pathlib.Path(tempfile.mkdtemp(prefix=f"vexlo-extension-{request.param}-"))
    os.chmod(root, 0o755)
    (root / "profile").mkdir()
    extension = EXTENSION
    if request.param == "fallback":
        (root / "fallback").mkdir()
        extension = without_libraries(EXTENSION, root / "fallback" / os.path.basename(EXTENSION))
    install_extension(root, extension)
    yield request.param, root
    shutil.rmtree(root)


def test_unopkg_lists_the_extension(installed):
    assert "Identifier: org.vexlofontencoder.barcode" in unopkg(installed[1], "list")


def fill(cells, first, rows):
    """Rows of (data, symbology, tilde, compact) from row `first` on, with
    the four formulas (in columns E to H); data starting with '=' is a
    formula."""
    for row, (data, symbology, tilde, compact) in enumerate(rows, start=first):
        options = (1.0 if tilde else 0.0, 1.0 if compact else 0.0)
        if data.startswith("="):
            cells.getCellRangeByName(f"A{row}").setFormula(data)
            cells.getCellRangeByName(f"B{row}:D{row}").setDataArray(((symbology, *options),))
        else:
            cells.getCellRangeByName(f"A{row}:D{row}").setDataArray(((data, symbology, *options),))
    last = first + len(rows) - 1
    cells.getCellRangeByName(f"E{first}:H{last}").setFormulaArray(tuple(
        tuple(f"={name}(A{row};B{row};C{row};D{row})"
              for name in ("VEXLOFONTTEXT", "VEXLOHUMANREADABLE", "VEXLOREFUSAL", "VEXLOGS1PROBLEMS"))
        for row in range(first, last + 1)))


def results(cells, first, count):
    return [[(cell.getString(), cell.getError()) for cell in
             (cells.getCellByPosition(column, row) for column in range(4, 8))] for row in range(first - 1,
                                                                                                first - 1 + count)]


@pytest.fixture(scope="module")
def sheet(installed):
    """A new spreadsheet: one row per case (printed), then the items, then
    error values as data; its Basic libraries' modules, each row's results,
    the printed pages and the libraries LibreOffice has mapped (plain data,
    not UNO objects, so that nothing is left to release once LibreOffice
    has ended)."""
    kind, root = installed
    env, _ = private_fontconfig(root, (FONT, TEXT_FONT))
    items = ITEMS[kind]
    with Office(root, env) as office:
        document = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                       properties(Hidden=True))
        document.enableAutomaticCalculation(False)
        cells = document.Sheets.getByIndex(0)
        fill(cells, 1, [(data, symbology, tilde, False) for symbology, data, tilde, _ in CASES])
        fill(cells, len(CASES) + 1, [(item.data, item.symbology, item.tilde, item.compact) for item in items])
        errors_first = len(CASES) + len(items) + 1
        fill(cells, errors_first, [(data, "gtin14", False, False) for data in ERROR_DATA])
        column = cells.getCellRangeByName(f"E1:E{len(CASES)}")
        column.CharFontName, column.CharHeight = "Vexlo Code 128", 24  # 4 dots per module at 300 dpi
        cells.getColumns().getByIndex(4).Width = 40000  # 1/100 mm: the longest case (384 mm) and its quiet zones
        document.calculateAll()
        found = {"cases": results(cells, 1, len(CASES)), "items": results(cells, len(CASES) + 1, len(items)),
                 "errors": results(cells, errors_first, len(ERROR_DATA)),
                 # What the data cells hold: Calc keeps a tab in a cell of
                 # several lines as another character.
                 "data": [data for data, in cells.getCellRangeByPosition(
                     0, len(CASES), 0, len(CASES) + len(items) - 1).getDataArray()]}
        modules = [list(document.BasicLibraries.getByName(name).getElementNames())
                   for name in document.BasicLibraries.getElementNames()]
        libraries = mapped_files(root, LIBRARIES)
        # The cases' symbols alone, on pages as wide as the column, without
        # header or footer.
        cells.setPrintAreas((cells.getCellRangeByName(f"E1:E{len(CASES)}").getRangeAddress(),))
        page_style = document.StyleFamilies.getByName("PageStyles").getByName(cells.PageStyle)
        page_style.HeaderIsOn = page_style.FooterIsOn = False
        page_style.Width, page_style.Height, page_style.LeftMargin, page_style.RightMargin = 42000, 29700, 1000, 1000
        export_pdf(document, root / "sheet.pdf")
        document.close(True)
    return kind, found, modules, libraries, pdf_pages(root / "sheet.pdf", root / "page")


def test_the_spreadsheet_holds_no_macro(sheet):
    assert all(modules == [] for modules in sheet[2])


def test_the_add_in_calls_the_libraries_it_carries_or_none(sheet):
    kind, libraries = sheet[0], sheet[3]
    if kind == "native":
        assert {os.path.basename(path) for path in libraries} == set(LIBRARIES)
        assert all("/native/linux-x86_64/" in path for path in libraries)
    else:
        assert libraries == set()


def as_the_add_in_gets_it(item, data):
    """The item with the data its cell holds. Calc gives an add-in an empty
    cell as the number 0, so a symbology 0 is an empty cell there, which is
    auto."""
    return dataclasses.replace(item, data=data, symbology=100.0 if item.symbology == 0.0 else item.symbology)


def test_items_give_the_librarys_texts_and_reasons(sheet):
    kind, found = sheet[0], sheet[1]
    differences = []
    for item, data, cells in zip(ITEMS[kind], found["data"], found["items"]):
        held = as_the_add_in_gets_it(item, data)
        wanted = expected(held)
        problems = expected_problems(held, only_check_digits=kind == "fallback")
        got = [None if error else text for text, error in cells[:2]] + [cells[2][0], cells[3][0]]
        if got != [wanted.font_text, wanted.human_readable, wanted.refusal, problems] or \
                (wanted.font_text is None and {error for _, error in cells[:2]} != {VALUE_ERROR}):
            differences.append(f"{item}: expected {wanted} {problems!r}, got {cells}")
    assert not differences, f"{len(differences)} of {len(ITEMS[kind])} differ:\n" + "\n".join(differences[:10])


def test_an_error_value_as_data_gives_no_font_text(sheet):
    """Calc does not call an add-in with an error value: each function
    gives that error itself."""
    assert all(error != 0 and text != "" for cells in sheet[1]["errors"] for text, error in cells)


def test_the_printed_symbols_scan(sheet):
    bands = [band for page in sheet[4] for band in symbol_bands(page)]
    assert [[read_zxing(band), read_zbar(band)] for band in bands] == [[content] * 2 for *_, content in CASES]
