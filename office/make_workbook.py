#!/usr/bin/python3
"""Makes VexloBarcode.xlsm (the workbook with the ready label sheet) or
VexloBarcode.xlam (the add-in) from the VBA module.

    make_workbook.py --module office/VexloBarcode.bas --samples samples/samples.tsv --output VexloBarcode.xlsm
    make_workbook.py --module office/VexloBarcode.bas --add-in --output VexloBarcode.xlam
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import workbook  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True)
    parser.add_argument("--output", required=True)
    kind = parser.add_mutually_exclusive_group(required=True)
    kind.add_argument("--samples", help="samples.tsv, for the workbook's label sheet")
    kind.add_argument("--add-in", action="store_true")
    options = parser.parse_args()
    with open(options.module, encoding="ascii") as source:
        module = source.read()
    try:
        workbook.write(options.output, module, add_in=options.add_in, samples=options.samples)
    except ValueError as error:
        sys.exit(f"{options.module}: {error}")


if __name__ == "__main__":
    main()
