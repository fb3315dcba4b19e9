"""vexlo.svg and vexlo.png: pictures that zxing-cpp reads as the data they
carry, true to the size, resolution and colours asked for, with the
library's warnings and refusals."""
import inspect
import io
import os
import re
import struct
import subprocess
import sys
import warnings
import xml.etree.ElementTree as ElementTree

import pytest
from PIL import Image

import vexlo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "scan"))
from symbol_cases import GS, png_chunks, read_zxing  # noqa: E402

MM_PER_INCH = 25.4


def svg_geometry(picture):
    """The SVG's width and height in mm and its viewBox's width and height."""
    root = ElementTree.fromstring(picture)
    width, height = (re.fullmatch(r"([0-9.]+)mm", root.get(side))[1] for side in ("width", "height"))
    _, _, box_width, box_height = root.get("viewBox").split()
    return float(width), float(height), int(box_width), int(box_height)


def read(kind, picture, tmp_path, dpi):
    """What zxing-cpp reads in the picture; an SVG is rasterised by librsvg at
    its own resolution, so that a dot is a pixel."""
    path = tmp_path / f"symbol.{kind}"
    if kind == "png":
        path.write_bytes(picture)
    else:
        (tmp_path / "symbol.svg").write_text(picture)
        path = tmp_path / "symbol-svg.png"
        subprocess.run(["rsvg-convert", "-d", str(dpi), "-p", str(dpi), "-o", str(path),
                        str(tmp_path / "symbol.svg")], check=True)
    return read_zxing(path)


def draw(kind, *args, **options):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", vexlo.VexloWarning)
        return getattr(vexlo, kind)(*args, **options)


# (data, symbology, tilde, picture options, content the symbol carries)
READ_CASES = [
    ("Hello World", "auto", False, {}, "Hello World"),
    ("ABC~d009DEF", "auto", True, {"module_width": 1, "height": 30}, "ABC\tDEF"),
    ("1234567890123", "gtin14", False, {"dpi": 300, "module_mm": 0.338, "height_mm": 10}, "0112345678901231"),
    ("(01)09501101530003(17)251231(10)AB-12", "gs1-bracketed", False, {"dpi": 600, "module_mm": 0.254},
     "0109501101530003" + GS + "17251231" + GS + "10AB-12"),
    ("12345678901234567", "sscc18", False, {"foreground": "#1A237E", "background": "FFF8E1", "text": False},
     "00123456789012345675"),
    ("0123456789", "c", False, {"quiet_zone": 12, "module_width": 3}, "0123456789"),
]


@pytest.mark.parametrize("kind", ["svg", "png"])
@pytest.mark.parametrize("data, symbology, tilde, options, content", READ_CASES,
                         ids=[f"{case[1]}-{'-'.join(case[3]) or 'defaults'}" for case in READ_CASES])
def test_zxing_reads_what_the_symbol_carries(kind, data, symbology, tilde, options, content, tmp_path):
    picture = draw(kind, data, symbology, tilde, **options)
    assert read(kind, picture, tmp_path, options.get("dpi", 96)) == content


@pytest.mark.parametrize("options, phys", [
    ({"dpi": 300, "module_mm": 0.338}, struct.pack(">IIB", 11811, 11811, 1)),
    ({"dpi": 203, "module_width": 2}, struct.pack(">IIB", 7992, 7992, 1)),
    ({}, None),
])
def test_png_carries_the_resolution_in_phys(options, phys):
    assert png_chunks(draw("png", "1234567890123", "gtin14", **options)).get("pHYs") == phys


# (picture options, dots per module, bar height in dots)
SIZES = [
    ({}, 2, 60),
    ({"module_width": 3, "height": 45}, 3, 45),
    ({"dpi": 300, "module_mm": 0.338, "height_mm": 10}, 4, 118),  # 3.99 dots, 118.1 dots
    ({"dpi": 600, "module_mm": 0.254, "height_mm": 12.7}, 6, 300),
    ({"dpi": 203, "module_mm": 0.25, "quiet_zone": 15}, 2, 60),  # 1.998 dots
]


@pytest.mark.parametrize("options, module, bar_height", SIZES)
def test_sizes_come_out_in_whole_dots(options, module, bar_height):
    """The PNG's narrowest bar and the SVG's viewBox are whole dots per
    module, the SVG's size in mm is its dots at the resolution (96 dpi when
    none is given), and without text both pictures are the bars' height."""
    data, quiet_zone, dpi = "1234567890123", options.get("quiet_zone", 10), options.get("dpi", 96)
    modules = 11 * len(vexlo.encode(data, "gtin14").font_text) + 2 + 2 * quiet_zone  # the stop is 13 wide
    image = Image.open(io.BytesIO(draw("png", data, "gtin14", text=False, **options))).convert("L")
    assert image.size == (modules * module, bar_height)
    row = image.crop((0, bar_height // 2, image.width, bar_height // 2 + 1)).tobytes()
    runs = [len(run) for run in re.findall(rb"\x00+|\xff+", row)]
    assert min(runs) == module and runs[0] == runs[-1] == quiet_zone * module

    width, height, box_width, box_height = svg_geometry(draw("svg", data, "gtin14", text=False, **options))
    assert (box_width, box_height) == (modules * module, bar_height)
    assert (width, height) == (round(box_width * MM_PER_INCH / dpi, 4), round(box_height * MM_PER_INCH / dpi, 4))


@pytest.mark.parametrize("kind", ["svg", "png"])
def test_the_text_adds_to_the_height_only(kind):
    sizes = []
    for text in (True, False):
        picture = draw(kind, "ABC-123", height=40, text=text)
        if kind == "png":
            sizes.append(Image.open(io.BytesIO(picture)).size)
        else:
            sizes.append(svg_geometry(picture)[2:])
    (width_with, height_with), (width_without, height_without) = sizes
    assert width_with == width_without and height_without == 40 < height_with


@pytest.mark.parametrize("options, colours", [
    ({}, {(0, 0, 0), (255, 255, 255)}),
    ({"foreground": "#1A237E", "background": "fff8e1"}, {(0x1A, 0x23, 0x7E), (0xFF, 0xF8, 0xE1)}),
    ({"foreground": 0x004000, "background": 0xE0E0E0}, {(0, 0x40, 0), (0xE0, 0xE0, 0xE0)}),
])
def test_colours(options, colours):
    image = Image.open(io.BytesIO(draw("png", "ABC", **options))).convert("RGB")
    assert {colour for _, colour in image.getcolors()} == colours
    picture = draw("svg", "ABC", **options)
    assert {f"#{r:02X}{g:02X}{b:02X}" for r, g, b in colours} == set(re.findall(r'fill="(#[0-9A-F]{6})"', picture))


@pytest.mark.parametrize("options, messages", [
    ({}, []),
    ({"dpi": 300, "module_mm": 0.254}, []),
    ({"dpi": 300, "module_mm": 0.338},
     ["the X-dimension of 0.338 mm is 3.99 dots at 300 dpi: drawn as 4 dots, 0.339 mm"]),
    ({"quiet_zone": 5},
     ["a quiet zone of 5 modules is less than the 10 that Code 128 needs: scanners may not find the symbol"]),
    ({"foreground": "FFFFFF", "background": "000000", "quiet_zone": 0},
     ["a quiet zone of 0 modules is less than the 10 that Code 128 needs: scanners may not find the symbol",
      "the bars are not darker than the background: scanners may not read them"]),
])
@pytest.mark.parametrize("kind", ["svg", "png"])
def test_warnings_say_what_was_not_drawn_as_asked(kind, options, messages):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        getattr(vexlo, kind)("ABC", **options)
    assert [(w.category, str(w.message), w.filename) for w in caught] == \
        [(vexlo.VexloWarning, message, __file__) for message in messages]


@pytest.mark.parametrize("arguments, error, message", [
    ({"module_mm": 0.3}, vexlo.VexloError, "module_mm needs the printer's resolution: give dpi too"),
    ({"dpi": 300, "module_width": 3, "module_mm": 0.3}, vexlo.VexloError,
     "give the module width once: module_width in dots or module_mm in millimetres"),
    ({"dpi": 20000}, vexlo.VexloError, "dpi takes a whole number of dots per inch from 1 to 10000"),
    ({"dpi": 0}, vexlo.VexloError, "dpi takes a whole number of dots per inch from 1 to 10000"),
    ({"dpi": 300, "module_mm": 0.04}, vexlo.VexloError,
     "the module width of 0.040 mm is 0.47 dots at 300 dpi; it must come to 1 to 100 dots"),
    # Below a micrometre: refused, not drawn at the default width.
    ({"dpi": 300, "module_mm": 0.0004}, vexlo.VexloError,
     "module_mm takes a size in millimetres from 0.001 to 1000, such as 0.338"),
    ({"module_width": 0}, vexlo.VexloError, "module_width takes a whole number of dots from 1 to 100"),
    ({"quiet_zone": -1}, vexlo.VexloError, "quiet_zone takes a whole number of modules from 0 to 100"),
    ({"module_width": 2**32 + 2}, vexlo.VexloError, "module_width takes a whole number of dots from 1 to 100"),
    ({"dpi": 300, "height_mm": float("nan")}, vexlo.VexloError,
     "height_mm takes a size in millimetres from 0.001 to 1000, such as 0.338"),
    ({"foreground": "red"}, vexlo.VexloError, "foreground takes a colour as six hex digits RRGGBB, such as 1A2B3C"),
    ({"background": 0x1000000}, vexlo.VexloError,
     "background takes a colour as six hex digits RRGGBB, such as 1A2B3C"),
    # Start, 5 characters, check and stop: 11 * 8 + 2 modules, and 2 * 10 of quiet zone.
    ({"data": "ABCDE", "symbology": "b", "module_width": 100, "height": 10000, "text": False}, vexlo.VexloError,
     "the picture would have 110000000 pixels, more than the 100000000 allowed (use a smaller module_width or "
     "height)"),
    ({"data": "caf\xe9"}, vexlo.VexloError, "character U+00E9 at position 4 has no Code 128 symbol"),
    ({"data": ""}, vexlo.VexloError, "empty data"),
    ({"symbology": 0}, vexlo.VexloError,
     "unknown symbology '0': use auto, a, b, c, gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc, or a code 100-107 or 110-111"),
    ({"data": "(01)09506000134353", "symbology": "gs1-bracketed", "strict": True}, vexlo.VexloError,
     "the GS1 check found 1 error: position 18, (01): error: the check digit is 3, but the digits before it give "
     "2: a digit is wrong or two are swapped [csum]"),
    ({"module_width": "2"}, TypeError, "module_width must be an integer, not str"),
    ({"dpi": 300.0}, TypeError, "dpi must be an integer, not float"),
    ({"dpi": 300, "module_mm": "0.3"}, TypeError, "module_mm must be a number of millimetres, not str"),
    ({"foreground": 1.5}, TypeError, "foreground must be a colour, not float"),
    ({"text": 1}, TypeError, "text must be True or False, not int"),
    ({"module_width": True}, TypeError, "module_width must be an integer, not bool"),
])
def test_refusals_say_why(arguments, error, message):
    arguments = dict(arguments)
    data = arguments.pop("data", "ABC-123")
    # The pixel budget bounds PNGs, which are drawn pixel by pixel.
    for kind in ("png",) if "pixels" in message else ("svg", "png"):
        with pytest.raises(error) as raised:
            getattr(vexlo, kind)(data, **arguments)
        assert str(raised.value) == message


def test_a_picture_larger_than_the_first_buffer():
    data = "".join(f"{i:03d}-{chr(65 + i % 26)}" for i in range(500))
    picture = vexlo.svg(data, module_width=1, text=False)
    assert len(picture) > 1 << 16
    _, _, box_width, _ = svg_geometry(picture)
    assert box_width == 11 * len(vexlo.encode(data).font_text) + 2 + 20


def picture_options():
    """The project's table of picture options, as the library takes them."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tables"))
    import tables
    return tables.read("picture-options")


@pytest.mark.parametrize("option", picture_options(), ids=lambda option: option["c"])
def test_every_option_has_the_tables_limits_and_is_documented(option):
    """Each option is a keyword of svg() and png(), documented in their
    docstrings; a whole number is drawn at its limits, and every value
    beyond them is refused in the library's words."""
    name, kind, lowest, highest = option["c"], option["type"], option["lowest"], option["highest"]
    for function in (vexlo.svg, vexlo.png):
        assert f"`{name}`: " in function.__doc__
        assert name in inspect.signature(function).parameters
    beyond = {"int": lambda: [int(lowest) - 1, int(highest) + 1],
              "mm": lambda: [float(lowest) / 2, float(highest) * 2],
              "colour": lambda: ["1234567", -1], "bool": lambda: []}[kind]()
    for value in beyond:
        with pytest.raises(vexlo.VexloError, match=f"^{name} takes ") as raised:
            vexlo.svg("ABC", **{"dpi": 300, name: value})
        if kind == "int":
            assert str(raised.value).endswith(f" from {lowest} to {highest}")
    if kind == "int" and name != "dpi":
        for value in (int(lowest), int(highest)):
            assert draw("svg", "ABC", **{"height": 1, name: value}).startswith("<svg")
