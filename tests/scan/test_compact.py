"""The shortest symbol (vexlo --compact) of random data of every kind: zxing-cpp
and zbar decode it to the data, with ]C1 and GS separators where GS1 puts
them, from the tool's PNG and SVG pictures and from its font text set in the
font; and it is never wider than zint's symbol of the same data."""
import os
import re
import subprocess

import zxingcpp
from PIL import Image

from compact_data import random_items
from symbol_cases import read_zbar_all, set_in_font

TOOL = os.environ["VEXLO_TOOL"]
ZINT = os.environ.get("VEXLO_ZINT", "zint")
NAMES = {100: "auto", 101: "a", 102: "b", 103: "c", 104: "gs1", 105: "gs1-bracketed", 106: "gtin14",
         107: "sscc18"}


def escaped(data):
    """An input line for --tilde: control bytes and '~' as ~dNNN."""
    return "".join(f"~d{ord(c):03d}" if ord(c) < 32 or c == "~" else c for c in data)


def compact_batch(symbology, items, *pictures):
    """The font texts of vexlo --compact for each data of `items`, one run."""
    lines = "".join(escaped(data) + "\n" for data in items).encode("latin-1")
    run = subprocess.run([TOOL, "--compact", "--tilde", "--no-check", "-f", "hex", "-s", NAMES[symbology],
                          *pictures], input=lines, capture_output=True, check=True)
    return [bytes.fromhex(line.split("\t")[0]) for line in run.stdout.decode("latin-1").split("\n")[:-1]]


def by_symbology(items):
    groups = {}
    for n, (symbology, data, content) in enumerate(items):
        groups.setdefault(symbology, []).append((n, data, content))
    return groups


def modules(font_text):
    """Start, symbols and check character of 11 modules each, the stop of 13."""
    return 11 * (len(font_text) - 1) + 13


def test_readers_decode_the_data_with_gs1_separators_where_they_belong(tmp_path):
    items = random_items(seed=23, count=240)
    paths = {}
    for symbology, group in by_symbology(items).items():
        folder = tmp_path / NAMES[symbology]
        folder.mkdir()
        font_texts = compact_batch(symbology, [data for _, data, _ in group], "--module-width", "3",
                                   "--png", f"{folder}/{{n}}.png", "--svg", f"{folder}/{{n}}.svg")
        for (n, _, _), font_text, k in zip(group, font_texts, range(1, len(group) + 1)):
            set_in_font(font_text, os.environ["VEXLO_FONT"], 3).save(tmp_path / f"font-{n}.png")
            subprocess.run(["rsvg-convert", "--background-color", "white", "-o", str(folder / f"svg-{k}.png"),
                            str(folder / f"{k}.svg")], check=True)
            paths[n] = [tmp_path / f"font-{n}.png", folder / f"{k}.png", folder / f"svg-{k}.png"]
    every = [path for n in sorted(paths) for path in paths[n]]
    found_by_zbar = dict(zip(every, read_zbar_all(every)))
    for n, (symbology, data, content) in enumerate(items):
        for path in paths[n]:
            where = f"{symbology} {data!r} {path.name}"
            [found] = zxingcpp.read_barcodes(Image.open(path).convert("L"))
            assert found.text == content, where
            assert found.symbology_identifier == ("]C1" if symbology >= 104 else "]C0"), where
            assert found_by_zbar[path] == [content], where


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
    wider, compared = [], 0
    for symbology, group in by_symbology(items).items():
        data = [d for _, d, _ in group]
        ours = [modules(font_text) for font_text in compact_batch(symbology, data)]
        inputs = [zint_input(symbology, d) for d in data]
        for d, width, theirs in zip(data, ours, zint_widths(inputs[0][0], [line for _, line in inputs], tmp_path)):
            compared += theirs is not None
            if theirs is not None and width > theirs:
                wider.append((symbology, d, width, theirs))
    assert compared > 3000
    assert wider == []


def test_zint_widths_are_read_from_its_dump(tmp_path):
    # Start B, three letters, check and stop: 5 x 11 + 13 modules.
    assert zint_widths(["-b", "CODE128"], ["abc"], tmp_path) == [68]
    assert [modules(font_text) for font_text in compact_batch(100, ["abc"])] == [68]
