"""Makes the messages of tables/messages.tsv into code, and checks the VBA
module's copies of them:

    --cxx FILE          a C++ function for each message, in
                        vexlo::internal::messages, taking its fields as
                        strings in the order the template names them
    --tool FILE         the same for the rows the tool carries, in
                        vexlo::tool::messages
    --python FILE       a Python function for each row Python carries
    --javascript FILE   a JavaScript module exporting a function for each
                        row the npm package carries, named in camelCase
    --check-vba MODULE STAMP   the module's constants Message<Id> are the
                        table's rows marked "vba", word for word; STAMP is
                        written when they are

{names}, {codes} and {gs1_names} are filled in here, from
tables/symbologies.tsv."""
from __future__ import annotations

import json
import re
import sys
from typing import Callable

import tables

FIELD = re.compile(r"\{(\w+)\}")


def spoken_list(items: list[str]) -> str:
    """'a, b or c'."""
    return items[0] if len(items) == 1 else ", ".join(items[:-1]) + " or " + items[-1]


def code_ranges(codes: list[int]) -> str:
    """'100-107 or 110-111': runs of consecutive codes."""
    runs: list[list[int]] = []
    for code in sorted(codes):
        if runs and code == runs[-1][-1] + 1:
            runs[-1].append(code)
        else:
            runs.append([code])
    return spoken_list([f"{run[0]}-{run[-1]}" if len(run) > 1 else str(run[0]) for run in runs])


HOSTS = ("tool", "python", "npm")


def built_in_fields() -> dict[str, str]:
    symbologies = tables.read("symbologies")
    return {"names": spoken_list([row["name"] for row in symbologies]),
            "codes": code_ranges([int(row["code"]) for row in symbologies]),
            "gs1_names": spoken_list([row["name"] for row in symbologies if row["gs1"] == "yes"])}


def filled_rows() -> list[dict[str, str]]:
    """The rows, each template with the built-in fields filled in; ValueError
    for a host that is none."""
    fields = built_in_fields()
    rows = tables.read("messages")
    for row in rows:
        unknown = [host for host in row["hosts"].split() if host != "-" and host not in HOSTS]
        if unknown:
            raise ValueError(f"tables/messages.tsv, {row['id']}: no such host: {', '.join(unknown)}")
        row["template"] = FIELD.sub(lambda m: fields.get(m.group(1), m.group(0)), row["template"])
    return rows


def templates() -> list[tuple[str, str, str]]:
    """(id, vba, template with the built-in fields filled in) of each row."""
    return [(row["id"], row["vba"], row["template"]) for row in filled_rows()]


def carried_by(host: str) -> list[tuple[str, str]]:
    """(id, template) of each row that `host` carries."""
    return [(row["id"], row["template"]) for row in filled_rows() if host in row["hosts"].split()]


def camel_case(identifier: str) -> str:
    return "".join(part.capitalize() for part in identifier.split("_"))


def lower_camel_case(identifier: str) -> str:
    name = camel_case(identifier)
    return name[0].lower() + name[1:]


def c_string(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def pieces(template: str, quote: Callable[[str], str]) -> tuple[list[str], list[str]]:
    """The template's fields in the order it names them, and its pieces: the
    text between them quoted by `quote`, each field by its name; the first
    piece is text, "" where the template begins with a field."""
    fields = list(dict.fromkeys(FIELD.findall(template)))
    split = FIELD.split(template)
    parts = [quote(split[0])] + [quote(piece) if i % 2 == 0 else piece
                                 for i, piece in enumerate(split) if i > 0 and piece != ""]
    return fields, parts


def cxx(messages: list[tuple[str, str]], namespace: str) -> str:
    lines = ["// Made from tables/messages.tsv by tables/generate_messages.py.", f"namespace {namespace} {{", ""]
    for identifier, template in messages:
        fields, parts = pieces(template, c_string)
        expression = "std::string(" + parts[0] + ")" + "".join(" + " + part for part in parts[1:])
        signature = ", ".join(f"const std::string& {name}" for name in fields)
        lines.append(f"inline std::string {camel_case(identifier)}({signature}) {{ return {expression}; }}")
    return "\n".join(lines + ["", f"}}  // namespace {namespace}"]) + "\n"


def python(messages: list[tuple[str, str]]) -> str:
    lines = ['"""The messages of the rules every host words alike, made from',
             'tables/messages.tsv by tables/generate_messages.py."""']
    for identifier, template in messages:
        fields, parts = pieces(template, repr)
        signature = ", ".join(f"{name}: str" for name in fields)
        lines += ["", "", f"def {identifier}({signature}) -> str:", f"    return {' + '.join(parts)}"]
    return "\n".join(lines) + "\n"


def javascript(messages: list[tuple[str, str]]) -> str:
    lines = ["// The messages of the rules every host words alike, made from",
             "// tables/messages.tsv by tables/generate_messages.py.", ""]
    for identifier, template in messages:
        fields, parts = pieces(template, json.dumps)
        # Text is quoted; the rest are fields, named in camelCase.
        parts = [part if part.startswith('"') else lower_camel_case(part) for part in parts]
        lines.append(f"export const {lower_camel_case(identifier)} = "
                     f"({', '.join(map(lower_camel_case, fields))}) => {' + '.join(parts)};")
    return "\n".join(lines) + "\n"


VBA_CONSTANT = re.compile(r'^Private Const Message(\w+) As String = "((?:[^"]|"")*)"\s*$', re.M)


def check_vba(module: str, stamp: str) -> int:
    with open(module, encoding="utf-8") as text:
        found = {name: value.replace('""', '"') for name, value in VBA_CONSTANT.findall(text.read())}
    expected = {camel_case(identifier): template for identifier, vba, template in templates() if vba == "yes"}
    problems = [f"Message{name} is not a message of tables/messages.tsv marked vba" for name in found
                if name not in expected]
    for name, template in expected.items():
        if name not in found:
            problems.append(f'Private Const Message{name} As String = "{template}" is missing')
        elif found[name] != template:
            problems.append(f'Message{name} must be "{template}", as tables/messages.tsv has it, '
                            f'not "{found[name]}"')
    for problem in problems:
        print(f"{module}: {problem}", file=sys.stderr)
    if problems:
        return 1
    tables.write_if_changed(stamp, f"{len(expected)} messages\n")
    return 0


def main(arguments: list[str]) -> int:
    makers = {"--cxx": lambda: cxx([(row[0], row[2]) for row in templates()], "vexlo::internal::messages"),
              "--tool": lambda: cxx(carried_by("tool"), "vexlo::tool::messages"),
              "--python": lambda: python(carried_by("python")),
              "--javascript": lambda: javascript(carried_by("npm"))}
    if len(arguments) == 2 and arguments[0] in makers:
        tables.write_if_changed(arguments[1], makers[arguments[0]]())
        return 0
    if len(arguments) == 3 and arguments[0] == "--check-vba":
        return check_vba(arguments[1], arguments[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
