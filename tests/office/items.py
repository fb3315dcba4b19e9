"""The items the VBA module is run over in LibreOffice Calc, and what the
library gives for each: the shared case tables (as vexlo-export-cases lists
them), the shared tables of refusals and symbology spellings, and random
items of every symbology. Each item is a cell's data (a str whose
characters stand for the bytes 1-255, and for characters the library cannot
be given), a symbology as a sheet gives it (a code or a name), the tilde
option and the compact option (the shortest symbol)."""
import json
import os
import random
import re
import subprocess
import sys
from dataclasses import dataclass

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scan"))
import refusal_table  # noqa: E402
from symbol_cases import with_check_digit  # noqa: E402
import vexlo  # noqa: E402  (the Python package over the native library)

# The program that lists the shared case tables (EncodeCases.h,
# CompactCases.h) as JSON.
EXPORT_CASES = os.environ["VEXLO_EXPORT_CASES"]

CODES = range(100, 108)
IDENTIFIERS = (110, 111)  # gtin and sscc: identifiers as people hold them
# The tool's names come first in vexlo.SYMBOLOGIES.
NAMES = {code: next(name for name, c in vexlo.SYMBOLOGIES.items() if c == code) for code in (*CODES, *IDENTIFIERS)}
# What the module's GS1 check checks: the check digit of data given in full.
CHECK_DIGIT_CODES = (106, 107, *IDENTIFIERS)


@dataclass(frozen=True)
class Item:
    source: str  # where it comes from: the table row's name, or random-CODE-N
    data: str
    symbology: object  # float code or name, as a cell holds it
    tilde: bool
    compact: bool = False


@dataclass(frozen=True)
class Expected:
    font_text: str | None  # None: the cell error
    human_readable: str | None
    refusal: str


def code_of(item):
    """The code of an item's symbology: its name in any case, its digits,
    or the number; 0 for one that names none."""
    if not isinstance(item.symbology, str):
        return int(item.symbology)
    lower = {name.lower(): code for name, code in vexlo.SYMBOLOGIES.items()}
    name = item.symbology
    if name.lower() in lower:
        return lower[name.lower()]
    return int(name) if name.isdigit() and name.isascii() and str(int(name)) == name else 0


def symbology_of(item):
    """The symbology as the Python package takes what the cell holds."""
    return item.symbology if isinstance(item.symbology, str) else int(item.symbology)


def expected(item):
    """What the library gives through the Python package, whose font text
    is U+0021-U+007E and U+00C0-U+00CC and whose reasons are the tool's;
    an empty cell gives empty texts."""
    if item.data == "":
        return Expected("", "", "")
    try:
        font_text, human_readable = vexlo.encode(item.data, symbology_of(item), item.tilde, check=False,
                                                 compact=item.compact)
    except vexlo.VexloError as error:
        return Expected(None, None, str(error))
    return Expected(font_text, human_readable, "")


def expected_problems(item, only_check_digits):
    """What the GS1 check finds in the item, one problem a line as the tool
    prints it; `only_check_digits`: just the wrong check digits of GTIN-14,
    SSCC-18, GTIN and SSCC data given in full, which is all the VBA module
    checks."""
    code = code_of(item)
    if item.data == "" or code not in (*CODES, *IDENTIFIERS) or (only_check_digits and code not in CHECK_DIGIT_CODES):
        return ""
    try:
        problems = vexlo.check_gs1(item.data, code_of(item), item.tilde)
    except vexlo.VexloError:  # no GS1 symbology, or data the library cannot be given
        return ""
    return "\n".join(str(p) for p in problems if not only_check_digits or p.kind == "csum")


def table_items():
    items = []
    for compact in (False, True):
        cases = [json.loads(line) for line in subprocess.run(
            [EXPORT_CASES, *(["--compact"] if compact else [])], check=True, capture_output=True,
            text=True).stdout.splitlines()]
        items += [Item(case["name"] + "-compact" * compact, case["data"], float(case["symbology"]),
                       case["tildeOption"] == 1, compact) for case in cases]
    items += [Item(f"refusal-{refusal_table.row_id(row)}", row[2].decode("latin-1"), row[0], row[1])
              for row in refusal_table.refusals()]
    # An empty cell is an argument left out, which takes the default.
    items += [Item(f"spelling-{spelling!r}", "12", spelling.decode("utf-8"), False)
              for spelling, _ in refusal_table.spellings() if spelling]
    # GTINs and SSCCs as people hold them (tests/identifiers.tsv).
    items += [Item(f"identifier-{n}-{row[5]}", row[1].encode("latin-1").decode("unicode_escape"), row[0], False)
              for n, row in enumerate(_identifier_rows())]
    return items


def _identifier_rows():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "identifiers.tsv"),
              encoding="utf-8") as table:
        return [line.rstrip("\n").split("\t") for line in table if line.strip() and not line.startswith("#")]


# Characters random data is drawn from, by how often: mostly digits (pairs
# and GS1 numbers), then letters, punctuation with the parentheses GS1 uses,
# control characters and, seldom (each refuses the item), characters beyond
# ASCII. A cell cannot hold a carriage return (Calc makes it a line feed),
# so escapes bring that one. GTIN-14 and SSCC-18 data is mostly digits.
_PIECES = [("0123456789", 40), ("ABCXYZabcxyz", 20), (" -./:", 8), ("()", 6), ("~", 2),
           ("".join(chr(c) for c in range(1, 32) if c != 13) + "\x7f", 3), ("\xe9\xc8\xff\x80", 0.3),
           ("\u20ac\U0001F600", 0.1)]
_ELEMENT_PIECES = [("0123456789", 200)] + _PIECES[1:]
# AIs of predefined length and their values' lengths, and one that is not
# (3106, beside 3100-3105).
_PREDEFINED = [("00", 18), ("01", 14), ("02", 14), ("17", 6), ("20", 2), ("3103", 6), ("3106", 6), ("410", 13)]


def _escape(rng):
    """~d and three characters: mostly a value 0-127, also 128-255, values
    out of range, characters that are not digits, or one cut short."""
    kind = rng.choices(["ascii", "high", "any"], [8, 1, 1])[0]
    if kind == "ascii":
        return f"~d{rng.randint(0, 127):03d}"
    if kind == "high":
        return f"~d{rng.randint(128, 255):03d}"
    return "~d" + "".join(rng.choice("0123456789A /:\xc8") for _ in range(rng.choice([2, 3, 3])))


def _random_data(rng, code, tilde):
    length = rng.choices([rng.randint(0, 3), rng.randint(4, 30), rng.randint(31, 120), rng.randint(300, 600)],
                         [10, 80, 9, 1])[0]
    if code == 105 and rng.random() < 0.6:  # element strings as GS1 writes them
        text = ""
        while len(text) < length:
            if rng.random() < 0.5:  # an AI of predefined length, mostly with a value of that length
                ai, fixed = rng.choice(_PREDEFINED)
                value = "".join(rng.choice("0123456789") for _ in range(fixed + rng.choice([0, 0, 0, -1, 1])))
                text += f"({ai}){value}"
            else:
                text += "(" + "".join(rng.choice("0123456789") for _ in range(rng.randint(2, 4))) + ")" + \
                        "".join(rng.choice("0123456789ABCDEF-") for _ in range(rng.randint(0, 12)))
        return text
    if code in (106, 107) and not tilde and rng.random() < 0.25:  # given in full, check digit and all
        return "".join(rng.choice("0123456789") for _ in range(14 if code == 106 else 18))
    alphabet, weights = zip(*(_ELEMENT_PIECES if code in (106, 107) else _PIECES))
    text = "".join(rng.choice(rng.choices(alphabet, weights)[0]) for _ in range(length))
    if tilde:
        pieces = list(text)
        for _ in range(rng.randint(1, 4)):
            pieces.insert(rng.randint(0, len(pieces)), _escape(rng))
        text = "".join(pieces)
    return text


def _random_identifier(rng, code):
    """A GTIN (110) or an SSCC (111) as people type them: mostly of a right
    length with a right check digit, some with spaces and hyphens between
    digits, some with a digit too few or too many, a wrong check digit or
    a letter among the digits."""
    lengths = [8, 12, 13, 14, 9, 11, 7, 15] if code == 110 else [18, 18, 18, 17, 19]
    digits = "".join(rng.choice("0123456789") for _ in range(rng.choice(lengths) - 1))
    text = list(with_check_digit(digits) if rng.random() < 0.7 else digits + rng.choice("0123456789"))
    for _ in range(rng.choice([0, 0, 1, 3])):
        text.insert(rng.randint(0, len(text)), rng.choice(" -"))
    if rng.random() < 0.1:
        text[rng.randrange(len(text))] = rng.choice("AxO.(\t\xe9")
    return "".join(text)


def random_items(per_code, seed, codes=CODES):
    """`per_code` random items of each symbology of `codes`, given by code
    or by name, the symbologies taking turns."""
    rng = random.Random(seed)
    items = []
    for n in range(per_code):
        for code in codes:
            tilde = rng.random() < 0.3
            compact = rng.random() < 0.4
            symbology = float(code) if rng.random() < 0.5 else NAMES[code]
            data = _random_identifier(rng, code) if code in IDENTIFIERS else _random_data(rng, code, tilde)
            items.append(Item(f"random-{code}-{n}", data, symbology, tilde, compact))
    return items


_ELEMENT_STRINGS = re.compile(r"(\(\d+\)[ -'*-~]+)+")


def _predefined_lengths():
    """The AIs of predefined length and their values' lengths, as the GS1
    Barcode Syntax Dictionary gives them (through the library's reader)."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "office"))
    import check_module_tables
    return check_module_tables.dictionary_lengths(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "symboltools", "gs1", "data",
        "gs1-syntax-dictionary.txt"))


PREDEFINED_LENGTHS = _predefined_lengths()


def scanned_content(item, result):
    """What a decoder reads from the printed symbol of an item with plain
    printable data, worked out from its human-readable text; None for any
    other item. An FNC1 after the first reads as GS (\x1d), which the
    shortest symbol leaves out after an element string of predefined length;
    element strings count only with values, as decoders differ on empty
    ones."""
    if result.font_text is None or result.font_text == "":
        return None
    human = result.human_readable
    if any(not " " <= c <= "~" for c in human) or (item.tilde and code_of(item) <= 105 and "\0" in item.data):
        return None
    code = code_of(item)
    if code <= 104:
        return human
    if not _ELEMENT_STRINGS.fullmatch(human) or human.count("(") != human.count(")"):
        return None
    content = previous = previous_value = ""
    for ai, value in re.findall(r"\((\d+)\)([^()]*)", human):
        if content and not (item.compact and PREDEFINED_LENGTHS.get(previous) == len(previous_value)):
            content += "\x1d"
        content += ai + value
        previous, previous_value = ai, value
    return content
