"""vexlo --csv on files as spreadsheets save them: the delimiter told by the
header line or given with --delimiter, and UTF-16 ("Unicode text") read as
well as UTF-8, also across the reader's buffers; csv output keeps the
input's delimiter."""
import csv
import io
import os
import subprocess

import pytest

TOOL = os.environ["VEXLO_TOOL"]


def run(*args, stdin=b""):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True)


# A product list with a quoted name holding every delimiter, a refused row
# and a name in German, as a spreadsheet saves it in each of its forms.
ROWS = [["sku", "name", "gtin"], ["A-1", 'Bolt; M6, "zinc"\tplated', "0950600013435"],
        ["A-2", "Mutter M6 für Stahl", "0950600013442"], ["A-3", "", "09(50600013"]]


def saved(delimiter, encoding, line_end="\r\n"):
    """ROWS as a CSV file: RFC 4180 quoting, `delimiter`, text in `encoding`
    ("utf-16" writes a byte-order mark, as does "utf-8-sig")."""
    text = io.StringIO(newline="")
    csv.writer(text, delimiter=delimiter, lineterminator=line_end).writerows(ROWS)
    return text.getvalue().encode(encoding)


def records(output, delimiter):
    return list(csv.reader(io.StringIO(output.decode("utf-8"), newline=""), delimiter=delimiter))


FORMS = {
    "comma, UTF-8": (",", saved(",", "utf-8")),
    "semicolon, UTF-8 with a mark": (";", saved(";", "utf-8-sig")),
    "tab, UTF-16LE (Unicode text)": ("\t", b"\xff\xfe" + saved("\t", "utf-16-le")),
    "tab, UTF-16BE": ("\t", b"\xfe\xff" + saved("\t", "utf-16-be")),
    "semicolon, UTF-16LE, LF": (";", b"\xff\xfe" + saved(";", "utf-16-le", "\n")),
}


@pytest.mark.parametrize("form", FORMS)
def test_each_form_gives_the_same_rows_with_its_own_delimiter(form):
    delimiter, data = FORMS[form]
    result = run("-s", "gtin14", "--csv", "--column", "gtin", "--no-check", stdin=data)
    assert result.returncode == 1
    rows = records(result.stdout, delimiter)
    assert rows[0] == ROWS[0] + ["font_text", "human_readable", "error"]
    assert [row[:3] for row in rows[1:]] == ROWS[1:]
    assert [row[4] for row in rows[1:]] == ["(01)09506000134352", "(01)09506000134420", ""]
    assert rows[3][5] == "'(' at position 3 has no place in a GTIN-14 or SSCC-18"
    assert result.stderr.decode().splitlines()[-1] == "vexlo: 1 of 3 items refused"
    comma = run("-s", "gtin14", "--csv", "--column", "gtin", "--no-check", stdin=FORMS["comma, UTF-8"][1])
    assert rows == records(comma.stdout, ",")


@pytest.mark.parametrize("header, delimiter", [
    ("a,b", ","), ("a;b", ";"), ("a\tb", "\t"), ("a", ","),
    # Outside quotes only; the most frequent; on a tie tab, then ';'.
    ('"x;y;z",b', ","), ("a;b;c,d", ";"), ("a,b,c;d", ","), ("a;b,c", ";"), ("a\tb,c", "\t"), ("a\tb;c", "\t"),
    # A quoted line break does not end the header.
    ('"a\nb;c;d",e', ","),
])
def test_the_header_tells_the_delimiter(header, delimiter):
    fields = len(next(csv.reader(io.StringIO(header, newline=""), delimiter=delimiter)))
    result = run("--csv", "-f", "csv", stdin=f"{header}\n{delimiter.join(['X'] * fields)}\n".encode())
    assert result.returncode == 0, result.stderr
    header_out, row = result.stdout.decode().split("\r\n")[:2]
    assert header_out.endswith(delimiter.join(["font_text", "human_readable", "error"]))
    assert row.startswith("X" + delimiter)


@pytest.mark.parametrize("given, delimiter", [(",", ","), (";", ";"), ("|", "|"), ("tab", "\t"), ("TAB", "\t"),
                                              ("\\t", "\t"), ("\t", "\t")])
def test_delimiter_given_is_used_for_input_and_output(given, delimiter):
    # The header holds another delimiter as often, which would be told otherwise.
    other = "," if delimiter == ";" else ";"
    stdin = f"sku{other}x{delimiter}gtin\nA{other}1{delimiter}12AB\n".encode()
    result = run("--csv", "--column", "gtin", "--delimiter", given, stdin=stdin)
    assert result.returncode == 0, result.stderr
    assert records(result.stdout, delimiter) == [[f"sku{other}x", "gtin", "font_text", "human_readable", "error"],
                                                 [f"A{other}1", "12AB", "\u00ca\u00c5,\u00c6AB%\u00cc", "12AB", ""]]


def test_csv_output_of_lines_takes_the_delimiter_and_quotes_it():
    """Fields holding the delimiter are quoted, as Python's csv module writes
    them, the texts being the ones tsv output gives."""
    items = b"a;b\n12\nx,y\n"
    result = run("-f", "csv", "--delimiter", ";", stdin=items)
    expected = io.StringIO(newline="")
    writer = csv.writer(expected, delimiter=";", lineterminator="\r\n")
    writer.writerow(["data", "font_text", "human_readable", "error"])
    writer.writerows(line.split("\t") + [""] for line in run("-f", "tsv", stdin=items).stdout.decode().splitlines())
    assert result.stdout.decode() == expected.getvalue()
    assert result.stdout.decode().split("\r\n")[1].startswith('"a;b";')


@pytest.mark.parametrize("args, message", [
    (["--csv", "--delimiter", "x"], "--delimiter takes , ; | or tab, not 'x'"),
    (["--csv", "--delimiter", ",;"], "--delimiter takes , ; | or tab, not ',;'"),
    (["--csv", "--delimiter", '"'], "--delimiter takes , ; | or tab, not '\"'"),
    (["--delimiter", ";"], "--delimiter goes with --csv input or csv output"),
    (["--delimiter", ";", "-f", "tsv", "x"], "--delimiter goes with --csv input or csv output"),
])
def test_delimiter_usage_errors(args, message):
    result = run(*args, stdin=b"a\n1\n")
    assert result.returncode == 2
    assert result.stderr.decode().splitlines()[0] == "vexlo: " + message


def utf16(text, order):
    return (b"\xff\xfe" if order == "le" else b"\xfe\xff") + text.encode("utf-16-" + order)


@pytest.mark.parametrize("order", ["le", "be"])
def test_utf16_lines_read_as_their_utf8(order):
    text = "12AB\r\n(01)1\nA\u00e9\n\U0001F600x\n"
    lines = run("-f", "hex", stdin=utf16(text, order))
    assert lines.stdout == run("-f", "hex", stdin=text.encode()).stdout
    assert lines.stderr.decode().splitlines() == [
        "vexlo: line 3: character U+00E9 at position 2 has no Code 128 symbol",
        "vexlo: line 4: character U+1F600 at position 1 has no Code 128 symbol", "vexlo: 2 of 4 items refused"]


@pytest.mark.parametrize("raw, named", [
    (b"\xff\xfeA\x00\x00\xd8B\x00\n\x00", "U+FFFD at position 2"),  # a high surrogate without its pair
    (b"\xff\xfeA\x00\x00\xdc\n\x00", "U+FFFD at position 2"),  # a low surrogate alone
    (b"\xff\xfeA\x00B", "U+FFFD at position 2"),  # an odd byte at the end
    (b"\xfe\xff\x00A\xd8\x00", "U+FFFD at position 2"),  # the input ends inside a pair
])
def test_utf16_that_is_not_valid_refuses_its_line_naming_u_fffd(raw, named):
    result = run("-f", "hex", stdin=raw)
    assert result.returncode == 1
    assert result.stderr.decode().splitlines()[0] == f"vexlo: line 1: character {named} has no Code 128 symbol"


def test_utf16_across_the_readers_buffers_reads_as_its_utf8(tmp_path):
    """A file of 200 KiB of UTF-16 read from a regular file, whose reads come
    in whole buffers: characters of 2 and 4 bytes fall on every boundary."""
    lines = []
    for i in range(12000):
        lines.append(f"{i:05d}\U0001F600{'x' * (i % 7)}" if i % 3 == 0 else f"{i:05d};\u00e9" * (i % 2 + 1))
    text = "sku\n" + "\n".join(lines) + "\n"
    for order in ("le", "be"):
        path = tmp_path / f"utf16{order}.csv"
        path.write_bytes(utf16(text, order))
        assert len(path.read_bytes()) > 3 * 65536
        with open(path, "rb") as stdin:
            wide = subprocess.run([TOOL, "--csv", "-f", "tsv"], stdin=stdin, capture_output=True)
        narrow = run("--csv", "-f", "tsv", stdin=text.encode())
        assert wide.stdout == narrow.stdout
        assert wide.stderr == narrow.stderr
        assert len(wide.stdout.splitlines()) == 12001
