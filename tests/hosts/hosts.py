"""The hosts' answers to the rows of agreement.tsv, in one form so that they
can be compared. An answer is a dict: "ok", then
    encoded:  "font_text" (hex bytes), "human_readable", "problems" (what
              the GS1 check found, as the lines the tool prints)
    drawn:    "picture" (the start of its SHA-256), "warnings" (the
              renderer's), "problems"
    checked:  "problems", and where the host gives them as data "fields"
              (position, length, AI, severity, kind, message of each)
    refused:  "message", and where the host gives them "at" (the position
              and character of the refusal, None where there is none) and
              "byte" (the byte there). A host given the data as a string
              holds it in its own bytes (Latin-1 where they do), so its byte
              is "byte_of_string", compared with the other such hosts'.
              Where the host tells them, the "problems" of the GS1 check,
              and from them the "errors"; a host that tells a refusal by
              the problems alone (the tool) gives no "message".

    hosts.py tool TOOL            the tool's answers, as JSON lines
    hosts.py python               the Python package's (vexlo on sys.path)
    hosts.py c OUTPUT             answers.c's, from what it printed
    hosts.py npm OUTPUT           answers.mjs's, from what it printed
    hosts.py compare HOST=FILE... compares the hosts' answer files (HOST: tool,
                                  python, npm, dll-x64, ...): for each row on
                                  which they differ, which hosts give what,
                                  and status 1 if any

Hosts are compared on what each gives: the tool's answers have no "at" or
"fields", as the tool prints neither, and only some hosts tell the GS1
check's problems with a refusal. A host that gives warnings and problems in
one stream (the tool's standard error, Python's VexloWarning) has them told
apart by the form of a problem's line. A PNG is compared by its chunks with
the image data inflated: the WebAssembly module deflates with its own code.
Each host names the picture options in its own convention (the tool
--module-width, npm moduleWidth); messages are compared with them named as
in C.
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
FLAGS = {"tilde", "compact", "strict", "nocheck"}
# A problem of the GS1 check as the tool prints it (VexloSymbolTools.h).
PROBLEM = re.compile(r"position \d+(, \(\d+\))?: (error|warning): .* \[\w+\]")
KINDS = {"encode", "svg", "png", "check"}
sys.path.insert(0, os.path.join(HERE, "..", "..", "tables"))
import tables  # noqa: E402

OPTIONS = {row["c"]: row for row in tables.read("picture-options")}
# The GS1 check's options as each host's convention names them, and the
# flags of agreement.tsv they are compared as.
CHECK_OPTIONS = {"tool": [("--no-check", "nocheck"), ("--strict", "strict"), ("--check", "check")],
                 "c": [("strict=True", "strict"), ("check=False", "nocheck")],
                 "javascript": [("check: false", "nocheck")]}


def rows():
    """The rows of agreement.tsv, each a dict by column name, with its
    "flags" as a set; ValueError for a kind, flag or option that is none."""
    result = tables.read_file(os.path.join(HERE, "agreement.tsv"), "tests/hosts/agreement.tsv")
    for number, row in enumerate(result, 1):
        row["flags"] = set(row["flags"].split())
        unknown = [word for word in row["flags"] - FLAGS] + [row["kind"]] * (row["kind"] not in KINDS)
        unknown += [name for name, _ in settings(row) if name not in OPTIONS]
        if unknown:
            raise ValueError(f"tests/hosts/agreement.tsv, row {number}: no such kind, flag or option: "
                             f"{', '.join(unknown)}")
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
    its own convention ("tool": --module-width, "javascript": moduleWidth),
    and the GS1 check's options by their flags (--no-check: nocheck)."""
    for option in OPTIONS.values():
        name = option[convention]
        pattern = rf"--(no-)?{re.escape(name)}\b" if convention == "tool" else rf"(?<![\w-]){re.escape(name)}\b"
        text = re.sub(pattern, option["c"], text)
    for name, flag in CHECK_OPTIONS[convention]:
        text = text.replace(name, flag)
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


def drawn(picture, notes, problems):
    if picture.startswith(b"\x89PNG"):
        picture = png_content(picture)
    return {"ok": True, "picture": hashlib.sha256(picture).hexdigest()[:16], "warnings": notes,
            "problems": problems}


def encoded(font_bytes, human_readable, problems):
    return {"ok": True, "font_text": font_bytes.hex(" ").upper(), "human_readable": human_readable,
            "problems": problems}


def told_apart(notes):
    """Notes of one stream as (the GS1 check's problems, the others)."""
    return [note for note in notes if PROBLEM.fullmatch(note)], [note for note in notes if not PROBLEM.fullmatch(note)]


def checked(lines, fields=None):
    answer = {"ok": True, "problems": lines}
    if fields is not None:
        answer["fields"] = fields
    return answer


def refused(message, at=None, byte_key="byte", problems=None):
    """A refusal; `at` the position, byte and character, and `problems` the
    GS1 check's, where the host gives them; no message (None) where the
    host tells the refusal by its problems."""
    answer = {"ok": False}
    if message is not None:
        answer["message"] = message
    if at is not None:
        position, byte, character = at
        answer.update({"at": [position, character], byte_key: byte})
    if problems is not None:
        answer["problems"] = problems
    return answer


def tool_answer(tool, row):
    with tempfile.TemporaryDirectory() as folder:
        return tool_answer_in(tool, row, os.path.join(folder, f"picture.{row['kind']}"))


def tool_command(tool, row, picture):
    """The command line of the row, as a user of the tool types it."""
    command = [tool, "--symbology", row["symbology"]]
    command += [option for flag, option in (("tilde", "--tilde"), ("compact", "--compact"), ("strict", "--strict"),
                                            ("nocheck", "--no-check")) if flag in row["flags"]]
    if row["kind"] == "check":
        return command + ["--check"]
    command += ["--format", "csv"]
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
    if result.returncode == 2:
        return refused((notes or [""])[0])  # bad usage, a pointer to --help after it
    problems, others = told_apart(notes)
    if result.returncode != 0:
        # The refusal is the last line, after the problems; a refusal by the
        # GS1 check (--strict, an identifier's check digit) is its problems.
        return refused(others[-1] if others else None, problems=problems)
    if row["kind"] in ("svg", "png"):
        with open(picture, "rb") as f:
            return drawn(f.read(), others, problems)
    header, values = list(csv.reader(io.StringIO(output, newline="")))[:2]
    answer = dict(zip(header, values))
    # The CSV holds the font text as the characters U+0021-U+00CC its bytes are.
    return encoded(answer["font_text"].encode("latin-1"), answer["human_readable"], others + problems)


def python_refused(error, row):
    """A VexloError as an answer. A refusal by the GS1 check's errors says
    them in its message, after the library's, as "MESSAGE: LINE; LINE"."""
    message, errors = str(error), None
    told = re.fullmatch(r"(.*?): (position \d+.*)", message)
    if told and all(PROBLEM.fullmatch(line) for line in re.split(r"; (?=position \d+)", told.group(2))):
        message, errors = told.group(1), re.split(r"; (?=position \d+)", told.group(2))
    answer = refused(message, [error.position, error.byte, error.character],
                     "byte_of_string" if isinstance(data_of(row), str) else "byte")
    if errors is not None:
        answer["errors"] = errors
    return answer


def python_answer(row):
    import vexlo
    arguments = {"symbology": symbology_of(row), "tilde": "tilde" in row["flags"], "compact": "compact" in row["flags"]}
    if row["kind"] != "check":
        arguments.update(strict="strict" in row["flags"], check="nocheck" not in row["flags"])
    try:
        if row["kind"] == "check":
            problems = vexlo.check_gs1(data_of(row), **arguments)
            return checked([problem.line for problem in problems],
                           [[problem.position, problem.length, problem.ai, problem.severity, problem.kind,
                             problem.message] for problem in problems])
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            if row["kind"] in ("svg", "png"):
                arguments.update((name, typed(OPTIONS[name], value)) for name, value in settings(row))
                picture = getattr(vexlo, row["kind"])(data_of(row), **arguments)
            else:
                font_text, human_readable = vexlo.encode(data_of(row), **arguments)
    except vexlo.VexloError as error:
        return python_refused(error, row)
    problems, others = told_apart([str(warning.message) for warning in caught])
    if row["kind"] in ("svg", "png"):
        return drawn(picture.encode("utf-8") if isinstance(picture, str) else picture, others, problems)
    return encoded(font_text.encode("latin-1"), human_readable, others + problems)


def c_answers(path):
    """The answers of answers.c (a C host, or the DLLs under Wine) read from
    what it printed: a line a row, each followed by the GS1 check's problems
    where it ran ("problems COUNT", then a line for each)."""
    result = []
    with open(path, encoding="utf-8", errors="backslashreplace") as f:
        lines = [line.split("\t") for line in f.read().splitlines()]
    at = 0
    while at < len(lines):
        (what, *fields), at = lines[at], at + 1
        problems = None
        if at < len(lines) and lines[at][0] == "problems":
            count = int(lines[at][1])
            problems, at = [line[1:] for line in lines[at + 1:at + 1 + count]], at + 1 + count
        lines_of = [problem[6] for problem in problems or []]
        if what == "encoded":
            result.append(encoded(bytes.fromhex(fields[0]), bytes.fromhex(fields[1]).decode("latin-1"), lines_of))
        elif what == "drawn":
            with open(fields[0], "rb") as picture:
                result.append(drawn(picture.read(), fields[1:], lines_of))
        elif what == "checked":
            result.append(checked(lines_of, [[int(problem[0]), int(problem[1]), *problem[2:6]]
                                             for problem in problems]))
        elif what == "refused":
            position, byte, character = (int(field) for field in fields[:3])
            # No message ("") where the C interface has none: the rule is the hosts'.
            result.append(refused(fields[3] or None, [position or None, byte if position else None,
                                              character if character >= 0 else None],
                                  problems=None if problems is None else lines_of))
        else:
            raise ValueError(f"{path}: not an answer: {what!r}")
    return result


def convention(host):
    return {"tool": "tool", "npm": "javascript"}.get(host, "c")


def comparable(answer, host):
    """The answer with the picture options named as in C, and for a refusal
    with problems their errors, which hosts that tell only the errors give."""
    answer = dict(answer)
    if "message" in answer:
        answer["message"] = in_c_names(answer["message"], convention(host))
    if "warnings" in answer:
        answer["warnings"] = [in_c_names(note, convention(host)) for note in answer["warnings"]]
    if not answer["ok"] and "problems" in answer:
        answer["errors"] = [line for line in answer["problems"] if PROBLEM.fullmatch(line).group(2) == "error"]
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
        answers = [dict(answer, picture=drawn(base64.b64decode(answer["picture"]), [], [])["picture"])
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
