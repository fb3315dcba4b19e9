"""The shared table of refusals (refusals.tsv) as (symbology, tilde, data,
message) rows with the data as bytes."""
import os
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "refusals.tsv")


def unescaped(text):
    out, i = bytearray(), 0
    while i < len(text):
        if text.startswith("\\x", i):
            out.append(int(text[i + 2:i + 4], 16))
            i += 4
        elif text.startswith("\\\\", i):
            out.append(0x5C)
            i += 2
        else:
            out += text[i].encode("ascii")
            i += 1
    return bytes(out)


def refusals():
    rows = []
    with open(TABLE, encoding="ascii") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            symbology, tilde, data, times, message = line.rstrip("\n").split("\t")
            rows.append((symbology, tilde == "tilde", unescaped(data) * int(times), message))
    return rows


def row_id(row):
    symbology, tilde, data, _ = row
    return f"{symbology}-{'tilde-' if tilde else ''}{data[:16].decode('latin-1')!r}"


IDENTIFIERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "identifiers.tsv")


def identifiers():
    """The shared table of GTINs and SSCCs as people hold them
    (identifiers.tsv) as (input, data as bytes, human-readable text or None,
    refusal position, refusal message or None) rows."""
    rows = []
    with open(IDENTIFIERS, encoding="ascii") as table:
        for line in table:
            if line.startswith("#") or line == "\n":
                continue
            symbology, data, human, position, message, _ = line.rstrip("\n").split("\t")
            rows.append((symbology, unescaped(data), None if human == "-" else human, int(position),
                         None if message == "-" else message))
    return rows


SPELLINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "symbology-spellings.tsv")


def spellings():
    """The shared table of symbology spellings (symbology-spellings.tsv) as
    (spelling as bytes, code or None for a refused spelling) rows."""
    rows = []
    with open(SPELLINGS, encoding="ascii") as table:
        for line in table:
            if line.startswith("#") or line == "\n":
                continue
            spelling, code = line.rstrip("\n").split("\t")
            rows.append((unescaped(spelling), None if code == "-" else int(code)))
    return rows


def unknown_symbology(name):
    """The message every host refuses the symbology `name` (bytes, UTF-8)
    with: the template of tables/messages.tsv, the name's control bytes as
    '?'."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tables"))
    import generate_messages
    template = next(text for identifier, _, text in generate_messages.templates() if identifier == "unknown_symbology")
    shown = bytes(b if 0x20 <= b != 0x7F else 0x3F for b in name).decode("utf-8")
    return template.replace("{name}", shown)
