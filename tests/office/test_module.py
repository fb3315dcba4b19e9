"""office/VexloBarcode.bas, the encoder written again in VBA for hosts that
cannot load the library, run by LibreOffice Calc as a user runs it: the
module in the document, the document loaded with its macros allowed, one
row per item with VEXLOFONTTEXT, VEXLOHUMANREADABLE and VEXLOREFUSAL over
the data, symbology, tilde and compact columns, and VEXLOGS1PROBLEMS for
GTIN-14, SSCC-18, GTIN and SSCC data, where the module checks the check
digit of data given in full. The items are the shared
case tables, the shared refusal table and random items of every symbology,
some with the shortest symbol (compact); each row must
give what the library gives, character for character, and the sheet,
exported to PDF by LibreOffice, must scan with zxing-cpp and zbar."""
import collections
import concurrent.futures
import os
import pathlib
import subprocess
import sys

import pytest
import zxingcpp
from PIL import Image

from items import CHECK_DIGIT_CODES, IDENTIFIERS, Expected, code_of, expected, expected_problems, random_items, \
    scanned_content, table_items
from libreoffice import TEXT_FONT, Office, export_pdf, load, pdf_pages, private_fontconfig, symbol_bands

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "office"))
import sheet  # noqa: E402

MODULE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "office", "VexloBarcode.bas")
FONT = os.environ["VEXLO_FONT"]
RANDOM_PER_SYMBOLOGY = 2000
SHARDS = 2  # LibreOffice instances side by side: Basic runs on one core each
# Rows of each shard's sheet in its print range: the tables and the first
# few hundred random items of every symbology, some 40 pages to scan.
PRINTED_ROWS = 1600
FONT_SIZE = 12  # pt: 2 dots per module at 300 dpi
VALUE_ERROR = 519  # LibreOffice's code of #VALUE!
COLUMNS = [sheet.Column(30), sheet.Column(25), sheet.Column(12), sheet.Column(12), sheet.Column(150, "Barcode"),
           sheet.Column(60), sheet.Column(60), sheet.Column(60)]
PAGE = sheet.Page(170, 297, 10)

RANDOM_PER_IDENTIFIER = 300
ITEMS = table_items() + random_items(RANDOM_PER_SYMBOLOGY, seed=18) + \
    random_items(RANDOM_PER_IDENTIFIER, seed=19, codes=IDENTIFIERS)


def checked(item):
    return item.data != "" and code_of(item) in CHECK_DIGIT_CODES


def formulas(row, item):
    arguments = f"[.A{row}];[.B{row}];[.C{row}];[.D{row}]"
    return [None, None, None, None, sheet.Formula(f"VEXLOFONTTEXT({arguments})"),
            sheet.Formula(f"VEXLOHUMANREADABLE({arguments})"), sheet.Formula(f"VEXLOREFUSAL({arguments})"),
            sheet.Formula(f"VEXLOGS1PROBLEMS({arguments})") if checked(item) else None]


def calculate(desktop, document_path, items, pdf):
    """Loads the sheet, puts the items in, calculates and prints it: each
    row's three results and the codes of its cell errors."""
    import uno
    document = load(desktop, document_path, macros=True)
    document.enableAutomaticCalculation(False)
    cells = document.Sheets.getByIndex(0)
    last = len(items) - 1
    cells.getCellRangeByPosition(0, 0, 3, last).setDataArray(
        tuple((item.data, item.symbology, 1.0 if item.tilde else 0.0, 1.0 if item.compact else 0.0)
              for item in items))
    document.calculateAll()
    values = cells.getCellRangeByPosition(4, 0, 7, last).getDataArray()
    errors = {}
    error_result = uno.getConstantByName("com.sun.star.sheet.FormulaResult.ERROR")
    for area in cells.getCellRangeByPosition(4, 0, 5, last).queryFormulaCells(error_result).getRangeAddresses():
        for column in range(area.StartColumn, area.EndColumn + 1):
            for row in range(area.StartRow, area.EndRow + 1):
                errors[(row, column)] = cells.getCellByPosition(column, row).getError()
    export_pdf(document, pdf)
    document.close(True)
    return values, errors


def run_shard(root, items):
    """Runs the module over `items` in one LibreOffice: the Expected-like
    result of each row, the codes of its cell errors and the sheet exported
    to PDF."""
    root.mkdir()
    document_path = root / "items.ods"
    sheet.write(document_path, "Items", COLUMNS, [formulas(row, item) for row, item in enumerate(items, start=1)],
                module_text=pathlib.Path(MODULE).read_text(encoding="ascii"), font_size_pt=FONT_SIZE, page=PAGE,
                print_range=f"Items.E1:Items.E{min(len(items), PRINTED_ROWS)}")
    env, _ = private_fontconfig(root, (FONT, TEXT_FONT))
    with Office(root, env) as office:
        values, errors = calculate(office.desktop, document_path, items, root / "items.pdf")
    results = [Expected(None if (row, 4) in errors else font, None if (row, 5) in errors else human, refusal)
               for row, (font, human, refusal, _) in enumerate(values)]
    problems = [problem for *_, problem in values]
    return results, errors, root / "items.pdf", problems


@pytest.fixture(scope="module")
def run(tmp_path_factory):
    """The items in SHARDS sheets, each in a LibreOffice of its own: the
    result of every item, its cell errors, and the PDF files."""
    root = tmp_path_factory.mktemp("module")
    shards = [ITEMS[i::SHARDS] for i in range(SHARDS)]
    with concurrent.futures.ProcessPoolExecutor(SHARDS) as pool:
        done = list(pool.map(run_shard, [root / f"shard{i}" for i in range(SHARDS)], shards))
    results, errors, problems = {}, {}, {}
    for shard, (shard_results, shard_errors, _, shard_problems) in zip(shards, done):
        results.update(zip(shard, shard_results))
        errors.update({(shard[row], column): code for (row, column), code in shard_errors.items()})
        problems.update(zip(shard, shard_problems))
    return results, errors, [pdf for _, _, pdf, _ in done], shards, problems


def differences(results, wanted):
    found = [f"{item.source} {item.data[:40]!r} {item.symbology!r} tilde={item.tilde} compact={item.compact}:\n"
             f"  expected {wanted(item)}\n  got      {results[item]}"
             for item in ITEMS if wanted(item) is not None and results[item] != wanted(item)]
    return f"{len(found)} items differ:\n" + "\n".join(found[:20])


def test_accepted_items_give_the_librarys_font_text_and_human_readable_text(run):
    results = run[0]
    accepted = {item: result for item in ITEMS if (result := expected(item)).font_text is not None}
    assert all(results[item] == result for item, result in accepted.items()), differences(results, accepted.get)


def test_refused_items_give_value_errors_and_the_tools_reason(run):
    results, errors = run[0], run[1]
    refused = {item: result for item in ITEMS if (result := expected(item)).font_text is None}
    assert all(results[item] == result for item, result in refused.items()), differences(results, refused.get)
    assert {code for (item, _), code in errors.items() if item in refused} == {VALUE_ERROR}


def test_data_given_in_full_gets_the_checks_wrong_check_digit(run):
    problems = run[4]
    checked_items = [item for item in ITEMS if checked(item)]
    wrong = [f"{item}: expected {expected_problems(item, True)!r}, got {problems[item]!r}" for item in checked_items
             if problems[item] != expected_problems(item, True)]
    assert not wrong, f"{len(wrong)} of {len(checked_items)} differ:\n" + "\n".join(wrong[:10])
    assert sum(1 for item in checked_items if problems[item]) > 100, "few items with a wrong check digit"


def read_zxing(bands):
    return [result.text for band in bands for result in zxingcpp.read_barcodes(Image.open(band))
            if result.format == zxingcpp.BarcodeFormat.Code128]


def read_zbar(bands):
    out = subprocess.run(["zbarimg", "--raw", "-q", "-Sdisable", "-Scode128.enable", *map(str, bands)],
                         capture_output=True).stdout
    return out.decode("latin-1").split("\n")[:-1]  # not splitlines(): GS (\x1d) is no line end


def test_the_sheet_exported_to_pdf_scans(run):
    """Every symbol of plain printable data, set in the font by the module's
    formula, is read by both decoders as the data it carries."""
    results, _, pdfs, shards, _ = run
    printed = [item for shard in shards for item in shard[:PRINTED_ROWS]]
    # 70 characters fit the column; longer symbols are cut off at its edge.
    wanted = collections.Counter(content for item in printed if not item.tilde
                                 and (content := scanned_content(item, results[item])) is not None
                                 and len(results[item].font_text) <= 70)
    with concurrent.futures.ProcessPoolExecutor(SHARDS) as pool:
        pages = [page for pages in pool.map(pdf_pages, pdfs, [pdf.parent / "page" for pdf in pdfs]) for page in pages]
        bands = [band for bands in pool.map(symbol_bands, pages, chunksize=8) for band in bands]
        parts = [bands[i::SHARDS] for i in range(SHARDS)]
        zxing = collections.Counter(text for texts in pool.map(read_zxing, parts) for text in texts)
        zbar = collections.Counter(text for texts in pool.map(read_zbar, parts) for text in texts)
    for decoder, read in (("zxing-cpp", zxing), ("zbar", zbar)):
        missing = wanted - read
        assert not missing, f"{decoder} did not read {sum(missing.values())} of {sum(wanted.values())} symbols: " \
                            f"{list(missing)[:10]}"
