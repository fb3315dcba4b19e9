#!/usr/bin/python3
"""The symbol cases of the decoder tests (tests/scan/symbol_cases.py) for the
page's tests, and the decoders that read the page's screenshots.

    read_symbol.py --cases       prints the cases as JSON
    read_symbol.py PNG...        prints, as JSON, what zxing-cpp and zbar read in each
    read_symbol.py --all PNG...  prints, as JSON, every symbol zxing-cpp finds in
                                 each (a page of labels): its text and the corners
                                 of its bars in pixels, top to bottom, left to right
    read_symbol.py --zip ZIP     prints, as JSON, each file of a zip archive by
                                 name: what zxing-cpp and zbar read in a PNG,
                                 the text of any other
"""
import json
import os
import sys
import zipfile

import zxingcpp
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "scan"))
from symbol_cases import CASES, read_zbar, read_zxing  # noqa: E402


def every_symbol(path):
    found = []
    for result in zxingcpp.read_barcodes(Image.open(path).convert("L")):
        p = result.position
        corners = [[q.x, q.y] for q in (p.top_left, p.top_right, p.bottom_right, p.bottom_left)]
        found.append({"format": str(result.format), "text": result.text, "corners": corners})
    # Rows of labels first: a row's symbols lie within a few pixels of one height.
    return sorted(found, key=lambda f: (round(f["corners"][0][1] / 20), f["corners"][0][0]))


def zipped(path, work):
    """Each file of the zip archive at `path`: a PNG with what the decoders
    read in it, any other file with its text."""
    files = []
    with zipfile.ZipFile(path) as archive:
        assert archive.testzip() is None
        for name in archive.namelist():
            if not name.endswith(".png"):
                files.append({"name": name, "text": archive.read(name).decode("utf-8")})
                continue
            picture = os.path.join(work, os.path.basename(name))
            with open(picture, "wb") as out:
                out.write(archive.read(name))
            files.append({"name": name, "zxing": read_zxing(picture), "zbar": read_zbar(picture)})
    return files


def main(args):
    if args == ["--cases"]:
        print(json.dumps([{"symbology": s, "data": d, "tilde": t, "content": c} for s, d, t, c in CASES]))
    elif args[:1] == ["--all"]:
        print(json.dumps([every_symbol(png) for png in args[1:]]))
    elif args[:1] == ["--zip"]:
        print(json.dumps(zipped(args[1], os.path.dirname(os.path.abspath(args[1])))))
    else:
        print(json.dumps([{"zxing": read_zxing(png), "zbar": read_zbar(png)} for png in args]))


if __name__ == "__main__":
    main(sys.argv[1:])
