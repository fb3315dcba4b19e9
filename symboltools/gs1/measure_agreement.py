"""Measures how the GS1 check agrees with the rules it implements, for the
figures quoted in reviews; it asserts nothing and is not part of the tests.

Every valid bracketed string of cases.tsv is mutated in ways whose verdict is
known from the dictionary alone: a wrong check digit, month 13, a value one
character short or too long, a character outside the component's set, an
unknown AI, an AI repeated with another value (each expected to be an error
of a known kind), and changes that keep the string valid (a repeat with the
same value, another character of the same set in a value without content
rules). The symbol's 48 characters, the check's own limit, are left out of
the judgement. It prints, per mutation, how often the check gives the expected
verdict and kind, and how often zint (when given) gives the expected verdict
on the strings whose AIs it knows.

    measure_agreement.py LIBVEXLOSYMBOLTOOLS [ZINT]
"""
import ctypes
import os
import re
import subprocess
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "tests"))
from cases import read_cases  # noqa: E402
from make_tables import read_dictionary  # noqa: E402

ENTRIES = {e["ai"]: e for e in read_dictionary(os.path.join(HERE, "data", "gs1-syntax-dictionary.txt"))}
ELEMENT = re.compile(rb"\((\d+)\)([^(]*)")
DATES = {"yymmd0", "yymmdd", "yyyymmdd", "yymmddhh"}


def report(library, data):
    needed = ctypes.c_uint32()
    library.VexloCheckGs1(105, data, 0, None, 0, ctypes.byref(needed))
    buffer = ctypes.create_string_buffer(needed.value)
    library.VexloCheckGs1(105, data, 0, buffer, needed.value, ctypes.byref(needed))
    return [line.split("\t") for line in buffer.value.decode("latin-1").splitlines()]


def join(elements):
    return b"".join(b"(" + ai + b")" + value for ai, value in elements)


def component_spans(entry, value):
    """(component, start, end) of each component the value reaches."""
    spans, start = [], 0
    for component in entry["components"]:
        if start >= len(value):
            break
        end = min(start + component["max"], len(value))
        spans.append((component, start, end))
        start = end
    return spans


def replaced(elements, index, value):
    return elements[:index] + [(elements[index][0], value)] + elements[index + 1:]


def mutations(elements):
    """(name, data, expected kind or None for valid) of each mutation."""
    for index, (ai, value) in enumerate(elements):
        entry = ENTRIES[ai.decode()]
        for component, start, end in component_spans(entry, value):
            part = value[start:end]
            if "csum" in component["linters"] and end - start == component["max"]:
                digit = str((int(part[-1:]) + 1) % 10).encode()
                yield "check digit", join(replaced(elements, index, value[:end - 1] + digit + value[end:])), "csum"
            date = DATES.intersection(component["linters"])
            if date and end - start == component["max"]:
                month = start + (4 if "yyyymmdd" in date else 2)
                yield "month 13", join(replaced(elements, index, value[:month] + b"13" + value[month + 2:])), \
                    date.pop()
            foreign = {"N": b"A", "X": b"#", "Y": b"a", "Z": b"#"}[component["type"]]
            yield "character outside the set", join(replaced(elements, index, value[:start] + foreign + value[start + 1:])), \
                {"N": "csetnumeric", "X": "cset82", "Y": "cset39", "Z": "cset64"}[component["type"]]
            alone = sum(other == ai for other, _ in elements) == 1
            if component["type"] == "X" and not component["linters"] and end - start > 1 and alone:
                other = b"B" if part[-1:] != b"B" else b"C"
                yield "another character of the set", join(replaced(elements, index, value[:end - 1] + other + value[end:])), None
        longest = sum(c["max"] for c in entry["components"])
        fixed = all(c["min"] == c["max"] and not c["optional"] for c in entry["components"])
        if fixed:
            yield "one character short", join(replaced(elements, index, value[:-1])), "length"
        yield "one character too long", join(replaced(elements, index, value + b"1" * (longest + 1 - len(value)))), "length"
        yield "unknown AI", join(elements[:index] + [(b"23", value)] + elements[index + 1:]), "unknownai"
        yield "the same element again", join(elements + [(ai, value)]), None
        if entry["components"][-1]["type"] == "X" and not entry["components"][-1]["linters"] and len(value) > 1:
            other = value[:-1] + (b"B" if value[-1:] != b"B" else b"C")
            yield "the AI again with another value", join(elements + [(ai, other)]), "repeat"


def zint_rejects(zint, data):
    result = subprocess.run([zint, "-b", "GS1_128", "--gs1parens", "--dump", "-d", data], capture_output=True)
    message = result.stderr.decode("latin-1") + (result.stdout.decode("latin-1") if result.returncode else "")
    return result.returncode != 0 or "Warning" in message, "Invalid AI" in message


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    library = ctypes.CDLL(sys.argv[1])
    zint = sys.argv[2] if len(sys.argv) == 3 else None
    check = defaultdict(lambda: [0, 0])
    versus_zint = defaultdict(lambda: [0, 0])
    for symbology, data, verdict, _ in read_cases():
        if symbology != "gs1-bracketed" or verdict != "ok":
            continue
        elements = ELEMENT.findall(data)
        for name, mutated, kind in mutations(elements):
            # The 48 characters of a symbol are the check's own rule, not the dictionary's.
            errors = {fields[4] for fields in report(library, mutated) if fields[2] == "error"} - {"symbollength"}
            agrees = not errors if kind is None else kind in errors
            check[name][0] += agrees
            check[name][1] += 1
            if zint:
                rejected, unknown = zint_rejects(zint, mutated)
                if not unknown or kind == "unknownai":
                    versus_zint[name][0] += rejected == (kind is not None)
                    versus_zint[name][1] += 1
    for title, table in (("the check", check), ("zint", versus_zint)):
        if not table:
            continue
        agreed, total = (sum(v[i] for v in table.values()) for i in (0, 1))
        print(f"{title}: {agreed} of {total} mutations as expected ({100.0 * agreed / total:.1f} %)")
        for name, (a, t) in sorted(table.items()):
            print(f"  {name}: {a} of {t}")


if __name__ == "__main__":
    main()
