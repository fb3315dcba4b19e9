#!/usr/bin/python3
"""The office files of the Debian packages as LibreOffice gives them to
every user: in a new spreadsheet the extension's VEXLOFONTTEXT gives the
font text of a GTIN-14, through the libraries of the packages, which
LibreOffice maps from the folder the dynamic linker knows them in; and the
VexloBarcode.xlsm installed in /usr/share/vexlo opens with its functions.
Prints the font text, the folder of the libraries and the workbook's
sample font text, a line each.

    check_office.py PROFILE_FOLDER
"""
import os
import pathlib
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "office"))
from libreoffice import Office, load, mapped_files, properties  # noqa: E402

FORMULA = '=VEXLOFONTTEXT("1234567890123";"gtin14")'


def main():
    root = pathlib.Path(sys.argv[1])
    (root / "profile").mkdir(parents=True)
    with Office(root, dict(os.environ)) as office:
        document = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                       properties(Hidden=True))
        cell = document.Sheets.getByIndex(0).getCellRangeByName("A1")
        cell.setFormula(FORMULA)
        document.calculateAll()
        font_text = cell.getString()
        folders = {os.path.dirname(path) for path in mapped_files(root, ("libVexloSymbolTools.so",))}
        document.close(True)
        workbook = load(office.desktop, "/usr/share/vexlo/VexloBarcode.xlsm", macros=True)
        workbook.calculateAll()
        rows = workbook.Sheets.getByIndex(0).getCellRangeByName("A1:G23").getDataArray()
        sample = next(row[-1] for row in rows if row[1] == "gtin14")
        workbook.close(True)
    print(font_text)
    print(" ".join(sorted(folders)))
    print(sample)


if __name__ == "__main__":
    main()
