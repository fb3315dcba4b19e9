#!/usr/bin/python3
"""Checks the tables the VBA module carries against their sources, so that
the module cannot drift from the library: its AIs of predefined length
(PredefinedLengths, for the shortest symbol) against the GS1 Barcode Syntax
Dictionary as the library's generator reads it. Writes STAMP when they
agree.

    check_module_tables.py --module office/VexloBarcode.bas
        --dictionary symboltools/gs1/data/gs1-syntax-dictionary.txt --stamp STAMP
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "symboltools", "gs1"))
import make_tables  # noqa: E402  (the library's reader of the dictionary)


def vba_constant(bas_text, name):
    """The text of a String constant, its pieces joined: = _ "a " & _ "b"."""
    lines = bas_text.split("\n")
    for number, line in enumerate(lines):
        if line.startswith(f"Private Const {name} As String ="):
            statement = [line]
            while statement[-1].rstrip().endswith("_"):
                number += 1
                statement.append(lines[number])
            return "".join(re.findall(r'"([^"]*)"', "\n".join(statement)))
    raise SystemExit(f"the module has no constant {name}")


def module_lengths(bas_text):
    """AI: value length, from the module's entries AI=LENGTH, where a last
    "n" stands for each of the digits 0-5."""
    lengths = {}
    for entry in vba_constant(bas_text, "PredefinedLengths").split():
        ai, length = entry.split("=")
        for full in ([ai[:-1] + d for d in "012345"] if ai.endswith("n") else [ai]):
            lengths[full] = int(length)
    return lengths


def dictionary_lengths(path):
    return {e["ai"]: sum(c["max"] for c in e["components"]) for e in make_tables.read_dictionary(path)
            if e["predefined"]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True)
    parser.add_argument("--dictionary", required=True)
    parser.add_argument("--stamp", required=True)
    options = parser.parse_args()
    with open(options.module, encoding="ascii") as source:
        bas_text = source.read().replace("\r\n", "\n")
    ours, theirs = module_lengths(bas_text), dictionary_lengths(options.dictionary)
    if ours != theirs:
        wrong = sorted(set(ours.items()) ^ set(theirs.items()))
        raise SystemExit(f"{options.module}: PredefinedLengths differs from the AIs of predefined length of "
                         f"{options.dictionary} in {wrong[:10]}")
    with open(options.stamp, "w", encoding="utf-8") as stamp:
        stamp.write(f"{len(ours)} AIs of predefined length\n")


if __name__ == "__main__":
    main()
