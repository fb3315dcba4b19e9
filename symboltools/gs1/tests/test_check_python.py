"""vexlo.check_gs1 and encode(strict=True) of the package as it is installed
(python/tests says where from) on the GS1 check's case table: the same
verdicts and problems as the library and the tool give."""
import os
import subprocess
import sys

import pytest

import vexlo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cases import as_params, read_cases, verdict_of  # noqa: E402

CASES = read_cases()


@pytest.mark.parametrize("symbology, data, verdict, expected", as_params(CASES))
def test_check_gs1_gives_each_case_its_verdict_and_problems(symbology, data, verdict, expected):
    problems = vexlo.check_gs1(data, symbology=symbology)
    assert [(p.position, p.ai, p.severity, p.kind) for p in problems] == expected
    assert verdict_of([p.severity for p in problems]) == verdict
    assert all(p.message and p.is_error == (p.severity == "error") for p in problems)


@pytest.mark.skipif("VEXLO_TOOL" not in os.environ, reason="needs the vexlo tool")
@pytest.mark.parametrize("symbology", ["gs1", "gs1-bracketed", "gtin14", "sscc18"])
def test_the_tool_prints_the_same_problems_word_for_word(symbology):
    cases = [c for c in CASES if c[0] == symbology]
    lines = b"".join(data + b"\n" for _, data, _, _ in cases)
    result = subprocess.run([os.environ["VEXLO_TOOL"], "--check", "-s", symbology], input=lines,
                            capture_output=True)
    expected = "".join(f"line {n}: {p}\n" for n, (_, data, _, _) in enumerate(cases, 1)
                       for p in vexlo.check_gs1(data, symbology))
    assert result.stdout.decode("latin-1") == expected


@pytest.mark.parametrize("symbology, data, verdict, expected", as_params(CASES))
def test_strict_encode_raises_exactly_for_the_data_with_errors(symbology, data, verdict, expected):
    if not data:
        pytest.skip("encode refuses empty data in any case")
    if verdict == "error":
        with pytest.raises(vexlo.VexloError) as raised:
            vexlo.encode(data, symbology=symbology, strict=True)
        assert f"position {expected[0][0]}" in str(raised.value)
    else:
        assert vexlo.encode(data, symbology=symbology, strict=True) == vexlo.encode(data, symbology=symbology)


def test_check_takes_text_bytes_names_codes_and_tilde_escapes():
    assert vexlo.check_gs1("(01)09506000134352") == []
    assert vexlo.check_gs1(b"(01)09506000134352", 105) == []
    assert vexlo.check_gs1("(01)0950600013435~d050", tilde=True) == []
    [problem] = vexlo.check_gs1("0109506000134352~d02910ABC", "Gs1128", tilde=True)
    assert (problem.position, problem.ai, problem.is_error) == (17, "", True)
    # A character beyond U+00FF is checked as the UTF-8 it is written in.
    assert [(p.position, p.kind) for p in vexlo.check_gs1("(01)09506000134352(10)\u20ac")] == [(23, "cset82")]


@pytest.mark.parametrize("call, error", [
    (lambda: vexlo.check_gs1("ABC", "auto"), vexlo.VexloError),
    (lambda: vexlo.check_gs1("(10)A\0B"), vexlo.VexloError),
    (lambda: vexlo.check_gs1(17), TypeError),
    (lambda: vexlo.encode("ABC", strict=True), vexlo.VexloError),
])
def test_what_the_check_cannot_take_raises(call, error):
    with pytest.raises(error):
        call()


@pytest.mark.parametrize("data", ["(01)09506000134352(10)\u00c4BC", "(01)09506000134352(10)\u00c4BC".encode()],
                         ids=["str", "utf-8 bytes"])
def test_a_character_is_named_as_the_refusal_names_it(data):
    """The character the user typed, at its position in characters: a str's
    as the Latin-1 character, UTF-8 bytes as the character they encode."""
    [problem] = vexlo.check_gs1(data)
    assert (problem.position, problem.length, problem.ai, problem.kind) == (23, 1, "10", "cset82")
    assert problem.message.startswith("character U+00C4 is not a character GS1 allows")
    assert str(problem) == problem.line == f"position 23, (10): error: {problem.message} [cset82]"
    with pytest.raises(vexlo.VexloError) as raised:
        vexlo.encode(data, "gs1-bracketed")
    assert str(raised.value) == "character U+00C4 at position 23 has no Code 128 symbol"
