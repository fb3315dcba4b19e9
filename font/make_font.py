#!/usr/bin/python3
"""Builds the Vexlo Code 128 TrueType font from the bar-pattern list.

Each row of the list gives a symbol's module widths and the font character
(a byte) the encoder writes for it; that byte's glyph draws the pattern, so a
font text set in this font is a complete symbol.

Programs that turn the encoder's bytes into text through the Windows ANSI
code page see the bytes 0xC0-0xCC as different characters in each locale.
The character map therefore holds, for every code page served, the character
each font byte becomes there, pointing at that byte's glyph: the same bytes
draw the same symbol whatever the locale. Where two code pages make
different bytes into one character only the first can have it; the
generator reports every such clash and the code pages it cannot serve.
"""
import argparse
import re
import unicodedata

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1000
MODULE = 40  # font units per module: an 11-module symbol is 440 units wide
ASCENT = 800
DESCENT = 200  # bars run from the descender to the ascender
FAMILY = "Vexlo Code 128"
STOP_INDEX = 106

# Windows ANSI code pages served, in the order they claim characters (the
# first keeps a clashing one), with their bit in OS/2 ulCodePageRange1.
# 1252 (Latin-1 for these bytes) gives the font's own mapping.
SERVED_CODE_PAGES = [(1252, 0), (1250, 1), (1251, 2), (1253, 3), (1254, 4), (1257, 7), (874, 16),
                     (932, 17)]
# The other Windows ANSI code pages, checked to say why they are left out.
OTHER_CODE_PAGES = [1255, 1256, 1258, 936, 949, 950]


def read_patterns(path):
    """(module widths, font byte) of symbol values 0-105 and then the stop."""
    with open(path, encoding="ascii") as f:
        rows = re.findall(r'^\{"([1-4]+)", 0x([0-9A-F]{2})\},', f.read(), re.MULTILINE)
    if len(rows) != STOP_INDEX + 1:
        raise SystemExit(f"{path}: expected {STOP_INDEX + 1} patterns, found {len(rows)}")
    return [(widths, int(byte, 16)) for widths, byte in rows]


def character_of(byte, code_page):
    """The character `byte` becomes under `code_page`, or None when it is not
    one character there (a lead byte or an unassigned byte)."""
    try:
        text = bytes([byte]).decode(f"cp{code_page}")
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def why_unusable(code_point):
    """Why a font cannot draw a symbol character as this character, or None."""
    if code_point is None:
        return "are lead bytes or unassigned"
    if unicodedata.combining(chr(code_point)) or unicodedata.category(chr(code_point)).startswith("M"):
        return "become combining marks"
    if unicodedata.bidirectional(chr(code_point)) in ("R", "AL"):
        return "become right-to-left letters"
    return None


def hex_bytes(values):
    """Bytes as runs, e.g. "0xC0-0xC9, 0xCB"."""
    runs = []
    for b in sorted(values):
        if runs and runs[-1][1] == b - 1:
            runs[-1][1] = b
        else:
            runs.append([b, b])
    return ", ".join(f"0x{a:02X}" if a == b else f"0x{a:02X}-0x{b:02X}" for a, b in runs)


def character_map(font_bytes, report):
    """Code point -> font byte for every served code page, and the bytes
    each code page loses to clashes."""
    owner = {}  # code point -> (font byte, code page that claimed it)
    lost = {}
    for code_page, _ in SERVED_CODE_PAGES:
        for byte in font_bytes:
            code_point = character_of(byte, code_page)
            if why_unusable(code_point):
                raise SystemExit(f"code page {code_page}: byte 0x{byte:02X} cannot be served")
            kept = owner.setdefault(code_point, (byte, code_page))
            if kept[0] != byte:
                report(f"clash: U+{code_point:04X} is byte 0x{byte:02X} in code page {code_page} "
                       f"but 0x{kept[0]:02X} in {kept[1]}; kept {kept[1]}")
                lost.setdefault(code_page, set()).add(byte)
    return {code_point: byte for code_point, (byte, _) in owner.items()}, lost


def report_coverage(font_bytes, lost, report):
    served = [cp for cp, _ in SERVED_CODE_PAGES if cp not in lost]
    report("serves Windows code pages fully: " + ", ".join(map(str, served)))
    for code_page, font_bytes_lost in lost.items():
        report(f"serves code page {code_page} only for font texts without {hex_bytes(font_bytes_lost)}")
    for code_page in OTHER_CODE_PAGES:
        reasons = {}
        for byte in font_bytes:
            reason = why_unusable(character_of(byte, code_page))
            if reason:
                reasons.setdefault(reason, []).append(byte)
        if not reasons:
            raise SystemExit(f"code page {code_page} could be served but is not")
        report(f"leaves out code page {code_page}: " +
               "; ".join(f"{hex_bytes(b)} {reason}" for reason, b in reasons.items()))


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


def build(patterns, output, report, woff2=None):
    names = [".notdef"] + [f"value{i:03d}" for i in range(STOP_INDEX)] + ["stop"]
    glyphs = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (11 * MODULE, 0)}
    glyph_of_byte = {}
    for index, (widths, byte) in enumerate(patterns):
        name = names[index + 1]
        glyphs[name], advance = draw_pattern(widths)
        metrics[name] = (advance, 0)
        glyph_of_byte[byte] = name

    byte_of_code_point, lost = character_map(list(glyph_of_byte), report)
    report_coverage(list(glyph_of_byte), lost, report)
    cmap = {code_point: glyph_of_byte[byte] for code_point, byte in byte_of_code_point.items()}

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
    code_page_bits = sum(1 << bit for _, bit in SERVED_CODE_PAGES)
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, fsType=0,
                usFirstCharIndex=min(cmap), usLastCharIndex=max(cmap),
                ulCodePageRange1=code_page_bits, ulCodePageRange2=0)
    fb.font["OS/2"].recalcUnicodeRanges(fb.font)
    fb.setupPost()
    fb.save(output)
    if woff2:
        # The same font compressed for the web's @font-face (needs brotli).
        fb.font.flavor = "woff2"
        fb.font.save(woff2)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--patterns", required=True, help="the bar-pattern list")
    parser.add_argument("--output", required=True, help="the .ttf file to write")
    parser.add_argument("--woff2", help="a .woff2 file to write as well")
    parser.add_argument("--report", required=True,
                        help="the text file to write the code pages served, the clashes and why others are not into")
    args = parser.parse_args()
    # The clashes are known and tested; printed on every build they would
    # read as faults, so they go to a file.
    lines = []
    build(read_patterns(args.patterns), args.output, lines.append, args.woff2)
    with open(args.report, "w", encoding="utf-8") as f:
        f.writelines(line + "\n" for line in lines)


if __name__ == "__main__":
    main()
