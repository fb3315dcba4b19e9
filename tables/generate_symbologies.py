"""Makes what each host needs from tables/symbologies.tsv:

    --cxx FILE         the rows as C++ initializers, for the companion library
    --tool-help FILE   the symbology lines of the vexlo tool's --help
    --python FILE      the Python package's module of names and codes
    --javascript FILE.js FILE.d.ts   the npm package's module and its types
    --check-header HEADER   the header's enum VexloSymbology has the codes and
                       names of the table's VexloEncode symbologies, or its
                       enum VexloIdentifier those of the companion's own
    --check-docs PAGE  the page holds the table as --markdown gives it
    --check-vba MODULE STAMP   the VBA module's SymbologyNames and
                       SymbologyHeaderNames list the names of codes 100-107,
                       IdentifierNames and IdentifierHeaderNames those of 110-111, in
                       order; STAMP is written when they do
    --page SOURCE OUTPUT   the web page SOURCE with the line holding
                       PAGE_MARKER in its symbology <select> replaced by an
                       <option> for each symbology, its label the table's
                       description, written to OUTPUT
    --markdown         prints the documentation's table
    --write-docs PAGE  writes that table into the page

Several may be given at once."""
from __future__ import annotations

import html
import re
import sys

import tables

# The codes VexloEncode takes; the others are the companion's own.
ENCODE_CODES = range(100, 108)
DOCS_BEGIN = "<!-- symbologies: made from tables/symbologies.tsv by tables/generate_symbologies.py -->"
DOCS_END = "<!-- end of symbologies -->"


def rows() -> list[dict[str, str]]:
    return tables.read("symbologies")


def c_string(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cxx() -> str:
    lines = ["// Made from tables/symbologies.tsv by tables/generate_symbologies.py.",
             "// {code, tool's name, header's name, GS1 data}"]
    lines += [f"{{{row['code']}, {c_string(row['name'])}, {c_string(row['header'])}, "
              f"{'true' if row['gs1'] == 'yes' else 'false'}}}," for row in rows()]
    return "\n".join(lines) + "\n"


def tool_help() -> str:
    lines = ["// Made from tables/symbologies.tsv by tables/generate_symbologies.py."]
    lines += [c_string(f"        {row['name']:<15} {row['description']}") + ' "\\n"' for row in rows()]
    return "\n".join(lines) + "\n"


def python() -> str:
    names = ", ".join(repr(row["name"]) for row in rows())
    codes = "".join(f"    {row['name']!r}: {row['code']},\n" for row in rows())
    codes += "".join(f"    {row['header']!r}: {row['code']},\n" for row in rows())
    help_lines = "".join(f"    {row['name'] + ' (' + row['code'] + '): ' + row['description'] + '; ' + row['data'] + chr(10)!r}\n"
                         for row in rows())
    gs1 = ", ".join(row["code"] for row in rows() if row["gs1"] == "yes")
    return ('"""The symbologies, made from tables/symbologies.tsv by\n'
            'tables/generate_symbologies.py."""\n'
            "from typing import Dict, Literal\n\n"
            "# The names the vexlo tool gives them.\n"
            f"SymbologyName = Literal[{names}]\n\n"
            "# The code of each name: the tool's names, then the C header's.\n"
            f"CODES: Dict[str, int] = {{\n{codes}}}\n\n"
            "# A line for each: its name, code, what it makes and what its data must be.\n"
            f"HELP = (\n{help_lines})\n\n"
            "# The codes of the GS1 symbologies.\n"
            f"GS1_CODES = frozenset({{{gs1}}})\n")


def javascript() -> tuple[str, str]:
    entries = "".join(f"    {js_key(row['name'])}: {row['code']},\n" for row in rows())
    module = ("// The symbologies, made from tables/symbologies.tsv by tables/generate_symbologies.py.\n\n"
              "/** Symbology names, as the vexlo tool takes them, and their codes. */\n"
              f"export const symbologies = Object.freeze({{\n{entries}}});\n")
    types = ("// The symbologies, made from tables/symbologies.tsv by tables/generate_symbologies.py.\n\n"
             "/** Symbology names, as the vexlo tool takes them, and their codes. */\n"
             "export declare const symbologies: Readonly<{\n"
             + "".join(f"    {js_key(row['name'])}: {row['code']};\n" for row in rows())
             + "}>;\n\n"
             "/** A symbology's name as the vexlo tool gives it. */\n"
             f"export type SymbologyName = {' | '.join(js_string(row['name']) for row in rows())};\n")
    return module, types


PAGE_MARKER = "<!-- an option for each symbology of tables/symbologies.tsv -->"


def page(source: str) -> str:
    with open(source, encoding="utf-8") as text:
        lines = text.read().splitlines(keepends=True)
    marked = [i for i, line in enumerate(lines) if line.strip() == PAGE_MARKER]
    if len(marked) != 1:
        raise SystemExit(f"{source}: not one line {PAGE_MARKER!r}")
    indent = lines[marked[0]][:len(lines[marked[0]]) - len(lines[marked[0]].lstrip())]
    options = [f'{indent}<option value="{html.escape(row["name"])}">{html.escape(row["description"], quote=False)}'
               f"</option>\n" for row in rows()]
    return "".join(lines[:marked[0]] + options + lines[marked[0] + 1:])


def js_string(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def js_key(name: str) -> str:
    return name if re.fullmatch(r"[A-Za-z_$][A-Za-z0-9_$]*", name) else js_string(name)


def markdown() -> str:
    lines = [DOCS_BEGIN, "", "| Code | Name | In the C header | What it makes | Data | GS1 |", "|---|---|---|---|---|---|"]
    for row in rows():
        lines.append(f"| {row['code']} | `{row['name']}` | `{row['header']}` | {row['description']} | "
                     f"{row['data']} | {'yes' if row['gs1'] == 'yes' else ''} |")
    return "\n".join(lines + ["", DOCS_END]) + "\n"


def documented(page: str) -> tuple[str, str, str]:
    """The page before the table, the table, and the page after it."""
    with open(page, encoding="utf-8") as text:
        content = text.read()
    begin, end = content.find(DOCS_BEGIN), content.find(DOCS_END)
    if begin < 0 or end < begin:
        raise SystemExit(f"{page}: no table between {DOCS_BEGIN!r} and {DOCS_END!r}")
    end += len(DOCS_END) + 1
    return content[:begin], content[begin:end], content[end:]


def check_docs(page: str) -> bool:
    if documented(page)[1] == markdown():
        return True
    print(f"{page}: the symbologies' table is not the one tables/symbologies.tsv gives; "
          f"run python3 tables/generate_symbologies.py --write-docs {page}", file=sys.stderr)
    return False


def write_docs(page: str) -> None:
    before, _, after = documented(page)
    with open(page, "w", encoding="utf-8") as text:
        text.write(before + markdown() + after)


def check_header(header: str) -> bool:
    """VexloFontEncoder.h's enum VexloSymbology has the codes VexloEncode
    takes; VexloSymbolTools.h's enum VexloIdentifier the companion's own."""
    with open(header, encoding="utf-8") as text:
        content = text.read()
    ok = False
    for name, own in (("VexloSymbology", True), ("VexloIdentifier", False)):
        enum = re.search(rf"enum {name} \{{([^}}]*)\}}", content)
        if enum is None:
            continue
        declared = dict(re.findall(r"(\w+) = (\d+)", enum.group(1)))
        expected = {row["header"]: row["code"] for row in rows() if (int(row["code"]) in ENCODE_CODES) == own}
        ok = declared == expected
        if not ok:
            print(f"{header}: enum {name} is {declared}, tables/symbologies.tsv gives {expected}", file=sys.stderr)
        return ok
    print(f"{header}: neither enum VexloSymbology nor enum VexloIdentifier is there", file=sys.stderr)
    return ok


def vba_constant(module_text: str, name: str) -> str | None:
    """The value of the module's string constant `name`, its pieces joined."""
    found = re.search(rf'^Private Const {name} As String = ((?:_\s*\n)?\s*"[^"\n]*")', module_text, re.M)
    return found.group(1).split('"')[1] if found else None


def check_vba(module: str, stamp: str) -> bool:
    with open(module, encoding="utf-8") as text:
        module_text = text.read()
    ok = True
    encode_rows = [row for row in rows() if int(row["code"]) in ENCODE_CODES]
    identifier_rows = [row for row in rows() if int(row["code"]) not in ENCODE_CODES]
    for constant, column, listed, codes in (("SymbologyNames", "name", encode_rows, "100-107"),
                                            ("SymbologyHeaderNames", "header", encode_rows, "100-107"),
                                            ("IdentifierNames", "name", identifier_rows, "110-111"),
                                            ("IdentifierHeaderNames", "header", identifier_rows, "110-111")):
        expected = " ".join(row[column] for row in listed)
        if vba_constant(module_text, constant) != expected:
            print(f'{module}: {constant} must be "{expected}", the {column}s of codes {codes} in '
                  "tables/symbologies.tsv", file=sys.stderr)
            ok = False
    if ok:
        tables.write_if_changed(stamp, f"{len(encode_rows) + len(identifier_rows)} symbologies\n")
    return ok


def main(arguments: list[str]) -> int:
    ok = True
    i = 0
    while i < len(arguments):
        option = arguments[i]
        if option == "--markdown":
            sys.stdout.write(markdown())
            i += 1
            continue
        if option == "--javascript" and i + 2 < len(arguments):
            module, types = javascript()
            tables.write_if_changed(arguments[i + 1], module)
            tables.write_if_changed(arguments[i + 2], types)
            i += 3
            continue
        if option == "--page" and i + 2 < len(arguments):
            tables.write_if_changed(arguments[i + 2], page(arguments[i + 1]))
            i += 3
            continue
        if option == "--check-vba" and i + 2 < len(arguments):
            ok = check_vba(arguments[i + 1], arguments[i + 2]) and ok
            i += 3
            continue
        if i + 1 >= len(arguments):
            print(__doc__, file=sys.stderr)
            return 2
        value = arguments[i + 1]
        if option == "--cxx":
            tables.write_if_changed(value, cxx())
        elif option == "--tool-help":
            tables.write_if_changed(value, tool_help())
        elif option == "--python":
            tables.write_if_changed(value, python())
        elif option == "--check-header":
            ok = check_header(value) and ok
        elif option == "--check-docs":
            ok = check_docs(value) and ok
        elif option == "--write-docs":
            write_docs(value)
        else:
            print(__doc__, file=sys.stderr)
            return 2
        i += 2
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
