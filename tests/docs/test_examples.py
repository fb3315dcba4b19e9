"""The documentation shows what the tool prints: each console example of
README.md and docs/*.md is run, with the vexlo of the build (VEXLO_TOOL)
first on PATH, and what each command prints must be what the page shows
under it."""
import os
from pathlib import Path

import pytest

from examples import commands, console_blocks, matches, run

ROOT = Path(__file__).resolve().parents[2]
PAGES = [ROOT / "README.md"] + sorted((ROOT / "docs").glob("*.md"))
BLOCKS = {page: list(console_blocks(page.read_text(encoding="utf-8"))) for page in PAGES}


def environment():
    env = dict(os.environ, LC_ALL="C.UTF-8")
    env["PATH"] = os.path.dirname(os.path.abspath(os.environ["VEXLO_TOOL"])) + os.pathsep + env["PATH"]
    return env


# The blocks of a page run in its order in one folder, so that a later one
# may use the files an earlier one made.
@pytest.mark.parametrize("page", [page for page in PAGES if BLOCKS[page]], ids=lambda page: page.name)
def test_examples_print_what_the_page_shows(page, tmp_path):
    for line, lines in BLOCKS[page]:
        block = commands(lines)
        for (command, expected), actual in zip(block, run(block, tmp_path, environment()), strict=True):
            assert matches(expected, actual), (
                f"{page.name}:{line}: $ {command}\nthe page shows:\n" + "\n".join(expected) +
                "\nit prints:\n" + "\n".join(actual))


def test_the_pages_have_examples():
    assert {page.name for page in PAGES if BLOCKS[page]} >= {"tool.md", "label-runs.md", "gs1-check.md",
                                                   "font-and-printing.md"}


def test_blocks_commands_and_output_are_told_apart(tmp_path):
    text = ("Text\n\n  ```console\n  $ printf 'a\\nb\\n'\n  a\n  b\n  $ false\n  $ echo $?\n  1\n  ```\n\n"
            "```sh\n$ not run\n```\n")
    blocks = list(console_blocks(text))
    assert [line for line, _ in blocks] == [4]
    block = commands(blocks[0][1])
    assert block == [("printf 'a\\nb\\n'", ["a", "b"]), ("false", []), ("echo $?", ["1"])]
    assert run(block, tmp_path, dict(os.environ)) == [["a", "b"], [], ["1"]]


@pytest.mark.parametrize("expected, actual, result", [
    (["a", "b"], ["a", "b"], True),
    (["a", "b"], ["a", "c"], False),
    (["a"], ["a", "b"], False),
    (["a", "...", "d"], ["a", "b", "c", "d"], True),
    (["a", "...", "d"], ["a", "d"], True),
    (["a", "...", "d"], ["a", "b", "c"], False),
    (["..."], [], True),
    ([], ["a"], False),
])
def test_an_ellipsis_takes_any_lines(expected, actual, result):
    assert matches(expected, actual) is result
