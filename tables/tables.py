"""Reads the project's tables: tab-separated text, '#' comment lines, a
header line naming the columns, then one row a line."""
from __future__ import annotations

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def read(name: str) -> list[dict[str, str]]:
    """The rows of tables/NAME.tsv, each a dict by column name."""
    return read_file(os.path.join(HERE, name + ".tsv"), f"tables/{name}.tsv")


def read_file(path: str, label: str) -> list[dict[str, str]]:
    """The rows of a table of this form at `path` (named `label` in errors)."""
    rows: list[dict[str, str]] = []
    columns: list[str] | None = None
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if columns is None:
                columns = fields
                continue
            if len(fields) != len(columns):
                raise ValueError(f"{label}:{number}: {len(fields)} fields, the header has {len(columns)}")
            rows.append(dict(zip(columns, fields)))
    return rows


def write_if_changed(path: str, text: str) -> None:
    """Writes `text` to `path` unless it holds it already, so that what is
    built from a generated file is not built again for nothing."""
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as new:
        new.write(text)
