"""The font text as a user prints it: set in "Vexlo Code 128" in a LibreOffice
Writer document and a Calc sheet, exported to PDF by LibreOffice, rasterised
by poppler and read by zxing-cpp and zbar. Once with the font bytes as the
characters U+0021-U+007E / U+00C0-U+00CC, and once for each Windows code page
the font serves, with the bytes converted as a macro gets them there.

Fonts come from a private fontconfig configuration holding only the
project's font and one text font, so neither an installed Vexlo font nor a
fallback font can draw the bars unnoticed."""
import concurrent.futures
import os
import subprocess
import sys
from xml.sax.saxutils import escape

import pytest
from libreoffice import TEXT_FONT, pdf_pages, private_fontconfig

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "scan"))
from symbol_cases import CASES, IDS, SERVED_CODE_PAGES, read_zbar, read_zxing  # noqa: E402

TOOL = os.environ["VEXLO_TOOL"]
FONT = os.environ["VEXLO_FONT"]
FAMILY = "Vexlo Code 128"

NAMESPACES = """xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.3\""""

# 24 pt in the font for Western, Asian (katakana) and complex (Thai) text alike.
FONT_PROPERTIES = " ".join(f'{name}="{value}"' for name, value in [
    ("style:font-name", FAMILY), ("fo:font-size", "24pt"),
    ("style:font-name-asian", FAMILY), ("style:font-size-asian", "24pt"),
    ("style:font-name-complex", FAMILY), ("style:font-size-complex", "24pt")])

# One symbol per page, 420 mm wide for the longest (103 characters and the
# stop, 388 mm at 24 pt); margins of 10 mm leave far more than 10 modules of
# white.
PAGE = """<style:page-layout style:name="Page"><style:page-layout-properties fo:page-width="420mm"
 fo:page-height="24mm" fo:margin-top="6mm" fo:margin-bottom="6mm" fo:margin-left="10mm"
 fo:margin-right="10mm" style:print-orientation="landscape"/></style:page-layout>"""

FONT_FACES = f"""<office:font-face-decls><style:font-face style:name="{FAMILY}"
 svg:font-family="'{FAMILY}'"/></office:font-face-decls>"""


def writer_document(texts):
    paragraphs = "\n".join(f'<text:p text:style-name="Symbol">{escape(t)}</text:p>' for t in texts)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document {NAMESPACES} office:mimetype="application/vnd.oasis.opendocument.text">
{FONT_FACES}
<office:styles><style:style style:name="Symbol" style:family="paragraph">
 <style:paragraph-properties fo:break-before="page" fo:margin-top="0mm" fo:margin-bottom="0mm"
  style:text-autospace="none"/>
 <style:text-properties {FONT_PROPERTIES}/></style:style></office:styles>
<office:automatic-styles>{PAGE}</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="Page"/></office:master-styles>
<office:body><office:text>
{paragraphs}
</office:text></office:body></office:document>
"""


def calc_document(texts):
    rows = "\n".join(f'<table:table-row table:style-name="Row"><table:table-cell table:style-name="Symbol" '
                     f'office:value-type="string"><text:p>{escape(t)}</text:p></table:table-cell></table:table-row>'
                     for t in texts)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document {NAMESPACES} office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
{FONT_FACES}
<office:styles><style:style style:name="Symbol" style:family="table-cell">
 <style:paragraph-properties style:text-autospace="none"/>
 <style:text-properties {FONT_PROPERTIES}/></style:style></office:styles>
<office:automatic-styles>
 <style:style style:name="Sheet" style:family="table" style:master-page-name="Plain"/>
 <style:style style:name="Column" style:family="table-column">
  <style:table-column-properties style:column-width="400mm"/></style:style>
 <style:style style:name="Row" style:family="table-row">
  <style:table-row-properties fo:break-before="page" style:use-optimal-row-height="true"/></style:style>
 {PAGE}
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Plain" style:page-layout-name="Page">
 <style:header style:display="false"/><style:footer style:display="false"/></style:master-page></office:master-styles>
<office:body><office:spreadsheet><table:table table:name="Symbols" table:style-name="Sheet">
<table:table-column table:style-name="Column"/>
{rows}
</table:table></office:spreadsheet></office:body></office:document>
"""


def font_bytes(symbology, data, tilde):
    args = ["--symbology", symbology, "--format", "hex"] + (["--tilde"] if tilde else [])
    out = subprocess.run([TOOL, *args, data], capture_output=True, check=True, text=True).stdout
    return bytes.fromhex(out.split("\t")[0])


def symbols():
    """Per code page: (case index, font text as the office program gets it)
    of every case the code page can carry. Under 1252 the font bytes are the
    characters of the same number, as `vexlo` prints them."""
    texts = [font_bytes(*case[:3]) for case in CASES]
    return {code_page: [(i, text.decode(f"cp{code_page}")) for i, text in enumerate(texts)
                        if not set(text) & left_out]
            for code_page, left_out in SERVED_CODE_PAGES.items()}


SYMBOLS = symbols()
PROGRAMS = {"writer": ("fodt", writer_document), "calc": ("fods", calc_document)}
# One document per program and code page, as a user in one locale makes them.
DOCUMENTS = [f"{program}-cp{code_page}" for program in PROGRAMS for code_page in SERVED_CODE_PAGES]


@pytest.fixture(scope="module")
def printed(tmp_path_factory):
    """Per document: the PDF file and one PNG per page, one symbol each."""
    root = tmp_path_factory.mktemp("office")
    env, fonts = private_fontconfig(root, (FONT, TEXT_FONT))
    sources = []
    for program, (extension, make) in PROGRAMS.items():
        for code_page, symbols in SYMBOLS.items():
            source = root / f"{program}-cp{code_page}.{extension}"
            source.write_text(make([text for _, text in symbols]), encoding="utf-8")
            sources.append(source)
    subprocess.run(["soffice", f"-env:UserInstallation=file://{root / 'profile'}", "--headless",
                    "--convert-to", "pdf", "--outdir", str(root), *map(str, sources)],
                   env=env, check=True, capture_output=True, timeout=600)
    pages = {}
    for document in DOCUMENTS:
        pages[document] = pdf_pages(root / f"{document}.pdf", root / document)
    return env, fonts, root, pages


def test_only_the_private_fonts_are_seen(printed):
    env, fonts, _, _ = printed
    out = subprocess.run(["fc-list", "--format", "%{file}\t%{family}\n"], env=env, check=True,
                         capture_output=True, text=True).stdout
    seen = sorted(line.split("\t") for line in out.splitlines())
    assert seen == [[str(fonts / "DejaVuSans.ttf"), "DejaVu Sans"],
                    [str(fonts / "VexloCode128.ttf"), FAMILY]]


@pytest.mark.parametrize("document", DOCUMENTS)
def test_the_pdf_draws_every_symbol_in_the_embedded_font_alone(printed, document):
    _, _, root, pages = printed
    out = subprocess.run(["pdffonts", str(root / f"{document}.pdf")], check=True, capture_output=True,
                         text=True).stdout
    fonts = [line.split() for line in out.splitlines()[2:]]
    assert len(fonts) == 1, out
    name, embedded = fonts[0][0], fonts[0][-5]
    assert name.split("+")[-1] == "VexloCode128-Regular" and embedded == "yes", out
    code_page = int(document.rsplit("cp", 1)[1])
    assert len(pages[document]) == len(SYMBOLS[code_page]), "one page per symbol"


def read_page(page):
    """What zxing-cpp and zbar read on a page, or why they read nothing."""
    found = []
    for reader in (read_zxing, read_zbar):
        try:
            found.append(reader(page))
        except (AssertionError, subprocess.CalledProcessError) as error:
            found.append(f"unread: {error!r}")
    return found


@pytest.fixture(scope="module")
def readings(printed):
    pages = printed[3]
    # Processes, not threads: zxing-cpp holds the interpreter lock.
    with concurrent.futures.ProcessPoolExecutor(os.cpu_count()) as pool:
        return {document: list(pool.map(read_page, pages[document])) for document in DOCUMENTS}


# Calc lays a cell out in runs of one script each, glyph advances rounded
# to twips (10.60 pt for the 10.56 pt of a symbol at 24 pt); the PDF draws
# each run from its start, so the error piles up along a run and shows as a
# gap where the next run starts. Where Thai or katakana characters start a
# new run after the 94 ASCII font characters of the longest case, the gap is
# more than a module wide and neither decoder reads the symbol.
LONGEST = max(range(len(CASES)), key=lambda i: len(font_bytes(*CASES[i][:3])))
MIXED_SCRIPT_LIMIT = {("calc", 874, LONGEST), ("calc", 932, LONGEST)}


def printed_symbol(program, code_page, page, case):
    marks = []
    if (program, code_page, case) in MIXED_SCRIPT_LIMIT:
        marks.append(pytest.mark.xfail(strict=True, reason="script runs in Calc add up rounding"))
    return pytest.param(f"{program}-cp{code_page}", page, case, marks=marks,
                        id=f"{program}-cp{code_page}-{IDS[case]}")


PRINTED_SYMBOLS = [printed_symbol(program, code_page, page, case)
                   for program in PROGRAMS for code_page, symbols in SYMBOLS.items()
                   for page, (case, _) in enumerate(symbols)]


@pytest.mark.parametrize("document, page, case", PRINTED_SYMBOLS)
def test_both_decoders_read_the_printed_symbol(readings, document, page, case):
    assert readings[document][page] == [CASES[case][3]] * 2
