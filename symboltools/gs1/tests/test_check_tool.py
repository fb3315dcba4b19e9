"""vexlo --check and --strict on the GS1 check's case table: the same verdict
and problems as the library gives, one line each, batches line by line."""
import os
import re
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cases import as_params, read_cases, verdict_of  # noqa: E402

TOOL = os.environ["VEXLO_TOOL"]
CASES = read_cases()
LINE = re.compile(r"^(?:line (\d+): )?position (\d+)(?:, \((\d+)\))?: (error|warning): (\S.*) \[([a-z0-9]+)\]$")


def problems_of(output):
    """(line, position, ai, severity, kind) of each printed problem."""
    found = []
    for text in output.decode("latin-1").splitlines():
        match = LINE.match(text)
        assert match, f"not a problem line: {text!r}"
        line, position, ai, severity, _, kind = match.groups()
        found.append((int(line) if line else None, int(position), ai or "", severity, kind))
    return found


@pytest.mark.parametrize("symbology, data, verdict, expected", as_params(CASES))
def test_check_prints_each_problem_and_exits_1_when_there_are_any(symbology, data, verdict, expected):
    result = subprocess.run([TOOL, "--check", "-s", symbology, data], capture_output=True)
    assert result.returncode == (0 if verdict == "ok" else 1), result.stderr
    assert result.stderr == b""
    problems = problems_of(result.stdout)
    assert [(p, ai, s, k) for _, p, ai, s, k in problems] == expected
    assert verdict_of([s for _, _, _, s, _ in problems]) == verdict


@pytest.mark.parametrize("symbology", ["gs1", "gs1-bracketed", "gtin14", "sscc18"])
def test_a_batch_is_checked_line_by_line(symbology):
    cases = [c for c in CASES if c[0] == symbology]
    lines = b"".join(data + b"\n" for _, data, _, _ in cases)
    result = subprocess.run([TOOL, "--check", "-s", symbology], input=lines, capture_output=True)
    with_problems = sum(1 for c in cases if c[2] != "ok")
    assert result.returncode == (1 if with_problems else 0)
    expected = [(n, *problem) for n, (_, _, _, problems) in enumerate(cases, 1) for problem in problems]
    assert problems_of(result.stdout) == expected
    assert f"{with_problems} of {len(cases)} items have problems".encode() in result.stderr


def test_check_takes_bracketed_data_unless_told_otherwise():
    assert subprocess.run([TOOL, "--check", "(01)09506000134352"], capture_output=True).returncode == 0
    raw = subprocess.run([TOOL, "--check", "-s", "gs1", "(01)09506000134352"], capture_output=True)
    assert raw.returncode == 1 and b"takes no brackets" in raw.stdout


def test_check_decodes_tilde_escapes_like_the_encoder():
    result = subprocess.run([TOOL, "--check", "--tilde", "-s", "gs1", "0109506000134352~d02910ABC"],
                            capture_output=True)
    assert result.returncode == 1
    assert problems_of(result.stdout) == [(None, 17, "", "error", "separator")]


@pytest.mark.parametrize("args, message", [
    (["--check", "-s", "auto", "x"], "--check and --strict take GS1 data"),
    (["--strict", "x"], "--check and --strict take GS1 data"),
    (["--check", "--png", "x.png", "(01)09506000134352"], "--svg and --png do not go with it"),
])
def test_check_and_strict_need_a_gs1_symbology(args, message):
    result = subprocess.run([TOOL, *args], capture_output=True)
    assert result.returncode == 2
    assert message.encode() in result.stderr


@pytest.mark.parametrize("symbology, data, verdict, expected", as_params(CASES))
def test_strict_refuses_exactly_the_data_with_errors_and_writes_nothing_for_it(
        tmp_path, symbology, data, verdict, expected):
    png = tmp_path / "label.png"
    if not data:
        pytest.skip("the tool refuses empty data before any check")
    plain = subprocess.run([TOOL, "-s", symbology, data], capture_output=True)
    strict = subprocess.run([TOOL, "--strict", "-s", symbology, "--png", str(png), data], capture_output=True)
    reported = problems_of(re.sub(rb"(?m)^vexlo: ", b"", strict.stderr)) if verdict != "ok" else []
    if verdict == "error":
        assert strict.returncode == 1
        assert strict.stdout == b"" and not png.exists()
        assert [problem[1:] for problem in reported] == expected
    else:
        assert strict.returncode == plain.returncode
        assert strict.stdout == plain.stdout
        assert [problem[1:] for problem in reported] == expected  # warnings are told, not refused


# The same character named by the check, the refusal and every host: typed
# in a UTF-8 terminal, U+00C4 at position 23, as the refusal of the same data
# names it.
CHARACTER = ("error: character U+00C4 is not a character GS1 allows: only letters A-Z and a-z, digits and "
             "! \" % & ' ( ) * + , - . / : ; < = > ? _ [cset82]")


def test_check_names_a_character_typed_in_utf_8_as_the_refusal_does():
    data = "(01)09506000134352(10)\u00c4BC".encode()
    checked = subprocess.run([TOOL, "--check", data], capture_output=True)
    assert checked.stdout.decode() == f"position 23, (10): {CHARACTER}\n"
    encoded = subprocess.run([TOOL, "-s", "gs1-bracketed", data], capture_output=True)
    assert encoded.stderr.decode().splitlines() == [
        f"vexlo: position 23, (10): {CHARACTER}",
        "vexlo: character U+00C4 at position 23 has no Code 128 symbol"]
