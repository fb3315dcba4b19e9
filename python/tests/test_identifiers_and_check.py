"""vexlo.encode on GTINs and SSCCs as people hold them (the shared table
tests/identifiers.tsv), and the GS1 check it runs by default: a
VexloWarning for each problem, check=False for none, strict=True to refuse
data with an error."""
import os
import sys
import warnings

import pytest

import vexlo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
from refusal_table import identifiers  # noqa: E402


@pytest.mark.parametrize("symbology, data, human, position, message", identifiers(),
                         ids=[f"{row[0]}-{row[1].decode('latin-1')!r}" for row in identifiers()])
def test_each_identifier_is_encoded_or_refused_as_the_table_says(symbology, data, human, position, message):
    # As a str holds it, each character its own (the table's bytes are UTF-8).
    text = data.decode("utf-8")
    if human is not None:
        encoded = vexlo.encode(text, symbology, check=False)
        assert encoded.human_readable == human
        assert encoded == vexlo.encode(human[4:-1], "gtin14" if symbology == "gtin" else "sscc18", check=False)
        return
    with pytest.raises(vexlo.VexloError) as raised:
        vexlo.encode(text, symbology)
    assert (str(raised.value), raised.value.position) == (message, position)


def told(call):
    """What `call` warns, as (category, message, file) triples, and its result."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = call()
    return [(w.category, str(w.message), os.path.basename(w.filename)) for w in caught], result


HERE = os.path.basename(__file__)


@pytest.mark.parametrize("data, symbology", [
    ("(01)09506000134353(17)251301", "gs1-bracketed"),  # two errors
    ("9506000134352", "gtin14"),  # a GTIN-13, probably: a question
    ("36000291452", "gtin"),  # read with the zero a spreadsheet dropped
    ("(10)ABC", "gs1-bracketed"),  # a warning
])
def test_each_problem_of_gs1_data_is_a_warning_naming_the_callers_line(data, symbology):
    expected = [(vexlo.VexloWarning, str(problem), HERE) for problem in vexlo.check_gs1(data, symbology)]
    assert expected
    warned, encoded = told(lambda: vexlo.encode(data, symbology))
    assert warned == expected
    quiet, unchecked = told(lambda: vexlo.encode(data, symbology, check=False))
    assert (quiet, unchecked) == ([], encoded)
    # The pictures encode the same way, and their warnings name the caller too.
    assert told(lambda: vexlo.svg(data, symbology))[0] == expected
    assert told(lambda: vexlo.png(data, symbology, check=False))[0] == []


@pytest.mark.parametrize("data, symbology", [("ABC-123", "auto"), ("(01)09506000134352", "gs1-bracketed"),
                                             ("4006381333931", "gtin")])
def test_data_without_problems_or_not_gs1_gives_no_warning(data, symbology):
    assert told(lambda: vexlo.encode(data, symbology))[0] == []


def test_refused_data_raises_without_warnings():
    warned, _ = told(lambda: pytest.raises(vexlo.VexloError, vexlo.encode, "9506000134353", "gtin"))
    assert warned == []


def test_strict_refuses_errors_naming_them_and_passes_warnings():
    with pytest.raises(vexlo.VexloError) as raised:
        vexlo.encode("(01)09506000134353(17)251301", "gs1-bracketed", strict=True)
    errors = "; ".join(str(p) for p in vexlo.check_gs1("(01)09506000134353(17)251301") if p.is_error)
    assert str(raised.value) == "the GS1 check found 2 errors: " + errors
    warned, encoded = told(lambda: vexlo.encode("(10)ABC", "gs1-bracketed", strict=True))
    assert encoded.human_readable == "(10)ABC" and [w[0] for w in warned] == [vexlo.VexloWarning]


@pytest.mark.parametrize("arguments, error, message", [
    ({"strict": True, "check": False}, vexlo.VexloError,
     "strict=True does not go with check=False, which turns the GS1 check off"),
    ({"check": "no"}, TypeError, "check must be True or False, not str"),
])
def test_check_arguments(arguments, error, message):
    with pytest.raises(error) as raised:
        vexlo.encode("(01)09506000134352", "gs1-bracketed", **arguments)
    assert str(raised.value) == message
