"""The shortest symbol (VexloEncodeCompact) of random data of every kind:
zxing-cpp and zbar decode it to the data, with ]C1 and GS separators where
GS1 puts them, and it is never wider than zint's symbol of the same data."""
import ctypes
import os
import re
import subprocess

import pytest
import zxingcpp
from PIL import Image

from compact_data import random_items
from symbol_cases import read_zbar_all, set_in_font

COMPANION = ctypes.CDLL(os.environ["VEXLO_SYMBOL_TOOLS"])
COMPANION.VexloEncodeCompact.argtypes = [ctypes.c_int16, ctypes.c_char_p, ctypes.c_int16, ctypes.c_char_p,
                                         ctypes.c_uint16, ctypes.c_char_p, ctypes.c_uint16]
COMPANION.VexloEncodeCompact.restype = ctypes.c_int16
ZINT = os.environ.get("VEXLO_ZINT", "zint")


def compact_font_text(symbology, data):
    font, human = ctypes.create_string_buffer(4096), ctypes.create_string_buffer(4096)
    result = COMPANION.VexloEncodeCompact(symbology, data.encode("latin-1"), 0, font, 4096, human, 4096)
    assert result == 1, (symbology, data)
    return font.value


def modules(font_text):
    """Start, symbols and check character of 11 modules each, the stop of 13."""
    return 11 * (len(font_text) - 1) + 13


def test_readers_decode_the_data_with_gs1_separators_where_they_belong(tmp_path):
    items = random_items(seed=23, count=400)
    paths = []
    for n, (symbology, data, _) in enumerate(items):
        paths.append(tmp_path / f"{n}.png")
        set_in_font(compact_font_text(symbology, data), os.environ["VEXLO_FONT"], 3).save(paths[-1])
    for (symbology, data, content), path, zbar in zip(items, paths, read_zbar_all(paths)):
        [found] = zxingcpp.read_barcodes(Image.open(path).convert("L"))
        where = f"{symbology} {data!r}"
        assert found.text == content, where
        assert found.symbology_identifier == ("]C1" if symbology >= 104 else "]C0"), where
        assert zbar == [content], where


def zint_input(symbology, data):
    """zint's options and data line (its escapes) for the same symbol."""
    if symbology == 100:
        return ["-b", "CODE128", "--esc"], "".join(
            "\\\\" if c == "\\" else f"\\x{ord(c):02X}" if ord(c) < 32 else c for c in data)
    if symbology == 105:
        return ["-b", "GS1_128", "--gs1parens", "--gs1nocheck"], data
    return ["-b", "GS1_128", "--gs1nocheck"], ("[01]" if symbology == 106 else "[00]") + data


def zint_widths(options, lines, folder):
    """The width in modules of zint's symbol of each line, from one batch;
    None where zint refuses the line (more than its 60 symbol characters)."""
    source = folder / "zint.txt"
    source.write_text("".join(line + "\n" for line in lines), encoding="latin-1")
    run = subprocess.run([ZINT, *options, "--batch", "--dump", "-i", str(source)], capture_output=True, check=True)
    refused = {int(n) for n in re.findall(r"On line (\d+): Error", run.stderr.decode("latin-1"))}
    rows = iter(run.stdout.decode("ascii").splitlines())
    # Each row is the symbol's modules in hexadecimal; the symbol ends with a bar.
    widths = [None if n in refused else len("".join(f"{int(d, 16):04b}" for d in next(rows).replace(" ", "")).rstrip("0"))
              for n in range(1, len(lines) + 1)]
    assert next(rows, None) is None
    return widths


def test_never_wider_than_zint(tmp_path):
    # Data for a code set of its own (101-103) is compared as automatic Code
    # 128 (100), as the set is the user's choice; raw GS1 data (104) has no
    # brackets for zint to read and is left out.
    items = [(100 if symbology < 104 else symbology, data, content)
             for symbology, data, content in random_items(seed=2026, count=5000) if symbology != 104]
    groups = {}
    for symbology, data, _ in items:
        options, line = zint_input(symbology, data)
        groups.setdefault(tuple(options), []).append((symbology, data, line))
    wider, compared = [], 0
    for options, group in groups.items():
        for (symbology, data, _), theirs in zip(group, zint_widths(list(options), [g[2] for g in group],
                                                                   tmp_path)):
            ours = modules(compact_font_text(symbology, data))
            compared += theirs is not None
            if theirs is not None and ours > theirs:
                wider.append((symbology, data, ours, theirs))
    assert compared > 3000
    assert wider == []


def test_zint_widths_are_read_from_its_dump(tmp_path):
    # Start B, three letters, check and stop: 5 x 11 + 13 modules.
    assert zint_widths(["-b", "CODE128"], ["abc"], tmp_path) == [68]
    assert modules(compact_font_text(100, "abc")) == 68
