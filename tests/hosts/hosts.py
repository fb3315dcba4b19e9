"""The hosts' answers to the rows of agreement.tsv, in one form so that they
can be compared: for each row a dict with "ok" and, when encoded, the font
text (hex bytes) and the human-readable text, for a picture the SHA-256 of
the SVG and its warnings; or else the message.

    hosts.py tool TOOL            the tool's answers, as JSON lines
    hosts.py python               the Python package's (vexlo on sys.path)
    hosts.py compare A B...       compares answer files: a line for each row
                                  on which they differ, status 1 if any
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


def differences(named_answers):
    """A line for each row on which the hosts' answers differ."""
    lines = []
    names = list(named_answers)
    for number, row in enumerate(rows()):
        answers = {name: named_answers[name][number] for name in names}
        if len({json.dumps(answer, sort_keys=True) for answer in answers.values()}) > 1:
            lines.append(f"{row['kind']} -s {row['symbology']!r} {row['data']!r}"
                         f"{' tilde' if row['tilde'] == '1' else ''} ({row.get('why', '')}):")
            lines.extend(f"    {name}: {json.dumps(answer, ensure_ascii=False)}" for name, answer in answers.items())
    return lines


def read_answers(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def main():
    what = sys.argv[1]
    if what == "compare":
        lines = differences({os.path.basename(path): read_answers(path) for path in sys.argv[2:]})
        print("\n".join(lines) if lines else f"{len(rows())} rows, the same answers from " + ", ".join(
            os.path.basename(path) for path in sys.argv[2:]))
        return 1 if lines else 0
    for row in rows():
        answer = tool_answer(sys.argv[2], row) if what == "tool" else python_answer(row)
        print(json.dumps(answer, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
