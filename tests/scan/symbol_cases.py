"""The symbols every decoder test reads, with the content each must carry
(worked out from the data by hand, not by the encoder), and the two
decoders written elsewhere that read them: zxing-cpp and zbar; with the
GS1 check digit and a PNG's chunks, worked out here for the picture tests."""
import base64
import re
import struct
import subprocess
import zlib

import zxingcpp
from PIL import Image, ImageDraw, ImageFont

GS = "\x1d"  # how both decoders report an FNC1 after the first symbol

# (symbology, data, tilde, content the symbol carries)
CASES = [
    ("auto", "12345678", False, "12345678"),
    ("auto", "1234567", False, "1234567"),
    ("auto", "Hello World", False, "Hello World"),
    ("auto", "Part-42/ab.C", False, "Part-42/ab.C"),
    ("auto", "AB12CD345", False, "AB12CD345"),
    ("auto", "ABC~d009DEF", True, "ABC\tDEF"),
    ("auto", "~d001~d002xy12", True, "\x01\x02xy12"),
    ("a", "HELLO WORLD", False, "HELLO WORLD"),
    ("a", "AB~d013~d010", True, "AB\r\n"),
    ("b", "Hello World 123", False, "Hello World 123"),
    ("b", "x~d009y", True, "x\ty"),
    ("c", "0123456789", False, "0123456789"),
    ("c", "12345", False, "12345"),
    ("c", "".join(f"{i:02d}" for i in range(100)), False, "".join(f"{i:02d}" for i in range(100))),
    ("gs1", "0112345678901231", False, "0112345678901231"),
    ("gs1-bracketed", "(01)12345678901231(10)ABC123(21)XYZ", False,
     "0112345678901231" + GS + "10ABC123" + GS + "21XYZ"),
    ("gs1-bracketed", "(00)123456789012345675", False, "00123456789012345675"),
    ("gs1-bracketed", "(01)09501101530003(17)251231(10)AB-12", False,
     "0109501101530003" + GS + "17251231" + GS + "10AB-12"),
    ("gtin14", "1234567890123", False, "0112345678901231"),
    ("gtin14", "950110153000", False, "0109501101530003"),
    ("sscc18", "12345678901234567", False, "00123456789012345675"),
    ("sscc18", "34012345", False, "00000000000340123452"),
]
IDS = [f"{s}-{d[:24]}" for s, d, _, _ in CASES]

# The Windows ANSI code pages the font serves, with the font bytes each
# cannot carry: 1257 makes 0xC3 and 0xC6 into characters that 1250 has for
# other bytes.
SERVED_CODE_PAGES = {1252: set(), 1250: set(), 1251: set(), 1253: set(), 1254: set(),
                     1257: {0xC3, 0xC6}, 874: set(), 932: set()}


def with_check_digit(digits):
    """`digits` and their GS1 modulo-10 check digit."""
    weighted = sum(int(d) * (3 if k % 2 == 0 else 1) for k, d in enumerate(reversed(digits)))
    return digits + str(-weighted % 10)


def png_chunks(picture):
    """The first chunk of each type in a PNG's bytes, by type; every chunk's
    CRC must match."""
    assert picture[:8] == b"\x89PNG\r\n\x1a\n"
    chunks, at = {}, 8
    while at < len(picture):
        length, kind = struct.unpack(">I4s", picture[at:at + 8])
        end = at + 8 + length
        assert zlib.crc32(picture[at + 4:end]) == struct.unpack(">I", picture[end:end + 4])[0]
        chunks.setdefault(kind.decode(), picture[at + 8:end])
        at = end + 4
    return chunks


def set_in_font(text_bytes, font_path, module_px, units_per_module=40):
    """The font text set in the font with FreeType, `module_px` pixels a
    module, quiet zones added as margins as a document would."""
    size = module_px * 1000 // units_per_module
    font = ImageFont.truetype(font_path, size)
    text = text_bytes.decode("latin-1")
    width = round(font.getlength(text))
    image = Image.new("L", (width + 20 * module_px, size + 20), 255)
    ImageDraw.Draw(image).text((10 * module_px, 10), text, font=font, fill=0)
    return image


def read_zxing(path):
    results = zxingcpp.read_barcodes(Image.open(path).convert("L"))
    assert [r.format for r in results] == [zxingcpp.BarcodeFormat.Code128]
    return results[0].text


def read_zbar_all(paths):
    """The data of each Code 128 symbol zbar finds in each picture, a list per
    picture, from one run of zbarimg (which gives data that is not plain
    text in base64)."""
    out = subprocess.run(["zbarimg", "--xml", "-q", "-Sdisable", "-Scode128.enable", *map(str, paths)],
                         capture_output=True).stdout.decode("latin-1")
    found = {}
    for source, body in re.findall(r"<source href='(.*?)'>(.*?)</source>", out, re.S):
        found[source] = [base64.b64decode(data).decode("latin-1") if encoded else data
                         for encoded, data in re.findall(
                             r"<data( format='base64')?[^>]*><!\[CDATA\[(.*?)\]\]></data>", body, re.S)]
    return [found.get(str(path), []) for path in paths]


def read_zbar(path):
    [found] = read_zbar_all([path])
    assert len(found) == 1, found
    return found[0]
