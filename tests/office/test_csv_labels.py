"""The tool's csv output as a user prints labels from it: LibreOffice Calc
opens each file with its own CSV import (the columns as text, UTF-8), the
font_text column is set in "Vexlo Code 128", the sheet goes to PDF, and
zxing-cpp and zbar read every symbol to its data.

The items hold every way a font text comes to hold '\\' (symbol value 60):
the digit pair 60 in code set C (every GTIN under the company prefix
950600), the check character 60, and a '\\' in the data; and font texts
with the quote and the comma that the CSV must quote."""
import concurrent.futures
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
# At 24 pt a module is 0.339 mm: 2 pixels of the 150 dpi pages.
SIZE_PT, PAGE_DPI = 24, 150


def csv_of(symbology, items):
    out = subprocess.run([TOOL, "-s", symbology, "-f", "csv"], input="".join(i + "\n" for i in items).encode(),
                         capture_output=True, check=True).stdout
    return out, list(csv.DictReader(io.StringIO(out.decode(), newline="")))


def check_character_60(count):
    """Data whose only '\\' in the font text is the check character."""
    _, rows = csv_of("auto", [f"LOT-{k}" for k in range(200 * count)])
    found = [r["data"] for r in rows if r["font_text"].find("\\") == len(r["font_text"]) - 2]
    return found[:count]


GTINS = [f"0950600{i:06d}" for i in range(0, 1_000_000, 997)][:1000]
AUTO = ([f"PN\\{i:04d}" for i in range(300)] +              # '\' in the data
        [f"60{i:04d}60" for i in range(300)] +               # digit pairs 60 in set C
        [f'Bolt, M{i} "zinc"' for i in range(300)] +          # quotes and commas in every column
        check_character_60(100))
# (file, symbology, the items, what a decoder reads from each)
BATCHES = [("gtin", "gtin14", GTINS, ["01" + with_check_digit(g) for g in GTINS]),
           ("auto", "auto", AUTO, AUTO)]


def test_the_items_hold_every_kind_of_backslash():
    rows = {name: csv_of(symbology, items)[1] for name, symbology, items, _ in BATCHES}
    assert len(rows["gtin"]) + len(rows["auto"]) >= 2000
    assert all("\\" in r["font_text"] for r in rows["gtin"])
    kinds = [rows["auto"][:300], rows["auto"][300:600], rows["auto"][900:]]
    assert all("\\" in r["font_text"] for kind in kinds for r in kind)
    assert len(rows["auto"][900:]) == 100
    assert all(r["font_text"].count("\\") == 1 and r["font_text"][-2] == "\\" for r in rows["auto"][900:])
    assert all('"' in r["font_text"] and "," in r["font_text"] for r in rows["auto"][600:900])


def set_up_labels(document, rows):
    """One label a page: the font text alone, in the font, on pages 130 mm
    wide (the longest symbol is 79 mm) with margins wider than the quiet
    zones."""
    sheet = document.Sheets.getByIndex(0)
    # Only font_text (B) prints: the other columns of the CSV are hidden.
    for hidden in ("A1", "C1:F1"):
        sheet.getCellRangeByName(hidden).Columns.IsVisible = False
    sheet.Columns.getByIndex(1).Width = 11000  # 1/100 mm
    sheet.Rows.getByIndex(0).IsVisible = False  # the header
    texts = sheet.getCellRangeByName(f"B2:B{rows + 1}")
    texts.CharFontName, texts.CharHeight = "Vexlo Code 128", SIZE_PT
    texts.VertJustify = 2  # centred in its row
    texts.Rows.Height = 1200
    # 18 mm of height for rows of 12: one a page.
    label_pages(document, sheet)


@pytest.fixture(scope="module")
def readings(tmp_path_factory):
    """Per batch: what zxing-cpp and zbar read on each page of its PDF, one
    label a page."""
    root = tmp_path_factory.mktemp("labels")
    env, _ = private_fontconfig(root, (FONT, TEXT_FONT))
    with Office(root, env) as office:
        for name, symbology, items, _ in BATCHES:
            path = root / f"{name}.csv"
            path.write_bytes(csv_of(symbology, items)[0])
            # Comma, double quote, UTF-8 (76), from line 1, every column (1-6) as text (2).
            document = office.desktop.loadComponentFromURL(
                path.as_uri(), "_blank", 0,
                properties(Hidden=True, FilterName="Text - txt - csv (StarCalc)",
                           FilterOptions="44,34,76,1," + "/".join(f"{c}/2" for c in range(1, 7))))
            set_up_labels(document, len(items))
            export_pdf(document, root / f"{name}.pdf")
            document.close(True)
    names = [name for name, *_ in BATCHES]
    # Processes, not threads: zxing-cpp holds the interpreter lock.
    with concurrent.futures.ProcessPoolExecutor(os.cpu_count()) as processes:
        rasterised = processes.map(pdf_pages, [root / f"{n}.pdf" for n in names], [root / n for n in names],
                                   [PAGE_DPI] * len(names))
        pages = dict(zip(names, rasterised))
        zbar = {name: [processes.submit(read_zbar_all, pages[name][i:i + 100])
                       for i in range(0, len(pages[name]), 100)] for name in names}
        zxing = {name: list(processes.map(read_with_zxing, pages[name], chunksize=50)) for name in names}
        return {name: (pages[name], zxing[name], [found for part in zbar[name] for found in part.result()])
                for name in names}


def read_with_zxing(page):
    try:
        return read_zxing(page)
    except AssertionError as error:
        return f"unread: {error!r}"


@pytest.mark.parametrize("name, expected", [(name, content) for name, _, _, content in BATCHES],
                         ids=[name for name, *_ in BATCHES])
def test_both_decoders_read_every_label_of_the_sheet(readings, name, expected):
    pages, zxing, zbar = readings[name]
    assert len(pages) == len(expected), "one page per row"
    wrong = [(row, want, z, b) for row, (want, z, b) in enumerate(zip(expected, zxing, zbar), 2)
             if z != want or b != [want]]
    assert wrong == []
