#!/usr/bin/python3
"""The symbol cases of the decoder tests (tests/scan/symbol_cases.py) for the
page's tests, and the decoders that read the page's screenshots.

    read_symbol.py --cases       prints the cases as JSON
    read_symbol.py PNG...        prints, as JSON, what zxing-cpp and zbar read in each
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "scan"))
from symbol_cases import CASES, read_zbar, read_zxing  # noqa: E402


def main(args):
    if args == ["--cases"]:
        print(json.dumps([{"symbology": s, "data": d, "tilde": t, "content": c} for s, d, t, c in CASES]))
    else:
        print(json.dumps([{"zxing": read_zxing(png), "zbar": read_zbar(png)} for png in args]))


if __name__ == "__main__":
    main(sys.argv[1:])
