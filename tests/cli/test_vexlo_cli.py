"""The vexlo command-line tool: output forms, refusals that say why, usage
errors and batch input."""
import os
import re
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from refusal_table import refusals, row_id, spellings, unknown_symbology  # noqa: E402

TOOL = os.environ["VEXLO_TOOL"]


def run(*args, stdin=b""):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True)


@pytest.mark.parametrize("args, stdout", [
    (["12AB"], "\u00ca\u00c5,\u00c6AB%\u00cc\t12AB\n".encode()),
    (["--format", "text", "12AB"], "\u00ca\u00c5,\u00c6AB%\u00cc\t12AB\n".encode()),
    (["--format", "raw", "12AB"], b"\xca\xc5,\xc6AB%\xcc\t12AB\n"),
    (["-f", "hex", "12AB"], b"CA C5 2C C6 41 42 25 CC\t12AB\n"),
    (["-f", "tsv", "-s", "gtin14", "1234567890123"],
     "1234567890123\t\u00cb\u00c8!,BXnz,?j\u00cc\t(01)12345678901231\n".encode()),
    (["-f", "csv", "-s", "gtin14", "1234567890123"],
     "data,font_text,human_readable,error,gs1_problems\r\n"
     "1234567890123,\"\u00cb\u00c8!,BXnz,?j\u00cc\",(01)12345678901231,,\r\n".encode()),
    # Names in any case.
    (["-f", "HEX", "-s", "GTIN14", "1234567890123"], b"CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC\t(01)12345678901231\n"),
    (["-f", "Csv", "-s", "Auto", "12AB"], "data,font_text,human_readable,error\r\n"
     "12AB,\"\u00ca\u00c5,\u00c6AB%\u00cc\",12AB,\r\n".encode()),
    # Symbol value 60 is the font character '\\': as a digit pair in set C
    # (CB 5C: 60 after Start C), as the check character, and as data.
    (["-s", "gtin14", "0950600013435"], "\u00cb\u00c8!)R\\\u00c0-KT~\u00cc\t(01)09506000134352\n".encode()),
    (["-f", "raw", "-s", "c", "6060"], b"\xcb\\\\o\xcc\t6060\n"),
    (["\\"], "\u00ca\\]\u00cc\t\\\n".encode()),
    (["-f", "tsv", "\\"], "\\\t\u00ca\\]\u00cc\t\\\n".encode()),
    # Only the bytes that would end a field or a line are escaped, in the
    # line formats; csv quotes instead.
    (["-f", "hex", "--tilde", "A~d009B~d013~d010C\\x09"],
     b"CA 41 C7 69 C6 42 C7 6D 6A C6 43 5C 78 C5 29 42 CC\tA\\x09B\\x0D\\x0AC\\x09\n"),
    (["-f", "tsv", "--tilde", "~d001~d027"], b"~d001~d027\t\xc3\x89a{I\xc3\x8c\t\x01\x1b\n"),
    (["-f", "csv", "--tilde", "a,\"b~d010"],
     "data,font_text,human_readable,error\r\n"
     "\"a,\"\"b~d010\",\"\u00caa,\"\"b\u00c7ji\u00cc\",\"a,\"\"b\n\",\r\n".encode()),
    (["--version"], b"vexlo %s\n" % os.environ["VEXLO_VERSION"].encode()),
])
def test_output_forms(args, stdout):
    result = run(*args)
    assert result.returncode == 0, result.stderr
    assert result.stdout == stdout


@pytest.mark.parametrize("row", refusals(), ids=row_id)
def test_refused_data_exits_1_with_the_reason_and_no_output(tmp_path, row):
    symbology, tilde, data, message = row
    png, svg = tmp_path / "x.png", tmp_path / "x.svg"
    # --no-check: the GS1 check's own problems are told too, by default.
    options = ["-s", symbology, "--no-check", *(["--tilde"] if tilde else [])]
    if b"\0" in data:  # no argument holds a zero byte: a line of standard input
        result = run(*options, stdin=data)
        assert result.returncode == 1
        assert result.stderr.decode().splitlines()[0] == f"vexlo: line 1: {message}"
        assert result.stdout == b"\t\n"
        return
    result = subprocess.run([TOOL, *options, "--png", str(png), "--svg", str(svg), data], capture_output=True)
    assert result.returncode == 1
    assert result.stderr.decode() == f"vexlo: {message}\n"
    assert result.stdout == b""
    assert not png.exists() and not svg.exists()


@pytest.mark.parametrize("spelling, code", spellings(), ids=repr)
def test_symbology_spellings_of_the_shared_table(spelling, code):
    result = run("-s", spelling, "-f", "hex", "12")
    if code is None:
        assert result.returncode == 2
        assert result.stderr.decode().splitlines()[0] == f"vexlo: {unknown_symbology(spelling)}"
    else:
        assert (result.returncode, result.stdout) == (0, run("-s", str(code), "-f", "hex", "12").stdout)


@pytest.mark.parametrize("args, message", [
    (["--bogus", "x"], "unknown option '--bogus'"),
    (["-s", "code39", "x"], unknown_symbology(b"code39")),
    (["-f", "xml", "x"], "unknown format 'xml'"),
    (["--symbology"], "option '--symbology' needs a value"),
    (["a", "b"], "give one DATA argument, or none to read lines from standard input"),
    (["--sizes", "300", "extra"], "--sizes takes one resolution and no DATA"),
    (["--column", "sku"], "--column names a column of --csv input"),
    (["--csv", "x"], "--csv reads standard input: give no DATA argument"),
    (["--bom", "-f", "hex", "x"], "--bom goes with the UTF-8 formats text, tsv and csv"),
    (["--no-check", "--strict", "-s", "gs1", "x"], "--strict does not go with --no-check, which turns the GS1 check off"),
    (["--check", "--no-check", "x"], "--check does not go with --no-check, which turns the GS1 check off"),
    (["--strict", "x"], "the GS1 check takes GS1 data (gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc), not 'auto'"),
    (["--check", "-s", "Code128A", "x"], "the GS1 check takes GS1 data (gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc), not 'Code128A'"),
    (["--check", "-s", "100", "x"], "the GS1 check takes GS1 data (gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc), not '100'"),
    (["--png", "{n}-{sku}.png"], "--png {n}-{sku}.png: unknown field {sku}: use {n}, {n:04}, {data} (columns need --csv)"),
    (["--svg", "a{n.svg"], "--svg a{n.svg: '{' without a closing '}'"),
    (["--png", "{n:4}.png"], "--png {n:4}.png: unknown field {n:4}: use {n}, {n:04}, {data} (columns need --csv)"),
    (["--module-width", "0", "x"], "--module-width takes a whole number of dots from 1 to 100"),
    (["--module-width", "101", "x"], "--module-width takes a whole number of dots from 1 to 100"),
    (["--height", "tall", "x"], "--height takes a whole number of dots from 1 to 10000"),
    (["-xt", "x"], "unknown option '-x'"),
    (["-tx", "x"], "unknown option '-x'"),
    (["-ts"], "option '-s' needs a value"),
    (["--tilde=yes", "x"], "option '--tilde' takes no value"),
    (["--bogus=1", "x"], "unknown option '--bogus'"),
    (["--png", "", "x"], "--png needs a file name"),
    (["--svg=", "x"], "--svg needs a file name"),
])
def test_bad_usage_exits_2(args, message):
    result = run(*args)
    assert result.returncode == 2
    assert result.stderr.decode().splitlines()[0] == "vexlo: " + message
    assert result.stdout == b""


def test_help_shows_usage_examples_and_every_option():
    result = run("--help")
    assert result.returncode == 0
    assert b"Usage: vexlo" in result.stdout and b"Examples:" in result.stdout
    described = {match[1] for match in re.finditer(r"(?m)^  (?:-\w, |    )(--[a-z-]+)", result.stdout.decode())}
    assert described == {"--symbology", "--tilde", "--compact", "--format", "--bom", "--csv", "--column",
                         "--delimiter", "--svg", "--png", "--module-width", "--height", "--dpi", "--module-mm",
                         "--height-mm", "--fg", "--bg", "--quiet-zone", "--no-text", "--check", "--no-check",
                         "--strict", "--sizes", "--help", "--version"}


def test_a_file_that_cannot_be_written_exits_3(tmp_path):
    result = run("--png", str(tmp_path / "missing" / "x.png"), "12AB")
    assert result.returncode == 3
    assert b"cannot write" in result.stderr


def test_empty_data_is_refused():
    result = run("")
    assert (result.returncode, result.stdout, result.stderr) == (1, b"", b"vexlo: empty data\n")


def test_a_terminal_on_standard_input_gets_a_hint():
    """Without DATA and with a terminal as standard input the tool says what
    it waits for, on standard error; items typed still go to standard output."""
    import pty
    leader, follower = pty.openpty()
    try:
        process = subprocess.Popen([TOOL, "-f", "hex"], stdin=follower, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        os.write(leader, b"12AB\n\x04")
        out, err = process.communicate(timeout=10)
    finally:
        os.close(leader)
        os.close(follower)
    assert process.returncode == 0
    assert out == b"CA C5 2C C6 41 42 25 CC\t12AB\n"
    assert err == b"vexlo: reading items from the terminal, one per line; end with Ctrl-D (see 'vexlo --help')\n"


@pytest.mark.parametrize("typed", [b"1\n", b"\xef\n", b"\xff\n"])
def test_a_line_typed_at_a_terminal_is_answered_before_the_next(typed):
    """Bytes that cannot begin a byte-order mark are read as they come, even
    fewer than a mark has: the answer is on the terminal before more is typed."""
    import pty
    import select
    keyboard, stdin = pty.openpty()
    screen, stdout = pty.openpty()
    try:
        process = subprocess.Popen([TOOL, "-f", "hex"], stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL)
        os.write(keyboard, typed)
        answered = select.select([screen], [], [], 10)[0] and os.read(screen, 1000)
        os.write(keyboard, b"\x04")
        process.wait(timeout=10)
    finally:
        for descriptor in (keyboard, stdin, screen, stdout):
            os.close(descriptor)
    assert answered and answered.endswith(b"\r\n") and b"\t" in answered


def test_no_hint_without_a_terminal():
    assert run(stdin=b"12AB\n").stderr == b""


def test_batch_without_refusals_exits_0():
    result = run("-s", "gtin14", "-f", "hex", stdin=b"1234567890123\n12345678901231\n")
    assert result.returncode == 0
    assert result.stdout.decode().splitlines() == ["CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC\t(01)12345678901231"] * 2
    assert result.stderr == b""


def run_with_shell_redirection(redirection, *args, stdin=b""):
    """The tool with one of its standard streams redirected by the shell,
    e.g. closed ('>&-') or opened on a directory ('< /')."""
    return subprocess.run(["sh", "-c", f'exec "$0" "$@" {redirection}', TOOL, *args], input=stdin,
                          capture_output=True)


BATCH = b"".join(b"ITEM-%06d\n" % i for i in range(100000)) + b"caf\xe9\n"


@pytest.mark.parametrize("redirection, args, stdin, message", [
    ("> /dev/full", ["12AB"], b"", "cannot write standard output: No space left on device"),
    ("> /dev/full", [], BATCH, "cannot write standard output: No space left on device"),
    ("> /dev/full", ["--help"], b"", "cannot write standard output: No space left on device"),
    (">&-", ["12AB"], b"", "cannot write standard output: Bad file descriptor"),
    (">&-", [], BATCH, "cannot write standard output: Bad file descriptor"),
    ("< /", [], b"", "cannot read standard input: Is a directory"),
    ("<&-", [], b"", "cannot read standard input: Bad file descriptor"),
    ("", ["--png", "/dev/full", "12AB"], b"", "cannot write '/dev/full': No space left on device"),
    ("", ["--svg", "/dev/full", "12AB"], b"", "cannot write '/dev/full': No space left on device"),
], ids=["full-item", "full-batch", "full-help", "closed-item", "closed-batch", "directory-stdin",
        "closed-stdin", "full-png", "full-svg"])
def test_a_failed_read_or_write_exits_3_naming_the_stream(redirection, args, stdin, message):
    result = run_with_shell_redirection(redirection, *args, stdin=stdin)
    assert result.returncode == 3, result.stderr
    errors = result.stderr.decode().splitlines()
    # One message, and a batch stops there: its refused last line is never reached.
    assert errors == ["vexlo: " + message]



def png_size(path):
    """Width and height from the IHDR chunk, read without decoding the picture."""
    header = path.read_bytes()[:24]
    assert header[:8] == b"\x89PNG\r\n\x1a\n" and header[12:16] == b"IHDR"
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def test_png_is_deflated_and_decodes_to_the_symbol(tmp_path):
    from PIL import Image
    png = tmp_path / "gs1.png"
    result = run("-s", "gs1-bracketed", "--png", str(png), "(01)12345678901231(10)ABC123")
    assert result.returncode == 0, result.stderr
    assert png.stat().st_size < 1024
    image = Image.open(png)
    assert image.mode == "P" and image.getpalette()[:6] == [0, 0, 0, 255, 255, 255]
    assert image.size == (528, 82)
    image = image.convert("L")
    # The first bar line: 10 white modules of 2 pixels, then Start C (bar 2, space 1, bar 1 ...).
    line = [image.getpixel((x, 0)) for x in range(20, 30)]
    assert line == [0, 0, 0, 0, 255, 255, 0, 0, 255, 255]
    assert all(image.getpixel((x, 59)) == image.getpixel((x, 0)) for x in range(image.width))


@pytest.mark.parametrize("args, size", [
    (["--module-width", "50", "--height", "44", "--no-text", "A" * 4092], (2253350, 44)),
    (["--module-width", "10", "--height", "5000", "A" * 172], (19470, 5110)),
])
def test_the_largest_pictures_within_the_pixel_budget_are_drawn(tmp_path, args, size):
    png = tmp_path / "big.png"
    result = run("--png", str(png), *args)
    assert result.returncode == 0, result.stderr
    assert png_size(png) == size


@pytest.mark.parametrize("args, pixels", [
    (["--module-width", "50", "--height", "5000", "A" * 4092], 12506092500),
    (["--module-width", "50", "--height", "45", "--no-text", "A" * 4092], 101400750),
    (["--module-width", "50", "--height", "45", "1" * 650], 100309550),
])
def test_a_picture_above_the_pixel_budget_is_refused_before_anything_is_written(tmp_path, args, pixels):
    png, svg = tmp_path / "x.png", tmp_path / "x.svg"
    result = run("--png", str(png), "--svg", str(svg), *args)
    assert result.returncode == 1
    assert result.stderr.decode() == (f"vexlo: the picture would have {pixels} pixels, more than the 100000000 "
                                      "allowed (use a smaller --module-width or --height)\n")
    assert result.stdout == b"" and not png.exists() and not svg.exists()
