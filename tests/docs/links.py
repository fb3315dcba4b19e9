"""Reads the relative links of Markdown pages and finds those that lead
nowhere: a file that is not there, or an anchor no heading of its page
makes (anchors as GitHub makes them from headings)."""
import re
import unicodedata
from pathlib import Path

FENCE = re.compile(r"^\s*(```|~~~)")
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+?\1")
# [text](target) and ![alt](target), with an optional "title".
LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers, code spans blanked."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced and not line.startswith("    "):
            yield number, CODE_SPAN.sub(lambda m: " " * len(m.group(0)), line)


def slug(heading):
    """GitHub's anchor of a heading: its text without markup, lower case,
    punctuation dropped but for '-' and '_', each space a '-'."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    text = text.replace("`", "").lower()
    text = "".join(c for c in text
                   if c in " -_" or unicodedata.category(c)[0] in "LNM")
    return text.replace(" ", "-")


def anchors(path):
    """Every anchor the headings of a page make; a repeated one gets -1, -2, ..."""
    seen = {}
    result = set()
    for _, line in prose_lines(path.read_text(encoding="utf-8")):
        match = HEADING.match(line)
        if not match:
            continue
        base = slug(match.group(2))
        count = seen.get(base, 0)
        seen[base] = count + 1
        result.add(base if count == 0 else f"{base}-{count}")
    return result


def links(path):
    """(line number, target) of each link of a page."""
    for number, line in prose_lines(path.read_text(encoding="utf-8")):
        for match in LINK.finditer(line):
            yield number, match.group(1)


def broken_links(page, root):
    """A line "page:N: target: why" for each relative link of page that leads nowhere."""
    problems = []
    root = root.resolve()
    for number, target in links(page):
        where = f"{page.relative_to(root)}:{number}: {target}"
        if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.IGNORECASE):
            continue  # http:, https:, mailto: lead outside the tree
        file_part, _, anchor = target.partition("#")
        destination = (page.parent / file_part).resolve() if file_part else page.resolve()
        if not destination.is_relative_to(root):
            problems.append(f"{where}: leads out of the source tree")
        elif not destination.exists():
            problems.append(f"{where}: no such file")
        elif anchor and destination.suffix == ".md" and anchor not in anchors(destination):
            problems.append(f"{where}: no heading of {destination.relative_to(root)} makes #{anchor}")
        elif anchor and destination.suffix != ".md":
            problems.append(f"{where}: an anchor into a file that is not a Markdown page")
    return problems


def linked_pages(start, root):
    """The Markdown pages reached from start by following relative links."""
    root = root.resolve()
    reached, waiting = set(), [start.resolve()]
    while waiting:
        page = waiting.pop()
        if page in reached or not page.is_file():
            continue
        reached.add(page)
        for _, target in links(page):
            file_part = target.partition("#")[0]
            if file_part.endswith(".md") and not re.match(r"^[a-z][a-z0-9+.-]*:", file_part):
                destination = (page.parent / file_part).resolve()
                if destination.is_relative_to(root):
                    waiting.append(destination)
    return reached
