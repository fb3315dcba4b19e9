"""Makes the messages of tables/messages.tsv into code, and checks the VBA
module's copies of them:

    --cxx FILE          a C++ function for each message, in
                        vexlo::internal::messages, taking its fields as
                        strings in the order the template names them
    --check-vba MODULE STAMP   the module's constants Message<Id> are the
                        table's rows marked "vba", word for word; STAMP is
                        written when they are

{names} and {codes} are filled in here, from tables/symbologies.tsv."""
from __future__ import annotations

import re
import sys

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


def built_in_fields() -> dict[str, str]:
    symbologies = tables.read("symbologies")
    return {"names": spoken_list([row["name"] for row in symbologies]),
            "codes": code_ranges([int(row["code"]) for row in symbologies])}


def templates() -> list[tuple[str, str, str]]:
    """(id, vba, template with the built-in fields filled in) of each row."""
    fields = built_in_fields()
    return [(row["id"], row["vba"], FIELD.sub(lambda m: fields.get(m.group(1), m.group(0)), row["template"]))
            for row in tables.read("messages")]


def camel_case(identifier: str) -> str:
    return "".join(part.capitalize() for part in identifier.split("_"))


def c_string(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cxx() -> str:
    lines = ["// Made from tables/messages.tsv by tables/generate_messages.py.",
             "namespace vexlo::internal::messages {", ""]
    for identifier, _, template in templates():
        parameters = list(dict.fromkeys(FIELD.findall(template)))
        pieces = [c_string(piece) if i % 2 == 0 else piece for i, piece in enumerate(FIELD.split(template))
                  if piece != ""]
        if not pieces or not pieces[0].startswith('"'):
            pieces.insert(0, '""')
        expression = "std::string(" + pieces[0] + ")" + "".join(" + " + piece for piece in pieces[1:])
        signature = ", ".join(f"const std::string& {name}" for name in parameters)
        lines.append(f"inline std::string {camel_case(identifier)}({signature}) {{ return {expression}; }}")
    return "\n".join(lines + ["", "}  // namespace vexlo::internal::messages"]) + "\n"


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
    if len(arguments) == 2 and arguments[0] == "--cxx":
        tables.write_if_changed(arguments[1], cxx())
        return 0
    if len(arguments) == 3 and arguments[0] == "--check-vba":
        return check_vba(arguments[1], arguments[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
