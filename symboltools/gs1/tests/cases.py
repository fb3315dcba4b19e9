"""The GS1 check's case table (cases.tsv), read once for the tool's, the
Python package's and the Windows DLLs' tests."""
import csv
import os

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases.tsv")


def read_cases():
    """(symbology, data as bytes, verdict, [(position, ai, severity, kind)]) for each row."""
    with open(CASES, encoding="latin-1", newline="") as file:
        rows = [row for row in csv.reader(file, delimiter="\t") if row and not row[0].startswith("#")]
    cases = []
    for symbology, data, verdict, problems, _ in rows:
        raw = data.encode("latin-1").decode("unicode_escape").encode("latin-1")
        expected = [] if problems == "-" else [tuple(p.split(":")) for p in problems.split(" ")]
        cases.append((symbology, raw, verdict, [(int(p), ai, s, kind) for p, ai, s, kind in expected]))
    return cases


def as_params(cases):
    import pytest  # here, so that a script without pytest can read the table
    return [pytest.param(*case, id=f"{case[0]}:{case[1].decode('latin-1') or 'empty'}") for case in cases]


def verdict_of(severities):
    return "error" if "error" in severities else "warning" if severities else "ok"
