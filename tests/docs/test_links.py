"""Every relative link and anchor of README.md and docs/*.md leads somewhere,
and every page of docs/ can be reached from README.md."""
from pathlib import Path

import pytest

from links import broken_links, linked_pages, slug

ROOT = Path(__file__).resolve().parents[2]
PAGES = [ROOT / "README.md"] + sorted((ROOT / "docs").glob("*.md"))


@pytest.mark.parametrize("page", PAGES, ids=lambda page: page.name)
def test_links_lead_somewhere(page):
    assert broken_links(page, ROOT) == []


def test_every_page_is_reached_from_the_readme():
    reached = linked_pages(ROOT / "README.md", ROOT)
    assert [page.name for page in PAGES if page not in reached] == []


@pytest.mark.parametrize("heading, anchor", [
    ("The C API", "the-c-api"),
    ("Decisions: refusals where the data cannot be printed faithfully",
     "decisions-refusals-where-the-data-cannot-be-printed-faithfully"),
    ("The companion library: VexloSymbolTools", "the-companion-library-vexlosymboltools"),
    ("`vexlo --sizes`, and [the font](font.md)", "vexlo---sizes-and-the-font"),
    ("Every Windows locale: the same bytes draw the same symbol",
     "every-windows-locale-the-same-bytes-draw-the-same-symbol"),
    ("Héllo wörld_1", "héllo-wörld_1"),
])
def test_anchors_are_githubs(heading, anchor):
    assert slug(heading) == anchor


def test_broken_links_are_found(tmp_path):
    (tmp_path / "docs").mkdir()
    (tmp_path / "docs" / "other.md").write_text("# Other\n\n## Same\n\n## Same\n", encoding="utf-8")
    (tmp_path / "picture.png").write_bytes(b"")
    page = tmp_path / "docs" / "page.md"
    page.write_text(
        "# Page\n\n"
        "[fine](other.md) [fine](other.md#same-1) [fine](#page) ![fine](../picture.png)\n"
        "[web](https://example.org/#x) `[in code](missing.md)`\n"
        "```\n[in a block](missing.md)\n```\n"
        "[gone](missing.md) and [no anchor](other.md#same-2)\n"
        "[here](#nowhere) [out](../../outside.md) [png anchor](../picture.png#top)\n",
        encoding="utf-8")
    problems = broken_links(page, tmp_path)
    assert [problem.split(": ", 2)[1] for problem in problems] == [
        "missing.md", "other.md#same-2", "#nowhere", "../../outside.md", "../picture.png#top"]
    assert "docs/page.md:8: missing.md: no such file" in problems
