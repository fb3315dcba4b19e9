"""The Python package over the shared library (VEXLO_LIBRARY names it)."""
import os
import subprocess
import sys
import threading

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests"))
import vexlo  # noqa: E402
from refusal_table import refusals, row_id  # noqa: E402


@pytest.mark.parametrize("data, symbology, tilde, font_text, human_readable", [
    ("12AB", "auto", False, "\xca\xc5,\xc6AB%\xcc", "12AB"),
    (b"12AB", 100, False, "\xca\xc5,\xc6AB%\xcc", "12AB"),
    ("1234567890123", "gtin14", False, "\xcb\xc8!,BXnz,?j\xcc", "(01)12345678901231"),
    ("1234567890123", "Gtin14", False, "\xcb\xc8!,BXnz,?j\xcc", "(01)12345678901231"),
    ("12345678901234567", "sscc18", False, "\xcb\xc8\xc0,BXnz,BXkJ\xcc", "(00)123456789012345675"),
    ("(10)ABC(21)123", "gs1-bracketed", False, "\xcb\xc8*\xc6ABC\xc8\xc55,\xc63^\xcc", "(10)ABC(21)123"),
    ("~d065", "auto", True, "\xcaAB\xcc", "A"),
    ("~d065", "auto", False, "\xca~d\xc5&\xc65M\xcc", "~d065"),
    ("A~d000B", "auto", True, "\xcaA\xc7`\xc6Bg\xcc", "A"),
    ("12AB", 0, False, "", "12AB"),
])
def test_encode(data, symbology, tilde, font_text, human_readable):
    result = vexlo.encode(data, symbology=symbology, tilde=tilde)
    assert result == (font_text, human_readable)
    assert result.font_text == font_text and result.human_readable == human_readable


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


@pytest.mark.parametrize("data, message", [
    ("caf\xe9", "character U+00E9 at position 4 has no Code 128 symbol"),
    ("\u20ac5", "character U+20AC at position 1 has no Code 128 symbol"),
    ("A\0B", "a zero byte at position 2 would end the data; write it as ~d000 with tilde=True"),
])
def test_refused_text_names_the_character(data, message):
    with pytest.raises(vexlo.VexloError) as raised:
        vexlo.encode(data)
    assert str(raised.value) == message


@pytest.mark.parametrize("symbology, tilde, error", [
    ("code39", False, vexlo.VexloError),
    (65536, False, vexlo.VexloError),
    (-32769, False, vexlo.VexloError),
    (106.0, False, TypeError),
    (None, False, TypeError),
    (b"auto", False, TypeError),
    (True, False, TypeError),
    ("auto", "no", TypeError),
    ("auto", 2, TypeError),
    ("auto", 1, TypeError),
    ("auto", None, TypeError),
])
def test_bad_symbology_or_tilde(symbology, tilde, error):
    with pytest.raises(error):
        vexlo.encode("~d065", symbology=symbology, tilde=tilde)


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


def test_finds_the_library_next_to_the_package(tmp_path):
    """Copied next to the package, the library is found without VEXLO_LIBRARY."""
    package = tmp_path / "vexlo"
    package.mkdir()
    source = os.path.dirname(vexlo.__file__)
    for module in (name for name in os.listdir(source) if name.endswith(".py")):
        (package / module).write_bytes(open(os.path.join(source, module), "rb").read())
    library = os.environ["VEXLO_LIBRARY"]
    (package / "libVexloFontEncoder.so").write_bytes(open(library, "rb").read())
    env = {k: v for k, v in os.environ.items() if k != "VEXLO_LIBRARY"}
    env["PYTHONPATH"] = str(tmp_path)
    out = subprocess.run([sys.executable, "-c", "import vexlo; print(vexlo.encode('12AB').human_readable)"],
                         env=env, capture_output=True, text=True, cwd=tmp_path)
    assert out.returncode == 0, out.stderr
    assert out.stdout.strip() == "12AB"


def test_missing_library_is_a_clear_error(tmp_path):
    env = dict(os.environ, VEXLO_LIBRARY=str(tmp_path / "missing.so"), PYTHONPATH=os.path.dirname(
        os.path.dirname(vexlo.__file__)), LD_LIBRARY_PATH="")
    installed = "import ctypes; ctypes.CDLL('libVexloFontEncoder.so.1')"
    if subprocess.run([sys.executable, "-c", installed], env=env, capture_output=True).returncode == 0:
        pytest.skip("an installed libVexloFontEncoder.so.1 would answer")
    code = "import vexlo\ntry:\n    vexlo.encode('1')\nexcept OSError as e:\n    print('OSError', e)\n"
    out = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True, cwd=tmp_path)
    assert "OSError cannot load the VexloFontEncoder library" in out.stdout
