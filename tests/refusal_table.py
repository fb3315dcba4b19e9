"""The shared table of refusals (refusals.tsv) as (symbology, tilde, data,
message) rows with the data as bytes."""
import os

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
