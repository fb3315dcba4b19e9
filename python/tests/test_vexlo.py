"""The vexlo package as it is installed (a wheel in a venv, or the build
tree's python/ on PYTHONPATH): encoding, refusals, where it finds its
libraries, and its public surface."""
import doctest
import os
import pickle
import re
import shutil
import subprocess
import sys
import threading

import pytest

import vexlo

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(REPO, "tests"))
from refusal_table import refusals, row_id, spellings, unknown_symbology  # noqa: E402

PACKAGE_DIR = os.path.dirname(vexlo.__file__)


@pytest.mark.parametrize("data, symbology, tilde, font_text, human_readable", [
    ("12AB", "auto", False, "\xca\xc5,\xc6AB%\xcc", "12AB"),
    (b"12AB", 100, False, "\xca\xc5,\xc6AB%\xcc", "12AB"),
    (bytearray(b"12AB"), "Code128Auto", False, "\xca\xc5,\xc6AB%\xcc", "12AB"),
    ("1234567890123", "gtin14", False, "\xcb\xc8!,BXnz,?j\xcc", "(01)12345678901231"),
    ("1234567890123", "Gtin14", False, "\xcb\xc8!,BXnz,?j\xcc", "(01)12345678901231"),
    ("12345678901234567", "sscc18", False, "\xcb\xc8\xc0,BXnz,BXkJ\xcc", "(00)123456789012345675"),
    ("(10)ABC(21)123", "gs1-bracketed", False, "\xcb\xc8*\xc6ABC\xc8\xc55,\xc63^\xcc", "(10)ABC(21)123"),
    ("~d065", "auto", True, "\xcaAB\xcc", "A"),
    ("~d065", "auto", False, "\xca~d\xc5&\xc65M\xcc", "~d065"),
    ("A~d000B", "auto", True, "\xcaA\xc7`\xc6Bg\xcc", "A"),
    ("12AB", "AUTO", False, "\xca\xc5,\xc6AB%\xcc", "12AB"),
    ("1234567890123", "GTIN14", False, "\xcb\xc8!,BXnz,?j\xcc", "(01)12345678901231"),
    ("1234567890123", "106", False, "\xcb\xc8!,BXnz,?j\xcc", "(01)12345678901231"),
])
def test_encode(data, symbology, tilde, font_text, human_readable):
    result = vexlo.encode(data, symbology=symbology, tilde=tilde)
    assert result == (font_text, human_readable)
    assert result.font_text == font_text and result.human_readable == human_readable


# The shortest symbol: cases of tests/CompactCases.h, each with the symbol
# the usual encoding gives beside it.
@pytest.mark.parametrize("data, symbology, compact, usual", [
    ("0123456789", "auto", "CB 21 37 4D 63 79 69 CC", "CA C5 21 37 4D 63 79 77 CC"),
    ("a\tb", "auto", "CA 61 C4 69 62 38 CC", "CA 61 C7 69 C6 62 74 CC"),
    ("(01)12345678901231(10)12", "gs1-bracketed", "CB C8 21 2C 42 58 6E 7A 2C 3F 2A 2C C6 CC",
     "CB C8 21 2C 42 58 6E 7A 2C 3F C8 2A 2C 29 CC"),
    ("1234567890123", "gtin14", "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC"),
])
def test_encode_compact_gives_the_shortest_symbol(data, symbology, compact, usual):
    for flag, hex_text in ((True, compact), (False, usual)):
        encoded = vexlo.encode(data, symbology, compact=flag)
        assert encoded.font_text.encode("latin-1").hex(" ").upper() == hex_text
        assert encoded.human_readable == vexlo.encode(data, symbology).human_readable


def test_compact_pictures_and_gs1_check():
    # Start C and five pairs against Start B, Code C and five pairs: 11
    # modules less, 2 dots each.
    narrow, wide = (vexlo.svg("0123456789", compact=flag, text=False) for flag in (True, False))
    width = [int(re.search(r'width="(\d+)"', picture).group(1)) for picture in (narrow, wide)]
    assert width[1] - width[0] == 22
    assert vexlo.png("0123456789", compact=True) != vexlo.png("0123456789")
    data = "(01)09506000134352(17)261231(3103)001250(11)250101(10)AB"
    assert [problem.kind for problem in vexlo.check_gs1(data)] == ["symbollength"]
    assert vexlo.check_gs1(data, compact=True) == []
    with pytest.raises(vexlo.VexloError, match="symbollength"):
        vexlo.encode(data, "gs1-bracketed", strict=True)
    assert vexlo.encode(data, "gs1-bracketed", strict=True, compact=True).human_readable == data


def test_font_text_is_the_libraries_bytes_as_latin_1():
    font_text, _ = vexlo.encode("Hello World")
    assert font_text.encode("latin-1") == bytes.fromhex("CA 48 65 6C 6C 6F C0 57 6F 72 6C 64 4B CC")


@pytest.mark.parametrize("row", refusals(), ids=row_id)
def test_refused_data_raises_vexlo_error_saying_why(row):
    symbology, tilde, data, message = row
    with pytest.raises(vexlo.VexloError) as raised:
        vexlo.encode(data, symbology=symbology, tilde=tilde)
    assert str(raised.value) == message
    assert isinstance(raised.value, ValueError)


# A str's characters U+0000-U+00FF are its bytes, and are named as those
# characters; a str with a character beyond them is named as UTF-8 text is.
@pytest.mark.parametrize("data, tilde, message, position, byte, character", [
    ("caf\xe9", False, "character U+00E9 at position 4 has no Code 128 symbol", 4, 0xE9, 0xE9),
    (b"caf\xe9", False, "byte 0xE9 at position 4 has no Code 128 symbol", 4, 0xE9, None),
    (b"caf\xc3\xa9", False, "character U+00E9 at position 4 has no Code 128 symbol", 4, 0xC3, 0xE9),
    ("\u20ac5", False, "character U+20AC at position 1 has no Code 128 symbol", 1, 0xE2, 0x20AC),
    ("a\xe9\u20ac", False, "character U+00E9 at position 2 has no Code 128 symbol", 2, 0xC3, 0xE9),
    ("\U0001F600", False, "character U+1F600 at position 1 has no Code 128 symbol", 1, 0xF0, 0x1F600),
    # Bytes that escapes make are named as the vexlo tool names them.
    ("~d099~d195~d169", True, "character U+00E9 at position 2 of the decoded data has no Code 128 symbol",
     2, 0xC3, 0xE9),
    ("A\0B", False, "a zero byte at position 2 would end the data: write it as ~d000 with the tilde option",
     2, 0, None),
    ("\xe9\0", False, "a zero byte at position 2 would end the data: write it as ~d000 with the tilde option",
     2, 0, None),
    ("", False, "empty data", None, None, None),
])
def test_refused_text_names_the_character(data, tilde, message, position, byte, character):
    with pytest.raises(vexlo.VexloError) as raised:
        vexlo.encode(data, tilde=tilde)
    error = raised.value
    assert (str(error), error.position, error.byte, error.character) == (message, position, byte, character)


def test_a_character_named_in_an_element_string():
    with pytest.raises(vexlo.VexloError) as raised:
        vexlo.encode("12(4", "gtin14")
    error = raised.value
    assert (str(error), error.position, error.byte, error.character) == (
        "'(' at position 3 has no place in a GTIN-14 or SSCC-18", 3, 0x28, 0x28)


def test_vexlo_error_keeps_what_it_names_when_pickled():
    with pytest.raises(vexlo.VexloError) as raised:
        vexlo.encode("caf\xe9")
    copy = pickle.loads(pickle.dumps(raised.value))
    assert (str(copy), copy.position, copy.byte, copy.character) == (str(raised.value), 4, 0xE9, 0xE9)


@pytest.mark.parametrize("spelling, code", spellings(), ids=repr)
def test_symbology_spellings_of_the_shared_table(spelling, code):
    name = spelling.decode("utf-8")
    if code is None:
        with pytest.raises(vexlo.VexloError) as raised:
            vexlo.encode("12", symbology=name)
        assert str(raised.value) == unknown_symbology(spelling)
    else:
        assert vexlo.encode("12", symbology=name) == vexlo.encode("12", symbology=code)


@pytest.mark.parametrize("code", [0, 99, 108, -1, 65536, -32769, 2**40])
def test_unknown_codes_are_refused_as_their_digits_are(code):
    with pytest.raises(vexlo.VexloError) as raised:
        vexlo.encode("12", symbology=code)
    assert str(raised.value) == unknown_symbology(str(code).encode())


@pytest.mark.parametrize("arguments, error", [
    ({"symbology": "code39"}, vexlo.VexloError),
    ({"symbology": 106.0}, TypeError),
    ({"symbology": None}, TypeError),
    ({"symbology": b"auto"}, TypeError),
    ({"symbology": True}, TypeError),
    ({"tilde": "no"}, TypeError),
    ({"tilde": 2}, TypeError),
    ({"tilde": 1}, TypeError),
    ({"tilde": None}, TypeError),
    ({"strict": "no"}, TypeError),
    ({"strict": 1}, TypeError),
    ({"strict": None}, TypeError),
    ({"compact": "yes"}, TypeError),
    ({"compact": 1}, TypeError),
])
def test_bad_symbology_tilde_or_strict(arguments, error):
    with pytest.raises(error):
        vexlo.encode("~d065", **arguments)


def test_bad_data_type():
    with pytest.raises(TypeError):
        vexlo.encode(12345)


def test_threads_share_the_library():
    expected = vexlo.encode("1234567890123", "gtin14")
    results = []

    def work():
        results.extend(vexlo.encode("1234567890123", "gtin14") for _ in range(2000))

    threads = [threading.Thread(target=work) for _ in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [expected] * 16000


# Prints the files of the libraries the package loaded, or the OSError.
LOADED = """
import vexlo
try:
    vexlo.encode("12AB")
    vexlo.check_gs1("(10)A")
except OSError as error:
    print("OSError", error)
with open("/proc/self/maps") as maps:
    print("\\n".join(sorted({line.split()[-1] for line in maps if "/libVexlo" in line})))
"""
ENCODER, COMPANION = "libVexloFontEncoder.so.1", "libVexloSymbolTools.so.1"


def loaded(variable=None):
    env = {k: v for k, v in os.environ.items() if k != "VEXLO_LIBRARY"}
    if variable is not None:
        env["VEXLO_LIBRARY"] = variable
    out = subprocess.run([sys.executable, "-c", LOADED], env=env, capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    return out.stdout


def test_loads_the_library_next_to_the_package_without_any_variable():
    assert loaded() == f"{PACKAGE_DIR}/{COMPANION}\n"


@pytest.mark.parametrize("copied, expected", [
    ([ENCODER, COMPANION], "{dir}/{companion}\n"),
    ([ENCODER], "OSError cannot load the VexloSymbolTools library"),
    ([], "OSError cannot load the VexloSymbolTools library"),
])
def test_vexlo_library_names_the_encoder_and_the_companion_lies_beside_it(tmp_path, copied, expected):
    """With VEXLO_LIBRARY set, the companion, which encodes as every host
    does, comes from beside it or not at all: the package's own copy is not
    taken instead."""
    for name in copied:
        shutil.copy(os.path.join(PACKAGE_DIR, name), tmp_path / name)
    out = loaded(str(tmp_path / ENCODER))
    assert out.startswith(expected.format(dir=tmp_path, encoder=ENCODER, companion=COMPANION)), out
    if out.startswith("OSError"):
        assert f"{tmp_path}/" in out and PACKAGE_DIR not in out


def test_version_is_the_projects():
    with open(os.path.join(REPO, "CMakeLists.txt")) as cmake:
        assert vexlo.__version__ == re.search(r"project\(VexloFontEncoder VERSION ([0-9.]+)", cmake.read())[1]


def test_public_names_are_all_and_only_private_modules_besides():
    public = {name for name in dir(vexlo) if not name.startswith("_")}
    assert public == set(vexlo.__all__) - {"__version__"}
    modules = {name for name in os.listdir(PACKAGE_DIR) if name.endswith(".py")}
    assert {name for name in modules if not name.startswith("_")} == set()
    assert os.path.exists(os.path.join(PACKAGE_DIR, "py.typed"))


@pytest.mark.parametrize("module", ["vexlo", "vexlo._encode", "vexlo._gs1", "vexlo._pictures"])
def test_docstring_examples_give_what_they_show(module):
    result = doctest.testmod(sys.modules[module], extraglobs={"vexlo": vexlo})
    assert result.attempted > 0 and result.failed == 0
