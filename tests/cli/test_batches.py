"""vexlo batches: one output row per input row in every format, refused rows
included; CSV in and out, read back with Python's csv module; the GS1 check
while encoding; what goes to standard error, and in which order."""
import csv
import io
import os
import subprocess

import pytest

TOOL = os.environ["VEXLO_TOOL"]


def run(*args, stdin=b""):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True)


def csv_rows(data):
    """The records of CSV output, parsed by Python's csv module."""
    return list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))


# Six lines, three of them refused; the first ends in CR LF, the last in nothing.
LINES = b"12AB\r\ncaf\xe9\n\nHello\nA\x00B\n(01)1"
REASONS = ["byte 0xE9 at position 4 has no Code 128 symbol", "empty data",
           "a zero byte at position 2 would end the data: write it as ~d000 with the tilde option"]
FONT = {"12AB": "\u00ca\u00c5,\u00c6AB%\u00cc", "Hello": "\u00caHellol\u00cc",
        "(01)1": "\u00ca(\u00c5!\u00c6)1D\u00cc"}


@pytest.mark.parametrize("form, stdout", [
    ("text", f"{FONT['12AB']}\t12AB\n\t\n\t\n{FONT['Hello']}\tHello\n\t\n{FONT['(01)1']}\t(01)1\n".encode()),
    ("raw", f"{FONT['12AB']}\t12AB\n\t\n\t\n{FONT['Hello']}\tHello\n\t\n{FONT['(01)1']}\t(01)1\n".encode("latin-1")),
    ("hex", b"CA C5 2C C6 41 42 25 CC\t12AB\n\t\n\t\nCA 48 65 6C 6C 6F 6C CC\tHello\n\t\n"
            b"CA 28 C5 21 C6 29 31 44 CC\t(01)1\n"),
    ("tsv", f"12AB\t{FONT['12AB']}\t12AB\n".encode() + b"caf\xe9\t\t\n\t\t\n" +
            f"Hello\t{FONT['Hello']}\tHello\n".encode() + b"A\x00B\t\t\n" +
            f"(01)1\t{FONT['(01)1']}\t(01)1\n".encode()),
    ("csv", b"data,font_text,human_readable,error\r\n" +
            f"12AB,\"{FONT['12AB']}\",12AB,\r\n".encode() + f"caf\xe9,,,{REASONS[0]}\r\n".encode("latin-1") +
            f",,,{REASONS[1]}\r\nHello,{FONT['Hello']},Hello,\r\n".encode() +
            f"A\x00B,,,{REASONS[2]}\r\n(01)1,{FONT['(01)1']},(01)1,\r\n".encode()),
])
def test_every_format_gives_one_row_per_line_refused_ones_included(form, stdout):
    result = run("-f", form, stdin=LINES)
    assert result.returncode == 1
    assert result.stdout == stdout
    assert result.stderr.decode("latin-1").splitlines() == [
        f"vexlo: line 2: {REASONS[0]}", f"vexlo: line 3: {REASONS[1]}", f"vexlo: line 5: {REASONS[2]}",
        "vexlo: 3 of 6 items refused"]


# Quoted fields with commas, doubled quotes and line breaks; CR LF line ends,
# a byte-order mark before the header, a refused row and an empty field.
PRODUCTS = ("\ufeffsku,name,note\r\n"
            "4711,\"Bolt, M6\",\"say \"\"hi\"\"\"\r\n"
            "A\"1,\"two\r\nlines\",\r\n"
            "caf\u00e9,plain,x\r\n"
            "\",\"\"\",\"\",end\r\n").encode()
PRODUCT_ROWS = [
    ["sku", "name", "note", "font_text", "human_readable", "error"],
    ["4711", "Bolt, M6", 'say "hi"', "\u00ca\u00c5O+5\u00cc", "4711", ""],
    ['A"1', "two\r\nlines", "", "\u00caA\"1y\u00cc", 'A"1', ""],
    ["caf\u00e9", "plain", "x", "", "", "character U+00E9 at position 4 has no Code 128 symbol"],
    [',"', "", "end", "\u00ca,\"1\u00cc", ',"', ""],
]


@pytest.mark.parametrize("column", [[], ["--column", "sku"], ["--column", "1"]])
def test_csv_input_keeps_every_column_and_adds_the_texts(column):
    result = run("--csv", *column, stdin=PRODUCTS)
    assert result.returncode == 1
    assert csv_rows(result.stdout) == PRODUCT_ROWS
    assert result.stderr.decode().splitlines() == [
        "vexlo: row 3: character U+00E9 at position 4 has no Code 128 symbol", "vexlo: 1 of 4 items refused"]


@pytest.mark.parametrize("args, stdout", [
    # Another column as the data, by name and by number; row 2 is refused.
    (["--column", "name", "-f", "hex"], b"CA 41 42 CC\tA\n\t\nCA 42 43 CC\tB\n"),
    (["--column", "2", "-f", "text"], "\u00caAB\u00cc\tA\n\t\n\u00caBC\u00cc\tB\n".encode()),
    (["--column", "2", "-f", "raw"], b"\xcaAB\xcc\tA\n\t\n\xcaBC\xcc\tB\n"),
    # tsv keeps the columns too, under the header.
    (["--column", "name", "-f", "tsv"],
     "id\tname\tfont_text\thuman_readable\n1\tA\t\u00caAB\u00cc\tA\n2\t\t\t\n"
     "3\tB\t\u00caBC\u00cc\tB\n".encode()),
])
def test_csv_input_in_the_line_formats(args, stdout):
    result = run("--csv", *args, stdin=b"id,name\n1,A\n2,\n3,B\n")
    assert result.returncode == 1
    assert result.stdout == stdout
    assert result.stderr.decode().splitlines() == ["vexlo: row 2: empty data", "vexlo: 1 of 3 items refused"]


@pytest.mark.parametrize("stdin, rows, messages", [
    (b"a,b\n1,2,3\n4\n5,6\n",
     [["1", "2", "3", "", "", "the row has 3 fields, the header 2"],
      ["4", "", "", "", "the row has 1 field, the header 2"],
      ["5", "6", "\u00ca56\u00cc", "5", ""]],
     ["row 1: the row has 3 fields, the header 2", "row 2: the row has 1 field, the header 2",
      "2 of 3 items refused"]),
    (b"a\n\"open\n", [["open\n", "", "", "a quoted field is not closed at the end of the input"]],
     ["row 1: a quoted field is not closed at the end of the input", "1 of 1 items refused"]),
])
def test_csv_rows_that_do_not_fit_the_header_are_refused_in_place(stdin, rows, messages):
    result = run("--csv", stdin=stdin)
    assert result.returncode == 1
    assert result.stderr.decode().splitlines() == ["vexlo: " + m for m in messages]
    assert csv_rows(result.stdout)[1:] == rows


@pytest.mark.parametrize("args, stdin, status, message", [
    (["--column", "sku"], b"id,name\n1,A\n", 2, "no column 'sku' in the CSV header (id, name)"),
    (["--column", "3"], b"id,name\n1,A\n", 2, "--column 3: the CSV header has 2 columns"),
    (["--column", "0"], b"id,name\n1,A\n", 2, "--column 0: the CSV header has 2 columns"),
    ([], b"", 1, "the CSV input has no header line"),
])
def test_csv_input_errors(args, stdin, status, message):
    result = run("--csv", *args, stdin=stdin)
    assert result.returncode == status
    assert result.stderr.decode().splitlines()[0] == "vexlo: " + message
    assert result.stdout == b""


@pytest.mark.parametrize("args, stdin, stdout", [
    # A byte-order mark before the first line is dropped.
    (["-f", "hex"], b"\xef\xbb\xbf12AB\n", b"CA C5 2C C6 41 42 25 CC\t12AB\n"),
    (["-f", "hex"], b"\xef\xbb\xbf", b""),
    # --bom writes one.
    (["--bom", "-f", "csv"], b"A\n", "\ufeffdata,font_text,human_readable,error\r\nA,\u00caAB\u00cc,A,\r\n".encode()),
    (["--bom"], b"A\n", "\ufeff\u00caAB\u00cc\tA\n".encode()),
])
def test_byte_order_marks(args, stdin, stdout):
    result = run(*args, stdin=stdin)
    assert (result.returncode, result.stderr) == (0, b"")
    assert result.stdout == stdout


GS1_WRONG = "(01)09506000134353(17)251301(10)ABC123"
GS1_PROBLEMS = [
    "position 18, (01): error: the check digit is 3, but the digits before it give 2: a digit is wrong or two "
    "are swapped [csum]",
    "position 25, (17): error: the date '251301' (YYMMDD) has month '13'; months run from 01 to 12 [yymmd0]"]


def test_gs1_data_is_checked_while_encoded_and_the_problems_are_told():
    plain = run("-s", "gs1-bracketed", "--no-check", GS1_WRONG)
    told = run("-s", "gs1-bracketed", GS1_WRONG)
    assert (plain.returncode, plain.stderr) == (0, b"")
    assert told.returncode == 0 and told.stdout == plain.stdout
    assert told.stderr.decode().splitlines() == ["vexlo: " + p for p in GS1_PROBLEMS]
    strict = run("-s", "gs1-bracketed", "--strict", GS1_WRONG)
    assert (strict.returncode, strict.stdout) == (1, b"")
    assert strict.stderr == told.stderr


@pytest.mark.parametrize("data, problem", [
    ("09506000134353", "position 14, (01): error: the check digit is 3, but the first 13 digits give 2: the "
                       "encoder writes 2, so a mistyped digit would give another, valid-looking GTIN-14 [csum]"),
    ("095060001343521", "position 15, (01): error: a GTIN-14 has 14 digits with its check digit, but 15 are "
                        "given: the encoder uses the first 13 digits and drops the rest [length]"),
])
def test_gtin14_tells_a_wrong_check_digit_or_digits_dropped(data, problem):
    result = run("-s", "gtin14", "-f", "hex", data)
    assert result.returncode == 0
    assert result.stdout.split(b"\t")[1] == b"(01)09506000134352\n"
    assert result.stderr.decode().splitlines() == ["vexlo: " + problem]


def test_csv_output_carries_the_gs1_problems_in_a_column():
    result = run("-s", "gs1-bracketed", "-f", "csv", "--strict",
                 stdin=f"{GS1_WRONG}\n(01)09506000134352\n".encode())
    assert result.returncode == 1
    rows = csv_rows(result.stdout)
    assert rows[0] == ["data", "font_text", "human_readable", "error", "gs1_problems"]
    assert rows[1] == [GS1_WRONG, "", "", "the GS1 check found 2 errors", "\n".join(GS1_PROBLEMS)]
    assert rows[2][2:] == ["(01)09506000134352", "", ""]
    assert result.stderr.decode().splitlines() == [
        "vexlo: line 1: " + p for p in GS1_PROBLEMS] + ["vexlo: 1 of 2 items refused"]


def test_check_refuses_a_zero_byte_as_encoding_does():
    """A zero byte would end the data the check reads: the line is refused
    with the reason encoding gives, and the other lines are checked."""
    result = run("--check", stdin=b"(01)0\x0009\n" + GS1_WRONG.encode() + b"\n")
    assert result.returncode == 1
    assert result.stdout.decode().splitlines() == ["line 2: " + p for p in GS1_PROBLEMS]
    assert result.stderr.decode().splitlines() == [
        "vexlo: line 1: a zero byte at position 6 would end the data: write it as ~d000 with the tilde option",
        "vexlo: 2 of 2 items have problems"]


@pytest.mark.parametrize("args, lines", [
    (["--check"], ["line 2: " + p for p in GS1_PROBLEMS] + ["vexlo: 1 of 3 items have problems"]),
    (["--strict", "-f", "hex"], ["CB C8 21 29 52 5C C0 2D 4B 54 7E CC\t(01)09506000134352"] +
     ["vexlo: line 2: " + p for p in GS1_PROBLEMS] +
     ["\t", "CB C8 21 29 52 5C C0 2D 4B 54 7E CC\t(01)09506000134352", "vexlo: 1 of 3 items refused"]),
])
def test_messages_keep_their_place_among_the_output_in_one_file(tmp_path, args, lines):
    """With standard output and standard error in one file, each item's
    messages come before its line, and the summary comes last."""
    out = tmp_path / "out.txt"
    items = "\n".join(["(01)09506000134352", GS1_WRONG, "(01)09506000134352"]) + "\n"
    result = subprocess.run(["sh", "-c", f'exec "$0" "$@" > {out} 2>&1', TOOL, "-s", "gs1-bracketed", *args],
                            input=items.encode())
    assert result.returncode == 1
    assert out.read_text().splitlines() == lines
