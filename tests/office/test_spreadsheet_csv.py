"""A product list as spreadsheets save it, through the tool and back: Calc
saves one sheet as comma-separated UTF-8, as semicolon-separated CSV (as
much of Europe saves it) and as tab-separated UTF-16 ("Unicode text");
vexlo --csv reads each with nothing but --column, and its output, which
keeps the file's delimiter, goes through Calc's own CSV import, is set in
"Vexlo Code 128" and printed to PDF, where zxing-cpp and zbar read every
label to its GTIN."""
import csv
import io
import os
import subprocess
import sys

import pytest
from libreoffice import TEXT_FONT, Office, export_pdf, label_pages, pdf_pages, private_fontconfig, properties

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "scan"))
from symbol_cases import read_zbar_all, read_zxing, with_check_digit  # noqa: E402

TOOL = os.environ["VEXLO_TOOL"]
FONT = os.environ["VEXLO_FONT"]
SIZE_PT, PAGE_DPI = 24, 150  # a module of 0.339 mm: 2 pixels of the pages

# Names holding every delimiter and a quote; GTIN-13s as a product list holds
# them, their check digit included, under the company prefix 950600 (whose
# digit pair 60 is the font character '\\'), and some UPC-As (GTIN-12s).
PRODUCTS = [(f"P-{i:03d}", f'Bolt; M{i}, "zinc"\tplated' if i % 2 else f"Mutter M{i} für Stahl",
             with_check_digit(f"950600{i * 7919 % 1_000_000:06d}" if i % 5 else f"0360{i * 7919 % 10_000_000:07d}"))
            for i in range(40)]
# What a decoder reads: the GTIN-14 of each, after the AI.
READ = ["01" + gtin.zfill(14) for _, _, gtin in PRODUCTS]
# Calc's CSV filter options: field separator, text delimiter ("), character
# set (76 UTF-8, 65535 UTF-16), first line.
FORMS = {"comma": ("44,34,76,1", ","), "semicolon": ("59,34,76,1", ";"), "utf16-tab": ("9,34,65535,1", "\t")}


def saved_by_calc(office, folder):
    """The product sheet, made in Calc and saved in each form; its files."""
    document = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, properties(Hidden=True))
    sheet = document.Sheets.getByIndex(0)
    for row, values in enumerate([("sku", "name", "gtin")] + PRODUCTS):
        for column, value in enumerate(values):
            sheet.getCellByPosition(column, row).setString(value)
    files = {}
    for form, (options, _) in FORMS.items():
        files[form] = folder / f"products-{form}.csv"
        document.storeToURL(files[form].as_uri(),
                            properties(FilterName="Text - txt - csv (StarCalc)", FilterOptions=options))
    document.close(True)
    return files


def print_labels(office, labels, separator, pdf):
    """The tool's output opened with Calc's import (every column as text),
    the font text alone printed, one label a page, 130 mm wide."""
    options = f"{separator},34,76,1," + "/".join(f"{c}/2" for c in range(1, 8))
    document = office.desktop.loadComponentFromURL(
        labels.as_uri(), "_blank", 0, properties(Hidden=True, FilterName="Text - txt - csv (StarCalc)",
                                                  FilterOptions=options))
    sheet = document.Sheets.getByIndex(0)
    for hidden in ("A1:C1", "E1:H1"):  # sku, name, gtin; human_readable, error, gs1_problems
        sheet.getCellRangeByName(hidden).Columns.IsVisible = False
    sheet.Columns.getByIndex(3).Width = 11000
    sheet.Rows.getByIndex(0).IsVisible = False
    texts = sheet.getCellRangeByName(f"D2:D{len(PRODUCTS) + 1}")
    texts.CharFontName, texts.CharHeight, texts.VertJustify = "Vexlo Code 128", SIZE_PT, 2
    texts.Rows.Height = 1200
    label_pages(document, sheet)
    texts = [[cell for cell in row] for row in sheet.getCellRangeByName(f"A1:H{len(PRODUCTS) + 1}").getDataArray()]
    export_pdf(document, pdf)
    document.close(True)
    return texts


@pytest.fixture(scope="module")
def runs(tmp_path_factory):
    """Per form: the file Calc saved, the tool's run on it, the cells Calc
    imported from its output, and what the decoders read on each page."""
    root = tmp_path_factory.mktemp("spreadsheets")
    env, _ = private_fontconfig(root, (FONT, TEXT_FONT))
    results = {}
    with Office(root, env) as office:
        for form, path in saved_by_calc(office, root).items():
            with open(path, "rb") as stdin:
                tool = subprocess.run([TOOL, "-s", "gtin", "--csv", "--column", "gtin"], stdin=stdin,
                                      capture_output=True)
            labels = root / f"labels-{form}.csv"
            labels.write_bytes(tool.stdout)
            cells = print_labels(office, labels, FORMS[form][0].split(",")[0], root / f"{form}.pdf")
            results[form] = (path.read_bytes(), tool, cells)
    for form in FORMS:
        pages = pdf_pages(root / f"{form}.pdf", root / form, PAGE_DPI)
        results[form] += ([read_zxing(page) for page in pages], read_zbar_all(pages))
    return results


@pytest.mark.parametrize("form", FORMS)
def test_the_tool_reads_each_form_and_answers_in_its_delimiter(runs, form):
    saved, tool, _, _, _ = runs[form]
    delimiter = FORMS[form][1]
    assert saved.startswith(b"\xff\xfe") == (form == "utf16-tab")
    assert (tool.returncode, tool.stderr) == (0, b"")
    rows = list(csv.reader(io.StringIO(tool.stdout.decode(), newline=""), delimiter=delimiter))
    assert rows[0] == ["sku", "name", "gtin", "font_text", "human_readable", "error", "gs1_problems"]
    assert [tuple(row[:3]) for row in rows[1:]] == PRODUCTS
    assert [row[4] for row in rows[1:]] == ["(" + read[:2] + ")" + read[2:] for read in READ]


@pytest.mark.parametrize("form", FORMS)
def test_calc_imports_the_output_and_both_decoders_read_every_label(runs, form):
    _, _, cells, zxing, zbar = runs[form]
    assert [tuple(row[:3]) for row in cells[1:]] == PRODUCTS
    assert zxing == READ
    assert zbar == [[want] for want in READ]
