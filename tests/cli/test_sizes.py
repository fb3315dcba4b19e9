"""vexlo --sizes: the font sizes at which a module (1/25 em) is a whole
number of printer dots, checked against figures worked out by hand:
size = dots x 25 x 72 / dpi points, module = dots x 25.4 / dpi mm."""
import os
import subprocess

import pytest

TOOL = os.environ["VEXLO_TOOL"]


def sizes(dpi):
    result = subprocess.run([TOOL, "--sizes", str(dpi)], capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    assert lines[0] == f"Font sizes at which a module (1/25 em) is a whole number of dots at {dpi} dpi:"
    assert lines[1].split() == ["dots/module", "size", "(pt)", "module", "(mm)"]
    # Three figures, and a remark after them.
    return [tuple(line.split(maxsplit=3)) for line in lines[2:]]


THIN = "too thin: one dot per module"


@pytest.mark.parametrize("dpi, rows, count", [
    # 300 dpi: 6 pt is 0.24 pt a module, 1/300 inch.
    (300, [("1", "6.00", "0.085", THIN), ("2", "12.00", "0.169"), ("4", "24.00", "0.339"),
           ("12", "72.00", "1.016")], 12),
    (600, [("1", "3.00", "0.042", THIN), ("2", "6.00", "0.085"), ("4", "12.00", "0.169"),
           ("24", "72.00", "1.016")], 24),
    # 203 dpi: 1800 / 203 = 8.867 pt; 25.4 / 203 = 0.1251 mm.
    (203, [("1", "8.87", "0.125", THIN), ("2", "17.73", "0.250"), ("3", "26.60", "0.375"),
           ("8", "70.94", "1.001")], 8),
    (25, [("1", "72.00", "1.016", THIN)], 1),
])
def test_whole_dot_sizes(dpi, rows, count):
    table = sizes(dpi)
    assert len(table) == count
    assert [row[0] for row in table] == [str(n) for n in range(1, count + 1)]
    for row in rows:
        assert table[int(row[0]) - 1] == row


def test_no_size_when_a_dot_is_wider_than_a_module_at_72_pt():
    result = subprocess.run([TOOL, "--sizes", "24"], capture_output=True, text=True)
    assert result.returncode == 0
    assert result.stdout.splitlines()[1] == "none up to 72 pt: a dot is wider than a module"


@pytest.mark.parametrize("value", ["0", "10001", "300dpi", ""])
def test_bad_resolution_exits_2(value):
    result = subprocess.run([TOOL, "--sizes", value], capture_output=True, text=True)
    assert result.returncode == 2
    assert "--sizes takes a resolution in dots per inch from 1 to 10000" in result.stderr
    assert result.stdout == ""
