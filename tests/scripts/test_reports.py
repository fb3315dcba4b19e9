"""What the test command tells a person: a failed test's cause in a few
lines (scripts/run_ctest.py), a fuzz target's result in a line
(scripts/run_fuzz.py), and apt-get's plan before it installs
(scripts/common.sh)."""
import subprocess
import sys
from pathlib import Path

import pytest

SCRIPTS = Path(__file__).resolve().parents[2] / "scripts"
sys.path.insert(0, str(SCRIPTS))

import run_ctest  # noqa: E402
import run_fuzz  # noqa: E402

PYTEST_OUTPUT = "".join(
    f"""_____________________ test_reason[case{n}] _____________________

    def test_reason(case):
>       assert reason(case) == table[case]
E       AssertionError: assert 'empty data' == 'no data'
E         - no data
E         + empty data

test_x.py:12: AssertionError
""" for n in range(27)) + """_____________________ test_other _____________________
E       assert 3 == 4
=========================== short test summary info ============================
FAILED test_x.py::test_reason[case0] - AssertionError: assert 'empty data...
"""

GTEST_OUTPUT = """[ RUN      ] Refusal.EmptyData
/src/RefusalTest.cpp:40: Failure
Expected equality of these values:
  reason
    Which is: 1
  0
[  FAILED  ] Refusal.EmptyData (0 ms)
"""


def test_pytest_cases_with_one_cause_are_told_once_with_their_count():
    report = run_ctest.failure_report("CommandLineTool", PYTEST_OUTPUT, "logs/x.log")
    assert report == [
        "--- CommandLineTool failed; its whole output: logs/x.log",
        "  test_reason[case0] and 26 more like it:",
        "    AssertionError: assert 'empty data' == 'no data'",
        "      - no data",
        "      + empty data",
        "  test_other:",
        "    assert 3 == 4",
    ]


def test_googletest_failures_name_their_case():
    assert run_ctest.failure_report("Refusals", GTEST_OUTPUT, "x.log")[1:] == [
        "  Refusal.EmptyData:",
        "    /src/RefusalTest.cpp:40: Failure",
        "    Expected equality of these values:",
        "      reason",
        "        Which is: 1",
        "      0",
    ]


@pytest.mark.parametrize("output, shown", [
    ("building\nstep 1\nstep 2\nstep 3\nstep 4\nstep 5\nstep 6\nno such file: x.tsv\n",
     ["step 2", "step 3", "step 4", "step 5", "step 6", "no such file: x.tsv"]),
    ("", ["(it printed nothing)"]),
])
def test_other_output_shows_its_last_lines(output, shown):
    assert run_ctest.failure_report("T", output, "x.log")[1:] == ["    " + line for line in shown]


def test_a_crashing_fuzz_target_shows_its_report_and_input(tmp_path):
    log = tmp_path / "CsvFuzzer.log"
    log.write_text("INFO: Seed: 1\n#2 INITED\n"
                   "==12==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1\n"
                   "READ of size 1 at 0x1 thread T0\n" + "".join(f"    #{i} frame {i}\n" for i in range(20)) +
                   "artifact_prefix='a/'; Test unit written to a/CsvFuzzer-crash-5d1\n", encoding="utf-8")
    lines = run_fuzz.report("CsvFuzzer", "build/CsvFuzzer", "seeds", 1, str(log), 3.2)
    assert lines[0] == f"CsvFuzzer: FAILED after 3 s (status 1; log: {log})"
    assert lines[1] == "    ==12==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1"
    assert len(lines) == 1 + run_fuzz.REPORT_LINES + 1
    assert lines[-1] == "  the input: a/CsvFuzzer-crash-5d1; run it again with: build/CsvFuzzer a/CsvFuzzer-crash-5d1"


def test_a_clean_fuzz_run_is_one_line(tmp_path):
    log = tmp_path / "EncodeFuzzer.log"
    log.write_text("stat::number_of_executed_units: 2594018\nstat::new_units_added: 201\n", encoding="utf-8")
    assert run_fuzz.report("EncodeFuzzer", "p", "", 0, str(log), 60.4) == [
        f"EncodeFuzzer: 2594018 runs in 60 s, 201 new inputs (no seeds), no failure (log: {log})"]


@pytest.mark.parametrize("plan, said", [
    ("0 upgraded, 612 newly installed, 0 to remove and 3 not upgraded.\n"
     "Need to get 957 MB of archives.\nAfter this operation, 4,902 MB of additional disk space will be used.\n",
     "612 packages, 957 MB to download, 4,902 MB on disk"),
    ("0 upgraded, 89 newly installed, 0 to remove and 75 not upgraded.\n"
     "Need to get 42.7 MB/71.2 MB of archives.\nAfter this operation, 303 MB of additional disk space will be used.\n",
     "89 packages, 42.7 MB to download, 303 MB on disk"),
])
def test_apt_plan_says_packages_download_and_disk(tmp_path, plan, said):
    (tmp_path / "plan.txt").write_text("'http://x/a.deb' a.deb 1 MD5Sum:0\n" + plan, encoding="utf-8")
    result = subprocess.run(["bash", "-c", f'source "{SCRIPTS}/common.sh"; apt_plan "$1"', "-", tmp_path / "plan.txt"],
                            capture_output=True, text=True, check=True)
    assert result.stdout == said + "\n"
