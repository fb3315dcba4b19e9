"""labels.ods, the ready spreadsheet, as a user opens it in LibreOffice Calc
with its macros allowed: each sample row gives the library's texts, the rows
without data give nothing, and printed to PDF every symbol scans as the
tool's own picture of the same data does, with ten modules of white on each
side."""
import os
import subprocess
import sys

import pytest
import zxingcpp
from PIL import Image

from libreoffice import TEXT_FONT, Office, export_pdf, load, pdf_pages, private_fontconfig, symbol_bands

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scan"))
from symbol_cases import read_zbar, read_zxing  # noqa: E402
import vexlo  # noqa: E402

LABELS = os.environ["VEXLO_LABELS"]
FONT = os.environ["VEXLO_FONT"]
TOOL = os.environ["VEXLO_TOOL"]
SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples", "samples.tsv")
MODULE_DOTS = 4  # 24 pt at 300 dpi
QUIET_ZONE = 10 * MODULE_DOTS


def samples():
    with open(SAMPLES, encoding="utf-8") as table:
        return [line.rstrip("\n").split("\t") for line in table if line.strip() and not line.startswith("#")]


def calculate_and_print(desktop, pdf):
    """The cells of the sheet, calculated, and its pages printed to `pdf`."""
    document = load(desktop, LABELS, macros=True)
    document.calculateAll()
    used = document.Sheets.getByIndex(0).getCellRangeByName("A1:F40").getDataArray()
    export_pdf(document, pdf)
    document.close(True)
    return used


@pytest.fixture(scope="module")
def opened(tmp_path_factory):
    root = tmp_path_factory.mktemp("labels")
    env, _ = private_fontconfig(root, (FONT, TEXT_FONT))
    with Office(root, env) as office:
        used = calculate_and_print(office.desktop, root / "labels.pdf")
    return used, pdf_pages(root / "labels.pdf", root / "page")


@pytest.mark.parametrize("row, sample", enumerate(samples(), start=1))
def test_each_sample_row_gives_the_librarys_texts(opened, row, sample):
    symbology, tilde, data = sample
    font_text, human_readable = vexlo.encode(data, symbology, tilde == "tilde")
    assert opened[0][row] == (data, symbology, 1.0 if tilde == "tilde" else 0.0, "", human_readable,
                              font_text)


def test_rows_without_data_give_empty_texts(opened):
    blank = opened[0][len(samples()) + 1:]
    assert blank and all(cells == ("",) * 6 for cells in blank)


def tool_reading(tmp_path, sample):
    """What both decoders read from the tool's own picture of a sample."""
    symbology, tilde, data = sample
    picture = tmp_path / "tool.png"
    subprocess.run([TOOL, "--symbology", symbology, *(["--tilde"] if tilde == "tilde" else []), "--png",
                    str(picture), "--module-width", "3", data], check=True, capture_output=True)
    return [read_zxing(picture), read_zbar(picture)]


def test_printed_symbols_scan_with_their_quiet_zones(opened, tmp_path):
    pages = opened[1]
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
