"""vexlo -s gtin and -s sscc on identifiers as people hold them (the shared
table tests/identifiers.tsv): the symbol gtin14 or sscc18 makes of the
digits before the check digit, or a refusal that says why, told once."""
import os
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from refusal_table import identifiers  # noqa: E402

TOOL = os.environ["VEXLO_TOOL"]


def run(*args, stdin=b""):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True)


@pytest.mark.parametrize("symbology, data, human, position, message", identifiers(),
                         ids=[f"{row[0]}-{row[1].decode('latin-1')!r}" for row in identifiers()])
def test_each_identifier_is_encoded_or_refused_as_the_table_says(symbology, data, human, position, message):
    result = run("-s", symbology, "-f", "hex", data)
    if human is not None:
        assert result.returncode == 0, result.stderr
        digits = human[4:-1]
        alone = run("-s", "gtin14" if symbology == "gtin" else "sscc18", "-f", "hex", "--no-check", digits)
        assert result.stdout == alone.stdout
        assert result.stdout.decode().split("\t")[1] == human + "\n"
        return
    # The GS1 check tells the fault as an error, and the refusal is not told again.
    assert (result.returncode, result.stdout) == (1, b"")
    assert len(result.stderr.decode().splitlines()) == 1
    assert result.stderr.decode().startswith(f"vexlo: position {position}, ")
    unchecked = run("-s", symbology, "--no-check", data)
    assert (unchecked.returncode, unchecked.stderr.decode()) == (1, f"vexlo: {message}\n")


def test_a_batch_of_gtins_refuses_the_wrong_ones_in_place():
    result = run("-s", "gtin", "--csv", "--column", "gtin",
                 stdin=b"sku;gtin\nA;4006381333931\nB;4006381333932\nC;36000291452\n")
    assert result.returncode == 1
    rows = result.stdout.decode().split("\r\n")
    assert rows[0] == "sku;gtin;font_text;human_readable;error;gs1_problems"
    assert rows[1].split(";")[3:5] == ["(01)04006381333931", ""]
    assert rows[2].split(";")[3:5] == [
        "", "the GTIN's check digit is 2, but the digits before it give 1: a digit is wrong or two are swapped"]
    # A UPC-A whose zero in front a spreadsheet dropped, with the warning.
    assert rows[3].split(";")[3] == "(01)00036000291452"
    assert "[padding]" in rows[3].split(";")[5]
    assert result.stderr.decode().splitlines() == [
        "vexlo: row 2: position 13, (01): error: the GTIN's check digit is 2, but the digits before it give 1: a "
        "digit is wrong or two are swapped [csum]",
        "vexlo: row 3: position 1, (01): warning: the GTIN has 11 digits, so it is read as the GTIN-12 (UPC-A) "
        "036000291452, with 1 zero in front that a spreadsheet may have dropped: check that no other digit is "
        "missing [padding]",
        "vexlo: 1 of 3 items refused"]


@pytest.mark.parametrize("args", [["--check", "-s", "gtin"], ["--check", "-s", "sscc"]])
def test_check_takes_the_identifiers(args):
    result = run(*args, "9506000134353" if "gtin" in args else "106141411234567890")
    assert result.returncode == 1
    assert result.stdout.decode().endswith("[csum]\n")
