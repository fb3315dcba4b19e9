"""The hosts' answers to the rows of agreement.tsv, in one form so that they
can be compared. An answer is a dict: "ok", then
    encoded:  "font_text" (hex bytes), "human_readable"
    drawn:    "picture" (the start of its SHA-256), "warnings"
    checked:  "problems" (the lines the tool prints), and where the host
              gives them as data "fields" (position, length, AI, severity,
              kind, message of each)
    refused:  "message", and where the host gives them "at" (the position
              and character of the refusal, None where there is none) and
              "byte" (the byte there). A host given the data as a string
              holds it in its own bytes (Latin-1 where they do), so its byte
              is "byte_of_string", compared with the other such hosts'.

    hosts.py tool TOOL            the tool's answers, as JSON lines
    hosts.py python               the Python package's (vexlo on sys.path)
    hosts.py c OUTPUT             answers.c's, from what it printed
    hosts.py npm OUTPUT           answers.mjs's, from what it printed
    hosts.py compare HOST=FILE... compares the hosts' answer files (HOST: tool,
                                  python, npm, dll-x64, ...): for each row on
                                  which they differ, which hosts give what,
                                  and status 1 if any

Hosts are compared on what each gives: the tool's answers have no "at" or
"fields", as the tool prints neither. A PNG is compared by its chunks with
the image data inflated: the WebAssembly module deflates with its own code. Each host names the picture options
in its own convention (the tool --module-width, npm moduleWidth); messages
are compared with them named as in C.
"""
import base64
import csv
import hashlib
import io
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import warnings
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BYTE = re.compile(r"\\x([0-9A-Fa-f]{2})")
FLAGS = {"tilde"}
KINDS = {"encode", "svg", "png", "check"}
sys.path.insert(0, os.path.join(HERE, "..", "..", "tables"))
import tables  # noqa: E402

OPTIONS = {row["c"]: row for row in tables.read("picture-options")}


def rows():
    """The rows of agreement.tsv, each a dict by column name, with its
    "flags" as a set; ValueError for a kind, flag or option that is none."""
    result, columns = [], None
    with open(os.path.join(HERE, "agreement.tsv"), encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if columns is None:
                columns = fields
                continue
            if len(fields) != len(columns):
                raise ValueError(f"agreement.tsv:{number}: {len(fields)} fields, not {len(columns)}")
            row = dict(zip(columns, fields))
            row["flags"] = set(row["flags"].split())
            unknown = [word for word in row["flags"] - FLAGS] + [row["kind"]] * (row["kind"] not in KINDS)
            unknown += [name for name, _ in settings(row) if name not in OPTIONS]
            if unknown:
                raise ValueError(f"agreement.tsv:{number}: no such kind, flag or option: {', '.join(unknown)}")
            result.append(row)
    return result


def settings(row):
    """The row's picture options as (name in C, value as text)."""
    return [tuple(setting.partition("=")[::2]) for setting in row["options"].split()]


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
        pattern = rf"--(no-)?{re.escape(name)}\b" if convention == "tool" else rf"(?<![\w-]){re.escape(name)}\b"
        text = re.sub(pattern, option["c"], text)
    return text


def png_content(picture):
    """A PNG's chunks (kind and data) with its image data, all IDAT chunks'
    data, inflated in place of the first."""
    chunks, at = [], 8
    while at < len(picture):
        (size,) = struct.unpack(">I", picture[at:at + 4])
        chunks.append((picture[at + 4:at + 8], picture[at + 8:at + 8 + size]))
        at += 12 + size
    image = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    first = next(i for i, (kind, _) in enumerate(chunks) if kind == b"IDAT")
    kept = [chunk for chunk in chunks if chunk[0] != b"IDAT"]
    kept.insert(first, (b"IDAT", image))
    return picture[:8] + b"".join(struct.pack(">I", len(body)) + kind + body for kind, body in kept)


def drawn(picture, notes):
    if picture.startswith(b"\x89PNG"):
        picture = png_content(picture)
    return {"ok": True, "picture": hashlib.sha256(picture).hexdigest()[:16], "warnings": notes}


def encoded(font_bytes, human_readable):
    return {"ok": True, "font_text": font_bytes.hex(" ").upper(), "human_readable": human_readable}


def checked(lines, fields=None):
    answer = {"ok": True, "problems": lines}
    if fields is not None:
        answer["fields"] = fields
    return answer


def refused(message, at=None, byte_key="byte"):
    """A refusal; `at` the position, byte and character where the host
    gives them."""
    answer = {"ok": False, "message": message}
    if at is not None:
        position, byte, character = at
        answer.update({"at": [position, character], byte_key: byte})
    return answer


def tool_answer(tool, row):
    with tempfile.TemporaryDirectory() as folder:
        return tool_answer_in(tool, row, os.path.join(folder, f"picture.{row['kind']}"))


def tool_command(tool, row, picture):
    """The command line of the row, as a user of the tool types it."""
    command = [tool, "--symbology", row["symbology"]]
    if "tilde" in row["flags"]:
        command.append("--tilde")
    if row["kind"] == "check":
        return command + ["--check"]
    # The tool checks GS1 data as it encodes; the other hosts' encode does not.
    command += ["--format", "csv", "--no-check"]
    if row["kind"] in ("svg", "png"):
        command += [f"--{row['kind']}", picture]
        for name, value in settings(row):
            option = OPTIONS[name]
            if option["type"] == "bool":
                command.append(f"--{'' if value == 'true' else 'no-'}{option['tool']}")
            else:
                command += [f"--{option['tool']}", value]
    return command


def tool_answer_in(tool, row, picture):
    data = data_of(row)
    argument = data if isinstance(data, bytes) else data.encode("utf-8")
    result = subprocess.run(tool_command(tool, row, picture) + ["--", argument], capture_output=True)
    notes = [line.removeprefix("vexlo: ") for line in result.stderr.decode("utf-8", "backslashreplace").splitlines()]
    output = result.stdout.decode("utf-8", "backslashreplace")
    if row["kind"] == "check" and result.returncode in (0, 1) and not notes:
        # Exit status 1 with the problems on standard output.
        return checked(output.splitlines())
    if result.returncode != 0:
        # A refusal is the last line (GS1 problems may come before it); bad
        # usage the first (a pointer to --help after it).
        return refused((notes or [""])[0 if result.returncode == 2 else -1])
    if row["kind"] in ("svg", "png"):
        with open(picture, "rb") as f:
            return drawn(f.read(), notes)
    header, values = list(csv.reader(io.StringIO(output, newline="")))[:2]
    answer = dict(zip(header, values))
    # The CSV holds the font text as the characters U+0021-U+00CC its bytes are.
    return encoded(answer["font_text"].encode("latin-1"), answer["human_readable"])


def python_answer(row):
    import vexlo
    arguments = {"symbology": symbology_of(row), "tilde": "tilde" in row["flags"]}
    try:
        if row["kind"] == "check":
            problems = vexlo.check_gs1(data_of(row), **arguments)
            return checked([problem.line for problem in problems],
                           [[problem.position, problem.length, problem.ai, problem.severity, problem.kind,
                             problem.message] for problem in problems])
        if row["kind"] in ("svg", "png"):
            arguments.update((name, typed(OPTIONS[name], value)) for name, value in settings(row))
            with warnings.catch_warnings(record=True) as caught:
                warnings.simplefilter("always")
                picture = getattr(vexlo, row["kind"])(data_of(row), **arguments)
            return drawn(picture.encode("utf-8") if isinstance(picture, str) else picture,
                         [str(warning.message) for warning in caught])
        font_text, human_readable = vexlo.encode(data_of(row), **arguments)
    except vexlo.VexloError as error:
        return refused(str(error), [error.position, error.byte, error.character],
                       "byte_of_string" if isinstance(data_of(row), str) else "byte")
    return encoded(font_text.encode("latin-1"), human_readable)


def c_answers(path):
    """The answers of answers.c (a C host, or the DLLs under Wine) read from
    what it printed, a line a row (a "checked" line followed by a line for
    each problem)."""
    result = []
    with open(path, encoding="utf-8", errors="backslashreplace") as f:
        lines = iter(f.read().splitlines())
    for line in lines:
        what, *fields = line.split("\t")
        if what == "encoded":
            result.append(encoded(bytes.fromhex(fields[0]), bytes.fromhex(fields[1]).decode("latin-1")))
        elif what == "drawn":
            with open(fields[0], "rb") as picture:
                result.append(drawn(picture.read(), fields[1:]))
        elif what == "checked":
            problems = [next(lines).split("\t")[1:] for _ in range(int(fields[0]))]
            result.append(checked([problem[6] for problem in problems],
                                  [[int(problem[0]), int(problem[1]), *problem[2:6]] for problem in problems]))
        elif what == "refused":
            position, byte, character = (int(field) for field in fields[:3])
            result.append(refused(fields[3], [position or None, byte if position else None,
                                              character if character >= 0 else None]))
        else:
            raise ValueError(f"{path}: not an answer: {line!r}")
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


def describe(row):
    flags = "".join(f" {flag}" for flag in sorted(row["flags"]))
    options = f" {row['options']}" if row["options"] else ""
    return f"{row['kind']} -s {row['symbology']!r} {row['data']!r}{flags}{options} ({row['why']})"


def differences(named_answers):
    """For each row on which the hosts' answers differ: the row, then for each
    field they differ in, which hosts give which value. A field only some
    hosts give ("at", "fields") is compared among those."""
    lines = []
    table = rows()
    for number, row in enumerate(table):
        answers = {host: comparable(answers[number], host) for host, answers in named_answers.items()}
        keys = sorted({key for answer in answers.values() for key in answer}, key=lambda key: key != "ok")
        report = []
        for key in keys:
            values = {}
            for host, answer in answers.items():
                if key in answer:
                    values.setdefault(json.dumps(answer[key], ensure_ascii=False), []).append(host)
            if len(values) > 1:
                report.append(f"    {key}:")
                report.extend(f"        {', '.join(hosts)}: {value}" for value, hosts in values.items())
        if report:
            lines.append(f"row {number + 1}, {describe(row)}:")
            lines.extend(report)
    return lines


def read_answers(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def compare(files):
    """Prints how the hosts' answer files differ; 0 when they do not."""
    answers = {host: read_answers(path) for host, path in files.items()}
    count = len(rows())
    wrong = [f"{host}: {len(host_answers)} answers to {count} rows" for host, host_answers in answers.items()
             if len(host_answers) != count]
    if wrong:
        print("\n".join(wrong))
        return 1
    lines = differences(answers)
    if lines:
        print(f"the hosts {', '.join(files)} answer otherwise on some of the {count} rows of "
              f"tests/hosts/agreement.tsv:")
        print("\n".join(lines))
        return 1
    print(f"{count} rows of tests/hosts/agreement.tsv, the same answers from {', '.join(files)}")
    return 0


def main():
    what = sys.argv[1]
    if what == "compare":
        return compare(dict(argument.split("=", 1) for argument in sys.argv[2:]))
    if what == "c":
        answers = c_answers(sys.argv[2])
    elif what == "npm":
        answers = [dict(answer, **drawn(base64.b64decode(answer["picture"]), answer["warnings"]))
                   if "picture" in answer else answer for answer in read_answers(sys.argv[2])]
    elif what == "tool":
        answers = [tool_answer(sys.argv[2], row) for row in rows()]
    else:
        answers = [python_answer(row) for row in rows()]
    for answer in answers:
        print(json.dumps(answer, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
