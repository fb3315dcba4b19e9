"""Symbols drawn three ways -- font text set in the generated font, the
tool's PNG and the tool's SVG -- must be read back by two decoders written
elsewhere (zxing-cpp and zbar) as exactly the data they should carry."""
import os
import re
import subprocess

import pytest
from fontTools.ttLib import TTFont

from symbol_cases import CASES, IDS, SERVED_CODE_PAGES, read_zbar, read_zxing, set_in_font

TOOL = os.environ["VEXLO_TOOL"]
FONT = os.environ["VEXLO_FONT"]
PATTERNS = os.path.join(os.path.dirname(__file__), "..", "..", "src", "code128", "Code128Patterns.inc")
MODULE_PX = 3
FONT_UNITS_PER_MODULE = 40


def tool(*args, **kwargs):
    return subprocess.run([TOOL, *args], capture_output=True, check=True, **kwargs)


def options(symbology, tilde):
    return ["--symbology", symbology] + (["--tilde"] if tilde else [])


def font_text(symbology, data, tilde):
    out = tool(*options(symbology, tilde), "--format", "raw", data).stdout
    return out.split(b"\t")[0]


def picture(kind, case, tmp_path):
    """A PNG file of the case's symbol, drawn by `kind`."""
    symbology, data, tilde, _ = case
    png = tmp_path / "symbol.png"
    if kind == "font":
        set_in_font(font_text(symbology, data, tilde), FONT, MODULE_PX).save(png)
    elif kind == "tool-png":
        tool(*options(symbology, tilde), "--png", str(png), "--module-width", str(MODULE_PX), data)
    else:
        svg = tmp_path / "symbol.svg"
        tool(*options(symbology, tilde), "--svg", str(svg), "--module-width", str(MODULE_PX), data)
        subprocess.run(["rsvg-convert", "--background-color", "white", "-o", str(png), str(svg)],
                       check=True)
    return png


@pytest.mark.parametrize("case", CASES, ids=IDS)
@pytest.mark.parametrize("kind", ["font", "tool-png", "tool-svg"])
def test_both_decoders_read_the_data(kind, case, tmp_path):
    png = picture(kind, case, tmp_path)
    expected = case[3]
    assert read_zxing(png) == expected
    assert read_zbar(png) == expected


def bar_widths_of_glyph(font, glyph_name):
    """Bar and space widths, in modules, read from the glyph's outlines."""
    glyph = font["glyf"][glyph_name]
    coordinates = glyph.getCoordinates(font["glyf"])[0]
    ends = glyph.endPtsOfContours
    bars = []
    start = 0
    for end in ends:
        xs = [x for x, _ in coordinates[start:end + 1]]
        ys = [y for _, y in coordinates[start:end + 1]]
        assert (min(ys), max(ys)) == (-200, 800), "bars run the full height"
        bars.append((min(xs), max(xs)))
        start = end + 1
    bars.sort()
    advance = font["hmtx"][glyph_name][0]
    edges = [x for bar in bars for x in bar] + [advance]
    assert bars[0][0] == 0
    widths = [b - a for a, b in zip(edges, edges[1:])]
    if widths[-1] == 0:  # the stop pattern ends with a bar
        widths.pop()
    assert all(w % FONT_UNITS_PER_MODULE == 0 for w in widths)
    return "".join(str(w // FONT_UNITS_PER_MODULE) for w in widths), advance // FONT_UNITS_PER_MODULE


def font_character_of_index(index):
    """The font character the documentation gives symbol value `index` (the stop at 106)."""
    if index == 0:
        return 0xC0
    return index + 32 if index <= 94 else index + 98


# The bit of each served code page in OS/2 ulCodePageRange1.
CODE_PAGE_BITS = {1252: 0, 1250: 1, 1251: 2, 1253: 3, 1254: 4, 1257: 7, 874: 16, 932: 17}


def test_font_glyphs_draw_the_bar_patterns():
    with open(PATTERNS, encoding="ascii") as f:
        rows = re.findall(r'^\{"([1-4]+)", 0x([0-9A-F]{2})\},', f.read(), re.MULTILINE)
    assert len(rows) == 107
    font = TTFont(FONT)
    cmap = font.getBestCmap()
    for index, (pattern, font_char) in enumerate(rows):
        assert int(font_char, 16) == font_character_of_index(index)
        glyph_name = cmap[int(font_char, 16)]
        assert glyph_name == ("stop" if index == 106 else f"value{index:03d}")
        widths, modules = bar_widths_of_glyph(font, glyph_name)
        assert widths == pattern, f"value {index}"
        assert modules == (13 if index == 106 else 11)
    assert font["name"].getDebugName(1) == "Vexlo Code 128"


def test_font_draws_the_same_symbol_under_every_served_code_page():
    font = TTFont(FONT)
    cmap = font.getBestCmap()
    font_bytes = [font_character_of_index(i) for i in range(107)]
    expected = {}
    for code_page, clashes in SERVED_CODE_PAGES.items():
        for byte in font_bytes:
            code_point = ord(bytes([byte]).decode(f"cp{code_page}"))
            expected.setdefault(code_point, cmap[byte])
            if byte in clashes:
                assert cmap[code_point] != cmap[byte], f"{code_page}: 0x{byte:02X} was expected to clash"
            else:
                assert cmap[code_point] == cmap[byte], f"{code_page}: 0x{byte:02X} as U+{code_point:04X}"
    assert set(cmap) == set(expected), "no other characters"
    os2 = font["OS/2"]
    assert os2.ulCodePageRange1 == sum(1 << bit for bit in CODE_PAGE_BITS.values())
    assert (os2.usFirstCharIndex, os2.usLastCharIndex) == (0x21, 0xFF8C)
