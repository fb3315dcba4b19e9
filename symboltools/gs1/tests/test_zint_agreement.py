"""The GS1 check's case table against zint, which checks GS1 data from the
same dictionary: zint must reject (with an error or a warning) exactly the
bracketed cases the check gives errors, except where the two are known to
differ, listed below with the reason and a word of zint's message."""
import os
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cases import read_cases  # noqa: E402

ZINT = os.environ.get("VEXLO_ZINT", "zint")

# data -> (why the verdicts differ, what zint says). zint 2.11 also refuses
# (7040), (7041), (7241), (7250), (7252), (7258), (8014), (8030) and a bad (4330) as
# unknown AIs where the check finds the fault the case is made for: the
# verdicts agree, for different reasons.
KNOWN_DIFFERENCES = {
    "(00)106141411234567897(4330)001234-": ("zint 2.11 predates (4330)", "Invalid AI (4330)"),
    "(8018)106141411234567897(7241)01": ("zint 2.11 predates (7241)", "Invalid AI (7241)"),
    "(00)106141411234567897(7041)BX": ("zint 2.11 predates (7041)", "Invalid AI (7041)"),
    "(8018)106141411234567897(7258)2/3(7259)TWIN%20B": ("zint 2.11 predates (7258)", "Invalid AI (7258)"),
    "(00)106141411234567897(8030)12=": ("zint 2.11 predates (8030)", "Invalid AI (8030)"),
    "(8018)106141411234567897(7250)20231231(7252)2": ("zint 2.11 predates (7250)", "Invalid AI (7250)"),
    "(01)09506000134352(8014)4012345ABC4T": ("zint 2.11 predates (8014)", "Invalid AI (8014)"),
    "(253)1234567890128SER1(8030)ABC123": ("zint 2.11 predates (8030)", "Invalid AI (8030)"),
    "(01)09506000134352(21)ABCDEFGHIJKLMNOPQRST(10)ABCDEFGHIJKLMNOPQRST": (
        "zint 2.11 does not hold GS1-128 to GS1's 48 data characters", ""),
    "(01)09506000134352(10)AB)C": ("zint's bracket syntax cannot carry ')' in data; the encoder prints it as "
                                   "data, so the check only warns", "brackets don't match"),
    "(01)09506000134352(255)40123450000098": ("zint 2.11 does not check exclusive pairs (ex=)", ""),
    "(01)09506000134352(02)09506000134352(37)5": ("zint 2.11 does not check exclusive pairs (ex=)", ""),
    "(01)09506000134352(10)ABC(10)ABD": ("zint 2.11 does not check an AI repeated with another value", ""),
    "(8110)1061414112345627511000132612314270101": (
        "zint 2.11 does not compare a coupon's start date with its expiration date", ""),
    "(8010)1234ABC(8011)0": ("zint 2.11 lets nozeroprefix pass a lone 0", ""),
    "(415)4012345000009(8020)INV1(3912)924100": ("zint 2.11's currency list predates Zimbabwe Gold (2024)",
                                                 "Unknown currency code '924'"),
    "(415)4012345000009(8020)INV1(3912)975100": ("zint 2.11's currency list predates the lev's withdrawal "
                                                 "(2026)", ""),
}


def bracketed_cases():
    return [pytest.param(data, verdict, id=data.decode("latin-1") or "empty")
            for symbology, data, verdict, _ in read_cases() if symbology == "gs1-bracketed"]


def zint(data):
    """Whether zint rejects the data, and what it says."""
    result = subprocess.run([ZINT, "-b", "GS1_128", "--gs1parens", "--dump", "-d", data], capture_output=True)
    message = result.stderr.decode("latin-1") + (result.stdout.decode("latin-1") if result.returncode else "")
    return result.returncode != 0 or "Warning" in message, message.strip()


@pytest.mark.parametrize("data, verdict", bracketed_cases())
def test_zint_rejects_what_the_check_gives_errors(data, verdict):
    rejected, message = zint(data)
    if rejected == (verdict == "error"):
        return
    known = KNOWN_DIFFERENCES.get(data.decode("latin-1"))
    assert known, f"zint {'rejects' if rejected else 'accepts'} it: {message}"
    assert known[1] in message
