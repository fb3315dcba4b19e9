#!/usr/bin/python3
"""How long LibreOffice Calc takes to calculate a sheet of labels: ROWS rows
of data (GTIN-13s, part numbers, GS1 element strings, in turn) with three
formulas each (font text, human-readable text, refusal), calculated once
with calculateAll(), through

  module      the VBA module in the document, its macros allowed
  extension   the LibreOffice extension installed in a private profile, in a
              spreadsheet that holds no macro: its add-in over the libraries
  fallback    the same without the libraries it carries (as on a platform it
              has none for), so that its add-in runs the module

Only the calculation is timed, not LibreOffice's start or the document's
loading. Not part of the test suite (see scripts/bench.sh office).

    OfficeBenchmark.py --module office/VexloBarcode.bas --extension build/office/VexloBarcode.oxt
        [--rows 10000] [--only module|extension|fallback]
"""
import argparse
import os
import pathlib
import sys
import tempfile
import time
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "office"))
sys.path.insert(0, str(HERE.parent / "office"))
import sheet  # noqa: E402
from libreoffice import Office, install_extension, load, properties  # noqa: E402

GOAL_SECONDS = 5  # 10,000 rows x 3 formulas


def row_data(n):
    """(data, symbology) of row n: what a week's labels hold."""
    kind = n % 3
    if kind == 0:
        return f"950600{n % 10_000_000:07d}", "gtin14"
    if kind == 1:
        return f"PN-{n:06d}-AB", "auto"
    return f"(01)09506000134352(10)LOT{n % 100000:05d}(17)261231", "gs1-bracketed"


def formulas(row):
    arguments = f"A{row};B{row}"
    return (f"=VEXLOFONTTEXT({arguments})", f"=VEXLOHUMANREADABLE({arguments})", f"=VEXLOREFUSAL({arguments})")


def time_calculation(document, rows):
    """Fills `rows` rows, then times one calculation of all formulas."""
    document.enableAutomaticCalculation(False)
    cells = document.Sheets.getByIndex(0)
    cells.getCellRangeByPosition(0, 0, 1, rows - 1).setDataArray(tuple(row_data(n) for n in range(rows)))
    cells.getCellRangeByPosition(2, 0, 4, rows - 1).setFormulaArray(
        tuple(formulas(row) for row in range(1, rows + 1)))
    start = time.perf_counter()
    document.calculateAll()
    seconds = time.perf_counter() - start
    # Every row encoded: a font text, and no refusal (an error cell reads
    # as None here).
    wrong = sum(1 for font_text, _, refusal in cells.getCellRangeByPosition(2, 0, 4, rows - 1).getDataArray()
                if not font_text or refusal != "")
    if wrong:
        raise SystemExit(f"{wrong} rows without a font text: the benchmark's data must all be encodable")
    return seconds


def run_module(root, rows, module):
    path = root / "module.ods"
    sheet.write(path, "Labels", [sheet.Column(40)] * 5, [], module_text=pathlib.Path(module).read_text("ascii"))
    with Office(root, dict(os.environ)) as office:
        document = load(office.desktop, path, macros=True)
        seconds = time_calculation(document, rows)
        document.close(True)
    return seconds


def without_libraries(extension, path):
    """A copy of `extension` without the libraries it carries."""
    os.makedirs(os.path.dirname(path))
    with zipfile.ZipFile(extension) as full, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as copy:
        for name in full.namelist():
            if not name.startswith("native/"):
                copy.writestr(name, full.read(name))
    return path


def run_extension(root, rows, extension):
    install_extension(root, extension)
    with Office(root, dict(os.environ)) as office:
        document = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                       properties(Hidden=True))
        seconds = time_calculation(document, rows)
        document.close(True)
    return seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True)
    parser.add_argument("--extension")
    parser.add_argument("--rows", type=int, default=10_000)
    parser.add_argument("--only", choices=["module", "extension", "fallback"])
    options = parser.parse_args()
    runs = {"module": lambda root: run_module(root, options.rows, options.module)}
    if options.extension:
        runs["extension"] = lambda root: run_extension(root, options.rows, options.extension)
        runs["fallback"] = lambda root: run_extension(
            root, options.rows, without_libraries(options.extension, root / "fallback" / "VexloBarcode.oxt"))
    print("| path | rows | formulas | seconds | ms a formula | goal |\n|---|---:|---:|---:|---:|---|")
    for name, run in runs.items():
        if options.only and name != options.only:
            continue
        with tempfile.TemporaryDirectory(prefix=f"vexlo-bench-{name}-") as folder:
            root = pathlib.Path(folder)
            os.chmod(root, 0o755)
            (root / "profile").mkdir()
            seconds = run(root)
        goal = seconds * 10_000 / options.rows <= GOAL_SECONDS
        print(f"| {name} | {options.rows} | {3 * options.rows} | {seconds:.2f} | {1000 * seconds / (3 * options.rows):.3f} "
              f"| {'met' if goal else 'not met'} ({GOAL_SECONDS} s for 10,000 rows) |", flush=True)


if __name__ == "__main__":
    main()
