"""vexlo's manual page, made from --help by help2man: groff sets it without a
warning, and man shows its sections, each example on a line of its own."""
import gzip
import os
import subprocess

TOOL = os.environ["VEXLO_TOOL"]
MANPAGE = os.environ["VEXLO_MANPAGE"]


def test_groff_sets_the_page_without_a_warning():
    source = gzip.open(MANPAGE).read()
    result = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z"], input=source, capture_output=True)
    assert (result.returncode, result.stderr) == (0, b"")


def test_man_shows_the_sections_and_every_example_on_its_own_line():
    shown = subprocess.run(["man", "-l", MANPAGE], env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING=""),
                           capture_output=True, text=True, check=True).stdout.splitlines()
    headings = [line for line in shown if line[:1].isalpha() and line.isupper()]
    assert headings == ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXAMPLES"]
    help_text = subprocess.run([TOOL, "--help"], capture_output=True, text=True, check=True).stdout
    examples = [line.strip() for line in help_text.splitlines() if line.startswith("  $ ")]
    assert len(examples) >= 5
    section = [line.strip() for line in shown[shown.index("EXAMPLES") + 1:] if line.strip()][:len(examples)]
    assert section == examples
