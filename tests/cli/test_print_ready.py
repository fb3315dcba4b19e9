"""Pictures for a printer through vexlo's options: a resolution with sizes in
millimetres rounded to whole dots, carried in the PNG's pHYs chunk and the
SVG's millimetres; colours and the quiet zone; and a 500-row CSV batch of
pictures that zxing-cpp reads."""
import csv
import io
import os
import re
import struct
import subprocess
import sys

import pytest
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scan"))
from symbol_cases import png_chunks, read_zxing, with_check_digit  # noqa: E402

TOOL = os.environ["VEXLO_TOOL"]
GTIN = "0950600013435"  # (01)09506000134352: 11 symbol characters and the stop


def run(*args, stdin=b"", cwd=None):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True, cwd=cwd)


def runs_of(row):
    """Widths of the runs of equal pixels along a row, from the left."""
    widths, last = [], None
    for pixel in row:
        if pixel == last:
            widths[-1] += 1
        else:
            widths.append(1)
            last = pixel
    return widths


def test_a_resolution_rounds_the_module_to_whole_dots_and_the_png_carries_it(tmp_path):
    png = tmp_path / "label.png"
    result = run("-s", "gtin14", "--dpi", "300", "--module-mm", "0.338", "--height-mm", "15", "--png", str(png),
                 GTIN)
    assert result.returncode == 0
    assert result.stderr.decode() == (
        "vexlo: the X-dimension of 0.338 mm is 3.99 dots at 300 dpi: drawn as 4 dots, 0.339 mm\n")
    # 300 dots per inch are 11811 dots per metre, on both axes (unit 1: metre).
    assert png_chunks(png.read_bytes())["pHYs"] == struct.pack(">IIB", 11811, 11811, 1)
    image = Image.open(png).convert("L")
    # 15 mm at 300 dpi is 177 dots of bars.
    bars = [image.getpixel((x, 176)) for x in range(image.width)]
    assert bars == [image.getpixel((x, 0)) for x in range(image.width)]
    assert {image.getpixel((x, 177)) for x in range(image.width)} == {255}
    widths = runs_of(bars)
    # Quiet zone, then 6 runs a symbol character, 7 for the stop, then quiet zone.
    assert len(widths) == 2 + 11 * 6 + 7
    assert widths[0] == widths[-1] == 10 * 4
    assert all(w % 4 == 0 for w in widths), widths
    assert sum(widths[1:-1]) == (11 * 11 + 13) * 4
    assert read_zxing(png) == "0109506000134352"


def test_the_svg_is_sized_in_millimetres_with_a_viewbox_in_dots(tmp_path):
    svg = tmp_path / "label.svg"
    result = run("-s", "gtin14", "--dpi", "600", "--module-mm", "0.254", "--height-mm", "10", "--no-text",
                 "--svg", str(svg), GTIN)
    assert (result.returncode, result.stderr) == (0, b"")  # 0.254 mm is exactly 6 dots at 600 dpi
    head = re.search(r'<svg [^>]*width="([\d.]+)mm" height="([\d.]+)mm" viewBox="0 0 (\d+) (\d+)"',
                     svg.read_text())
    assert head, svg.read_text()[:200]
    width_mm, height_mm, width, height = float(head[1]), float(head[2]), int(head[3]), int(head[4])
    assert width == (20 + 11 * 11 + 13) * 6
    assert height == 236  # 10 mm is 236.2 dots
    assert width_mm == pytest.approx(width * 25.4 / 600, abs=1e-4)
    assert height_mm == pytest.approx(height * 25.4 / 600, abs=1e-4)


def test_colours_and_the_quiet_zone(tmp_path):
    png, svg = tmp_path / "c.png", tmp_path / "c.svg"
    result = run("--fg", "1A2B3C", "--bg", "#ffffe0", "--quiet-zone", "4", "--module-width", "3", "--no-text",
                 "--png", str(png), "--svg", str(svg), "Hello")
    assert result.returncode == 0
    assert result.stderr.decode() == ("vexlo: a quiet zone of 4 modules is less than the 10 that Code 128 needs: "
                                      "scanners may not find the symbol\n")
    assert png_chunks(png.read_bytes())["PLTE"] == bytes.fromhex("1A2B3C FFFFE0")
    assert 'fill="#1A2B3C"' in svg.read_text() and 'fill="#FFFFE0"' in svg.read_text()
    image = Image.open(png).convert("RGB")
    widths = runs_of([image.getpixel((x, 0)) for x in range(image.width)])
    assert widths[0] == widths[-1] == 4 * 3
    assert image.getpixel((0, 0)) == (0xFF, 0xFF, 0xE0) and image.getpixel((12, 0)) == (0x1A, 0x2B, 0x3C)
    assert run("--quiet-zone", "10", "--png", str(png), "Hello").stderr == b""


@pytest.mark.parametrize("args, message", [
    (["--module-mm", "0.3"], "--module-mm needs the printer's resolution: give --dpi too"),
    (["--dpi", "300", "--module-mm", "0.01"],
     "the module width of 0.010 mm is 0.12 dots at 300 dpi; it must come to 1 to 100 dots"),
    (["--dpi", "300", "--module-width", "2", "--module-mm", "0.3"],
     "give the module width once: --module-width in dots or --module-mm in millimetres"),
    (["--dpi", "300", "--height", "50", "--height-mm", "10"],
     "give the bar height once: --height in dots or --height-mm in millimetres"),
    (["--dpi", "0"], "--dpi takes a whole number of dots per inch from 1 to 10000"),
    (["--dpi", "300", "--module-mm", "0,3"],
     "--module-mm takes a size in millimetres from 0.001 to 1000, such as 0.338"),
    (["--dpi", "300", "--module-mm", "0.0004"],
     "--module-mm takes a size in millimetres from 0.001 to 1000, such as 0.338"),
    (["--fg", "12345"], "--fg takes a colour as six hex digits RRGGBB, such as 1A2B3C"),
    (["--bg", "white"], "--bg takes a colour as six hex digits RRGGBB, such as 1A2B3C"),
    (["--quiet-zone", "101"], "--quiet-zone takes a whole number of modules from 0 to 100"),
])
def test_picture_options_that_cannot_be_drawn_are_usage_errors(tmp_path, args, message):
    result = run(*args, "--png", str(tmp_path / "x.png"), "Hello")
    assert result.returncode == 2
    assert result.stderr.decode().splitlines()[0] == "vexlo: " + message
    assert not (tmp_path / "x.png").exists()


def picture_options():
    """The project's table of picture options."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tables"))
    import tables
    return tables.read("picture-options")


@pytest.mark.parametrize("option", picture_options(), ids=lambda option: option["tool"])
def test_every_picture_option_has_the_tables_flag_limits_and_help(option, tmp_path):
    """The tool's flag for each option of the table, in --help with its
    default; a whole number drawn at its limits, and every value beyond
    them a usage error in the library's words."""
    kind, lowest, highest = option["type"], option["lowest"], option["highest"]
    on_by_default = kind == "bool" and option["default"] == "true"
    flag = f"--no-{option['tool']}" if on_by_default else f"--{option['tool']}"
    help_text = run("--help").stdout.decode()
    described = re.search(rf"(?m)^      {flag}\b(.*\n(?: {{25}}.*\n)*)", help_text)
    assert described, flag
    if option["default"] != "-" and kind != "bool":
        assert f"(default {option['default']})" in " ".join(described[1].split())
    beyond = {"int": lambda: [str(int(lowest) - 1), str(int(highest) + 1)],
              "mm": lambda: [str(float(lowest) / 2), str(float(highest) * 2)],
              "colour": lambda: ["1234567", "-1"], "bool": lambda: []}[kind]()
    for value in beyond:
        result = run("--dpi", "300", flag, value, "Hello")
        assert result.returncode == 2
        message = result.stderr.decode().splitlines()[0]
        assert message.startswith(f"vexlo: {flag} takes "), message
        if kind == "int":
            assert message.endswith(f" from {lowest} to {highest}"), message
    if kind == "int" and option["tool"] != "dpi":
        for value in (lowest, highest):
            height = value if option["tool"] == "height" else "1"
            result = run("--height", height, flag, value, "--svg", str(tmp_path / "x.svg"), "Hello")
            assert result.returncode == 0, result.stderr


def gtin(i):
    """13 digits under the company prefix 950600 (whose digit pair 60 is the
    font character '\\'), and the GTIN-14 with its check digit."""
    body = f"950600{i:07d}"
    return body, with_check_digit(body)


# About 1 in 10 of the bodies ends in its own GTIN-13 check digit: the GS1
# check asks about each of those, and only about those.
ASKED = [i for i in range(500) if with_check_digit(gtin(i)[0][:12]) == gtin(i)[0]]


@pytest.fixture(scope="module")
def labels(tmp_path_factory):
    folder = tmp_path_factory.mktemp("batch")
    (folder / "labels").mkdir()
    (folder / "svg").mkdir()
    rows = "".join(f"P-{i:03d},{gtin(i)[0]}\n" for i in range(500))
    result = run("-s", "gtin14", "--csv", "--column", "gtin", "--png", "labels/{n:04}.png",
                 "--svg", "svg/{sku}.svg", stdin=b"sku,gtin\n" + rows.encode(), cwd=folder)
    assert result.returncode == 0
    asked = [f"vexlo: row {i + 1}: position 1, (01): warning: is this the GTIN-13 {gtin(i)[0]}," for i in ASKED]
    assert [line[:line.index(",", line.index("GTIN-13")) + 1] for line in result.stderr.decode().splitlines()] == asked
    return folder, list(csv.reader(io.StringIO(result.stdout.decode(), newline="")))


def test_a_500_row_batch_writes_a_picture_per_row_that_zxing_reads(labels):
    folder, rows = labels
    assert len(rows) == 501
    assert sorted(os.listdir(folder / "labels")) == [f"{n:04}.png" for n in range(1, 501)]
    assert sorted(os.listdir(folder / "svg")) == [f"P-{i:03d}.svg" for i in range(500)]
    for i in range(500):
        assert read_zxing(folder / "labels" / f"{i + 1:04}.png") == "01" + gtin(i)[1]
        assert rows[i + 1][:2] + rows[i + 1][3:5] == [f"P-{i:03d}", gtin(i)[0], "(01)" + gtin(i)[1], ""]
        assert ("is this the GTIN-13" in rows[i + 1][5]) == (i in ASKED)


@pytest.mark.parametrize("i", [0, 60, 499])
def test_the_batch_svgs_are_read_too(labels, i):
    folder, _ = labels
    png = folder / f"svg-{i}.png"
    subprocess.run(["rsvg-convert", "--background-color", "white", "-o", str(png),
                    str(folder / "svg" / f"P-{i:03d}.svg")], check=True)
    assert read_zxing(png) == "01" + gtin(i)[1]
