"""vexlo --compact: the shortest symbol for single items, batches, CSV rows,
pictures and the GS1 check, as the library's compact case table gives it."""
import json
import os
import struct
import subprocess

import pytest

TOOL = os.environ["VEXLO_TOOL"]
NAMES = {100: "auto", 101: "a", 102: "b", 103: "c", 104: "gs1", 105: "gs1-bracketed", 106: "gtin14",
         107: "sscc18"}


def run(*args, stdin=b""):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True)


def compact_cases():
    """The shared compact case table (tests/CompactCases.h) with its expected
    font texts, as vexlo-export-cases --compact lists it; the tool refuses
    empty data and takes only the codes of the table."""
    out = subprocess.run([os.environ["VEXLO_EXPORT_CASES"], "--compact"], capture_output=True, check=True,
                         text=True).stdout
    cases = [json.loads(line) for line in out.splitlines()]
    return [pytest.param(c, id=c["name"]) for c in cases if c["data"] and c["symbology"] in NAMES]


@pytest.mark.parametrize("case", compact_cases())
def test_the_compact_case_table(case):
    args = ["--compact", "--no-check", "-f", "hex", "-s", NAMES[case["symbology"]]]
    result = run(*args, *(["--tilde"] if case["tildeOption"] == 1 else []), "--", case["data"].encode("latin-1"))
    if case["fontText"] is None:
        assert result.returncode == 1 and result.stdout == b"" and result.stderr.startswith(b"vexlo: ")
    else:
        assert result.returncode == 0, result.stderr
        assert result.stdout.split(b"\t")[0].decode() == case["fontText"].encode("latin-1").hex(" ").upper()


def test_shorter_than_without_it_and_the_same_in_a_batch_and_in_csv():
    items = ["0123456789", "x12y34z", "PN-4711-AX23-B90-QZ7", "Hello World"]
    single = [run("--compact", "-f", "hex", item).stdout for item in items]
    usual = [run("-f", "hex", item).stdout for item in items]
    assert single[0].startswith(b"CB 21 37 4D 63 79 69 CC\t")
    assert all(len(s) <= len(u) for s, u in zip(single, usual)) and single != usual
    batch = run("--compact", "-f", "hex", stdin="".join(i + "\n" for i in items).encode())
    assert batch.returncode == 0 and batch.stdout == b"".join(single)
    csv = run("--csv", "--compact", "-f", "hex", stdin=("item\n" + "".join(i + "\n" for i in items)).encode())
    assert csv.returncode == 0 and csv.stdout == b"".join(single)


def png_width(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    assert header[12:16] == b"IHDR"
    return struct.unpack(">I", header[16:20])[0]


def test_pictures_draw_the_compact_symbol(tmp_path):
    # 0123456789: Start C, five pairs, check and stop, 90 modules; without
    # --compact Start B and Code C make 101. Ten modules of quiet zone each side.
    for args, modules in ([["--compact"], 90], [[], 101]):
        png = tmp_path / "symbol.png"
        assert run(*args, "--no-text", "--module-width", "2", "--png", str(png), "0123456789").returncode == 0
        assert png_width(png) == 2 * (modules + 20)
    batch = run("--compact", "--png", str(tmp_path / "{n}.png"), stdin=b"0123456789\n12\n")
    assert batch.returncode == 0
    assert [png_width(tmp_path / f"{n}.png") for n in (1, 2)] == [2 * (90 + 20), 2 * (46 + 20)]


def test_the_gs1_check_counts_the_compact_symbol():
    data = "(01)09506000134352(17)261231(3103)001250(11)250101(10)AB"
    usual = run("--check", data)
    assert usual.returncode == 1
    assert b"the symbol would hold 50 data characters" in usual.stdout
    assert b"the compact symbol, without the 4 FNC1" in usual.stdout and b"holds 46 and fits" in usual.stdout
    compact = run("--check", "--compact", data)
    assert compact.returncode == 0 and compact.stdout == b""
    # Encoding tells the same problems on standard error, and --strict refuses by them.
    assert b"symbollength" in run("-s", "gs1-bracketed", "--strict", data).stderr
    assert run("-s", "gs1-bracketed", "--strict", "--compact", data).returncode == 0
