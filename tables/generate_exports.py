"""Makes every export list from tables/exports.tsv, into a folder of the
build tree:

    LIBRARY.map        the version script of the shared library on Linux
    LIBRARY.def        the DLL's export table, plain names
    LIBRARY32.def      the decorated names (NAME@BYTES) that callers of the
                       32-bit DLL's import library refer to
    LIBRARY.exports    NAME@BYTES a line, for the tests that compare a built
                       library with the table
    debian/LIBRARY/symbols   the Debian symbols file
    exports.cmake      VEXLO_WASM_EXPORTS, the WebAssembly module's exports

Usage: generate_exports.py OUTPUT-FOLDER SONAME-MAJOR
       generate_exports.py --check HEADER...   (the headers declare exactly
                       the table's functions, with its stack bytes)"""
from __future__ import annotations

import os
import re
import sys

import tables

LIBRARIES = ("VexloFontEncoder", "VexloSymbolTools")
# Each header's export macro names the library that exports what it declares.
EXPORT_MACROS = {"VEXLO_API": "VexloFontEncoder", "VEXLO_TOOLS_API": "VexloSymbolTools"}


def rows_of(library: str) -> list[dict[str, str]]:
    return [row for row in tables.read("exports") if row["library"] == library]


def version_script(library: str) -> str:
    names = "".join(f"    {row['function']};\n" for row in rows_of(library))
    return "{\n  global:\n" + names + "  local:\n    *;\n};\n"


def def_file(library: str, decorated: bool) -> str:
    names = "".join(f"    {decorated_name(row) if decorated else row['function']}\n" for row in rows_of(library))
    return f"LIBRARY {library}\nEXPORTS\n{names}"


def decorated_name(row: dict[str, str]) -> str:
    return f"{row['function']}@{row['stack_bytes']}"


def debian_symbols(library: str, major: str) -> str:
    lines = [f"lib{library}.so.{major} lib{library.lower()}{major} #MINVER#"]
    lines += [f" {row['function']}@Base {row['since']}" for row in sorted(rows_of(library), key=lambda r: r["function"])]
    return "\n".join(lines) + "\n"


def wasm_exports() -> str:
    names = ";".join("_" + row["function"] for row in tables.read("exports") if row["web"] == "yes")
    return f"set(VEXLO_WASM_EXPORTS {names})\n"


def generate(folder: str, major: str) -> None:
    for library in LIBRARIES:
        tables.write_if_changed(os.path.join(folder, library + ".map"), version_script(library))
        tables.write_if_changed(os.path.join(folder, library + ".def"), def_file(library, decorated=False))
        tables.write_if_changed(os.path.join(folder, library + "32.def"), def_file(library, decorated=True))
        tables.write_if_changed(os.path.join(folder, library + ".exports"),
                                "".join(decorated_name(row) + "\n" for row in rows_of(library)))
        tables.write_if_changed(os.path.join(folder, "debian", library, "symbols"), debian_symbols(library, major))
    tables.write_if_changed(os.path.join(folder, "exports.cmake"), wasm_exports())


DECLARATION = re.compile(r"\b(VEXLO_API|VEXLO_TOOLS_API)\b[^;{]*?\bVEXLO_CALL\s+(\w+)\s*\(([^)]*)\)\s*;")


def declared(headers: list[str]) -> set[tuple[str, str, str]]:
    """(library, function, stack bytes) of each function the headers
    declare; every argument takes 4 bytes on a 32-bit stack."""
    found = set()
    for header in headers:
        with open(header, encoding="utf-8") as text:
            source = re.sub(r"/\*.*?\*/", " ", text.read(), flags=re.S)
        for macro, function, arguments in DECLARATION.findall(source):
            arguments = arguments.strip()
            count = 0 if arguments in ("", "void") else arguments.count(",") + 1
            found.add((EXPORT_MACROS[macro], function, str(4 * count)))
    return found


def check(headers: list[str]) -> int:
    table = {(row["library"], row["function"], row["stack_bytes"]) for row in tables.read("exports")
             if row["library"] in LIBRARIES}
    headers_have = declared(headers)
    for library, function, stack_bytes in sorted(headers_have - table):
        print(f"declared but not in tables/exports.tsv: {library} {function}@{stack_bytes}", file=sys.stderr)
    for library, function, stack_bytes in sorted(table - headers_have):
        print(f"in tables/exports.tsv but not declared so: {library} {function}@{stack_bytes}", file=sys.stderr)
    if headers_have != table:
        return 1
    print(f"the headers declare the {len(table)} functions of tables/exports.tsv")
    return 0


def main(arguments: list[str]) -> int:
    if arguments[:1] == ["--check"] and len(arguments) > 1:
        return check(arguments[1:])
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    generate(*arguments)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
