"""The hosts' answers to the rows of agreement.tsv, in one form so that they
can be compared: for each row a dict with "ok" and, when encoded, the font
text (hex bytes) and the human-readable text, for a picture the SHA-256 of
the SVG and its warnings; or else the message.

    hosts.py tool TOOL            the tool's answers, as JSON lines
    hosts.py python               the Python package's (vexlo on sys.path)
    hosts.py c OUTPUT             answers.c's, from what it printed
    hosts.py compare HOST=FILE... compares the hosts' answer files (HOST: tool,
                                  python, npm, dll-x64, ...): a line for each
                                  row on which they differ, status 1 if any

Each host names the picture options in its own convention (the tool
--module-width, npm moduleWidth); messages are compared with them named
as in C.
"""
import csv
import hashlib
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import warnings

HERE = os.path.dirname(os.path.abspath(__file__))
BYTE = re.compile(r"\\x([0-9A-Fa-f]{2})")
sys.path.insert(0, os.path.join(HERE, "..", "..", "tables"))
import tables  # noqa: E402

OPTIONS = {row["c"]: row for row in tables.read("picture-options")}


def rows():
    """The rows of agreement.tsv, each a dict by column name."""
    result, columns = [], None
    with open(os.path.join(HERE, "agreement.tsv"), encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if columns is None:
                columns = fields
            else:
                result.append(dict(zip(columns, fields + [""] * (len(columns) - len(fields)))))
    return result


def data_of(row):
    """The row's data: a str, or bytes where it holds \\xNN."""
    text = row["data"]
    if BYTE.search(text):
        return BYTE.sub(lambda m: chr(int(m.group(1), 16)), text).encode("latin-1")
    return text


def symbology_of(row):
    """The row's symbology as Python and npm take it: a code as a number."""
    spelling = row["symbology"]
    return int(spelling) if re.fullmatch(r"-?\d+", spelling) else spelling


def options_of(row):
    """The row's picture options: (its row of picture-options.tsv, value as text)."""
    result = []
    for setting in row["options"].split():
        name, _, value = setting.partition("=")
        result.append((OPTIONS[name], value))
    return result


def typed(option, value):
    """A value as Python and npm take it."""
    if option["type"] == "int":
        return int(value)
    if option["type"] == "mm":
        return float(value)
    if option["type"] == "bool":
        return value == "true"
    return value


def in_c_names(text, convention):
    """A message with each option named as in C, where the host names it in
    its own convention ("tool": --module-width, "javascript": moduleWidth)."""
    for option in OPTIONS.values():
        name = option[convention]
        pattern = rf"--{re.escape(name)}\b" if convention == "tool" else rf"(?<![\w-]){re.escape(name)}\b"
        text = re.sub(pattern, option["c"], text)
    return text


def drawn(svg, notes):
    return {"ok": True, "svg": hashlib.sha256(svg.encode("utf-8")).hexdigest()[:16], "warnings": notes}


def encoded(font_bytes, human_readable):
    return {"ok": True, "font_text": font_bytes.hex(" ").upper(), "human_readable": human_readable}


def refused(message):
    return {"ok": False, "message": message}


def tool_answer(tool, row):
    with tempfile.TemporaryDirectory() as folder:
        return tool_answer_in(tool, row, os.path.join(folder, "picture.svg"))


def tool_answer_in(tool, row, picture):
    data = data_of(row)
    argument = data if isinstance(data, bytes) else data.encode("utf-8")
    # The tool checks GS1 data as it encodes; the other hosts' encode does not.
    command = [tool, "--symbology", row["symbology"], "--format", "csv", "--no-check"]
    if row["tilde"] == "1":
        command.append("--tilde")
    if row["kind"] == "svg":
        command += ["--svg", picture]
        for option, value in options_of(row):
            if option["type"] == "bool":
                command.append(f"--{'' if value == 'true' else 'no-'}{option['tool']}")
            else:
                command += [f"--{option['tool']}", value]
    result = subprocess.run(command + ["--", argument], capture_output=True)
    notes = [line.removeprefix("vexlo: ") for line in result.stderr.decode("utf-8", "backslashreplace").splitlines()]
    if result.returncode != 0:
        # A refusal is the last line (GS1 problems may come before it); bad
        # usage the first (a pointer to --help after it).
        return refused((notes or [""])[0 if result.returncode == 2 else -1])
    if row["kind"] == "svg":
        with open(picture, encoding="utf-8") as f:
            return drawn(f.read(), notes)
    header, values = list(csv.reader(io.StringIO(result.stdout.decode("utf-8"), newline="")))[:2]
    answer = dict(zip(header, values))
    # The CSV holds the font text as the characters U+0021-U+00CC its bytes are.
    return encoded(answer["font_text"].encode("latin-1"), answer["human_readable"])


def python_answer(row):
    import vexlo
    arguments = {"symbology": symbology_of(row), "tilde": row["tilde"] == "1"}
    try:
        if row["kind"] == "svg":
            arguments.update((option["c"], typed(option, value)) for option, value in options_of(row))
            with warnings.catch_warnings(record=True) as caught:
                warnings.simplefilter("always")
                picture = vexlo.svg(data_of(row), **arguments)
            return drawn(picture, [str(warning.message) for warning in caught])
        font_text, human_readable = vexlo.encode(data_of(row), **arguments)
    except vexlo.VexloError as error:
        return refused(str(error))
    return encoded(font_text.encode("latin-1"), human_readable)


def c_answers(path):
    """The answers of answers.c (a C host, or the DLLs under Wine) read from
    its output."""
    result = []
    with open(path, encoding="utf-8", errors="backslashreplace") as f:
        for line in f:
            what, *fields = line.rstrip("\r\n").split("\t")
            if what == "encoded":
                result.append(encoded(bytes.fromhex(fields[0]), bytes.fromhex(fields[1]).decode("latin-1")))
            elif what == "drawn":
                with open(fields[0], encoding="utf-8") as svg:
                    result.append(drawn(svg.read(), fields[1:]))
            else:
                result.append(refused(fields[0]))
    return result


def convention(host):
    return {"tool": "tool", "npm": "javascript"}.get(host, "c")


def comparable(answer, host):
    """The answer with the picture options named as in C."""
    answer = dict(answer)
    if "message" in answer:
        answer["message"] = in_c_names(answer["message"], convention(host))
    if "warnings" in answer:
        answer["warnings"] = [in_c_names(note, convention(host)) for note in answer["warnings"]]
    return answer


def differences(named_answers):
    """A line for each row on which the hosts' answers differ."""
    lines = []
    for number, row in enumerate(rows()):
        answers = {host: comparable(answers[number], host) for host, answers in named_answers.items()}
        if len({json.dumps(answer, sort_keys=True) for answer in answers.values()}) > 1:
            lines.append(f"{row['kind']} -s {row['symbology']!r} {row['data']!r}"
                         f"{' tilde' if row['tilde'] == '1' else ''} {row['options']} ({row['why']}):")
            lines.extend(f"    {host}: {json.dumps(answer, ensure_ascii=False)}" for host, answer in answers.items())
    return lines


def read_answers(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def main():
    what = sys.argv[1]
    if what == "compare":
        files = dict(argument.split("=", 1) for argument in sys.argv[2:])
        answers = {host: read_answers(path) for host, path in files.items()}
        for host, host_answers in answers.items():
            if len(host_answers) != len(rows()):
                print(f"{host}: {len(host_answers)} answers to {len(rows())} rows")
                return 1
        lines = differences(answers)
        print("\n".join(lines) if lines else f"{len(rows())} rows, the same answers from {', '.join(files)}")
        return 1 if lines else 0
    if what == "c":
        answers = c_answers(sys.argv[2])
    else:
        answers = [tool_answer(sys.argv[2], row) if what == "tool" else python_answer(row) for row in rows()]
    for answer in answers:
        print(json.dumps(answer, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
