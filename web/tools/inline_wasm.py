#!/usr/bin/python3
"""Writes the npm package's vexlo-inline.js: the WebAssembly module as a
base64 string, which the browser entry loads where no bundler copied
vexlo.wasm beside it.

    inline_wasm.py VEXLO_WASM OUTPUT_JS
"""
import base64
import sys


def main(wasm_path: str, output_path: str) -> None:
    with open(wasm_path, "rb") as wasm:
        encoded = base64.b64encode(wasm.read()).decode("ascii")
    with open(output_path, "w", encoding="ascii") as output:
        output.write("// vexlo.wasm, for bundles that have no copy of the file (made by the build).\n")
        output.write(f'export default "{encoded}";\n')


if __name__ == "__main__":
    main(*sys.argv[1:])
