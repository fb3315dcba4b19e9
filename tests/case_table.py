"""The shared case table of VexloEncode (EncodeCases.h) for tests written in
Python: each row's name, symbology code, data (bytes), tilde option,
result and expected texts, read from the C source itself."""
import ast
import os
import re

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "EncodeCases.h")

# {"name", code, "data" "more data", tilde, result, "hex" or 0, "text" or 0},
_STRINGS = r'(?:"(?:[^"\\]|\\.)*"\s*)+'
_ROW = re.compile(r'\{"(\w+)",\s*(-?\d+),\s*(' + _STRINGS + r'),\s*(-?\d+),\s*(\d+),\s*(' + _STRINGS +
                  r'|0),\s*(' + _STRINGS + r'|0)\s*\}')


def _c_string(literals):
    """Adjacent C string literals as bytes (the table uses the escapes C
    and Python share: \\xNN, \\t, \\\\, \\")."""
    return b"".join(ast.literal_eval("b" + literal) for literal in re.findall(r'"(?:[^"\\]|\\.)*"', literals))


def cases():
    """(name, symbology, data, tildeOption, result, font text bytes or None,
    human-readable bytes or None) of every row."""
    with open(TABLE, encoding="ascii") as source:
        text = source.read()
    rows = []
    for match in _ROW.finditer(text):
        name, code, data, tilde, result, font, human = match.groups()
        rows.append((name, int(code), _c_string(data), int(tilde), int(result),
                     None if font == "0" else bytes.fromhex(_c_string(font).decode("ascii")),
                     None if human == "0" else _c_string(human)))
    if not rows or len(rows) != text.count('{"'):
        raise ValueError(f"{TABLE}: read {len(rows)} of {text.count(chr(123) + chr(34))} rows")
    return rows
