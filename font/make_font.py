#!/usr/bin/python3
"""Builds the Vexlo Code 128 TrueType font from the bar-pattern list.

The glyph of each font character draws the bar pattern of the symbol value
the encoder writes it for (0xC0 for value 0, 0x21-0x7E for 1-94, 0xC1-0xCB
for 95-105) and 0xCC draws the stop pattern, so a font text set in this font
is a complete symbol.
"""
import argparse
import re

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1000
MODULE = 40  # font units per module: an 11-module symbol is 440 units wide
ASCENT = 800
DESCENT = 200  # bars run from the descender to the ascender
FAMILY = "Vexlo Code 128"


def read_patterns(path):
    """The module widths of symbol values 0-105 and then the stop pattern."""
    with open(path, encoding="ascii") as f:
        patterns = re.findall(r'^"([1-4]+)",', f.read(), re.MULTILINE)
    if len(patterns) != 107:
        raise SystemExit(f"{path}: expected 107 patterns, found {len(patterns)}")
    return patterns


def code_point_of(index):
    """The font character of symbol value `index`, or of the stop at 106."""
    if index == 0:
        return 0xC0
    if index <= 94:
        return index + 32
    return index + 98  # 95-105 -> 0xC1-0xCB, the stop (106) -> 0xCC


def draw_pattern(widths):
    pen = TTGlyphPen(None)
    x = 0
    for i, w in enumerate(int(c) for c in widths):
        if i % 2 == 0:  # bars stand at even positions, spaces between them
            left, right = x * MODULE, (x + w) * MODULE
            pen.moveTo((left, -DESCENT))
            pen.lineTo((left, ASCENT))
            pen.lineTo((right, ASCENT))
            pen.lineTo((right, -DESCENT))
            pen.closePath()
        x += w
    return pen.glyph(), x * MODULE


def build(patterns, output):
    names = [".notdef"] + [f"value{i:03d}" for i in range(106)] + ["stop"]
    glyphs = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (11 * MODULE, 0)}
    cmap = {}
    for index, widths in enumerate(patterns):
        name = names[index + 1]
        glyphs[name], advance = draw_pattern(widths)
        metrics[name] = (advance, 0)
        cmap[code_point_of(index)] = name

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({
        "copyright": "Copyright 2026 The VexloFontEncoder developers",
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "VexloCode128-Regular-1.000",
        "fullName": FAMILY,
        "psName": "VexloCode128-Regular",
        "version": "Version 1.000",
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "licenseInfoURL": "https://openfontlicense.org",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, fsType=0,
                usFirstCharIndex=0x21, usLastCharIndex=0xCC)
    fb.setupPost()
    fb.save(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--patterns", required=True, help="the bar-pattern list")
    parser.add_argument("--output", required=True, help="the .ttf file to write")
    args = parser.parse_args()
    build(read_patterns(args.patterns), args.output)


if __name__ == "__main__":
    main()
