#!/usr/bin/python3
"""Makes VexloBarcode.oxt, the LibreOffice extension: a Calc add-in (a
Python component with its type library and function descriptions) whose
functions call the VexloFontEncoder libraries, with the VexloBarcode module
as a Basic library for what the libraries do not answer. Installed, it gives
every spreadsheet the functions of tables/office-functions.tsv, with no
macro in the document.

    make_extension.py --module office/VexloBarcode.bas --types VexloBarcode.rdb --constants python/_build.py
        --version 1.1.0 --licence LICENSE --output VexloBarcode.oxt [--native PLATFORM=LIBRARY ...]
        [--unpacked DIR]
    make_extension.py --idl XVexloBarcode.idl          the add-in's interface, for unoidl-write
    make_extension.py --base VexloBarcode.oxt --native PLATFORM=LIBRARY ... --output FULL.oxt

PLATFORM is the folder the add-in looks in (linux-x86_64, windows-x64,
windows-x86); a library is stored there under its SONAME (libX.so.1) or
its DLL name.
"""
import argparse
import json
import os
import re
import runpy
import shutil
import sys
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import office_functions  # noqa: E402
import sheet  # noqa: E402

IDENTIFIER = "org.vexlofontencoder.barcode"
LIBRARY = "VexloBarcode"
PLATFORMS = ("linux-x86_64", "windows-x64", "windows-x86")


def description(version):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<description xmlns="http://openoffice.org/extensions/description/2006"
 xmlns:dep="http://openoffice.org/extensions/description/2006" xmlns:xlink="http://www.w3.org/1999/xlink">
 <identifier value="{IDENTIFIER}"/>
 <version value="{version}"/>
 <display-name><name lang="en">VexloBarcode: Code 128 barcodes for the Vexlo Code 128 font</name></display-name>
 <publisher><name xlink:href="https://example.invalid/" lang="en">The VexloFontEncoder developers</name></publisher>
 <extension-description><src xlink:href="description.txt" lang="en"/></extension-description>
</description>
"""


def description_text(functions):
    names = ", ".join(f.name.upper() for f in functions)
    return (f"{names}: the font text that the font Vexlo Code 128 draws as a Code 128, GS1-128, GTIN-14 or "
            "SSCC-18 barcode, the text to print with it, and why data cannot be encoded. The font is installed "
            "separately.\n")


MANIFEST_ENTRIES = [
    (f"{LIBRARY}/", "application/vnd.sun.star.basic-library"),
    ("VexloBarcode.rdb", "application/vnd.sun.star.uno-typelibrary;type=RDB"),
    ("VexloBarcode.py", "application/vnd.sun.star.uno-component;type=Python"),
    ("CalcAddIns.xcu", "application/vnd.sun.star.configuration-data"),
    ("description.txt", "application/vnd.sun.star.package-bundle-description"),
]


def manifest():
    entries = "".join(f' <manifest:file-entry manifest:full-path="{escape(path)}" manifest:media-type="{kind}"/>\n'
                      for path, kind in MANIFEST_ENTRIES)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<manifest:manifest xmlns:manifest="http://openoffice.org/2001/manifest">\n' + entries +
            "</manifest:manifest>\n")


def dialog_library():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE library:library PUBLIC '
            '"-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "library.dtd">\n'
            f'<library:library xmlns:library="http://openoffice.org/2000/library" library:name="{LIBRARY}" '
            'library:readonly="true" library:passwordprotected="false"/>\n')


def built_values(constants_path):
    """What the add-in takes from the headers (through the Python
    package's generated constants): the sizes and flags of VexloEncodeItem."""
    constants = runpy.run_path(constants_path)
    return {"service": office_functions.ADDIN_SERVICE,
            "text_buffer_size": constants["TEXT_BUFFER_SIZE"],
            "refusal_message_size": constants["REFUSAL_MESSAGE_SIZE"],
            "tilde_escapes": constants["TILDE_ESCAPES"], "compact_symbol": constants["COMPACT_SYMBOL"],
            "bytes_as_latin1": constants["BYTES_AS_LATIN1"]}


def native_name(path):
    """A library's name in the extension: libX.so.1 for libX.so.1.2.3."""
    name = os.path.basename(path)
    return re.sub(r"(\.so\.\d+)(\.\d+)*$", r"\1", name)


def native_files(choices):
    files = {}
    for choice in choices:
        folder, _, path = choice.partition("=")
        if folder not in PLATFORMS or not path:
            raise SystemExit(f"--native {choice}: give PLATFORM=LIBRARY, PLATFORM one of {', '.join(PLATFORMS)}")
        with open(path, "rb") as library:
            files[f"native/{folder}/{native_name(path)}"] = library.read()
    return files


def write(path, contents):
    with zipfile.ZipFile(path, "w") as archive:
        for name, data in contents.items():
            archive.writestr(zipfile.ZipInfo(name), data, zipfile.ZIP_DEFLATED)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--idl", help="write the add-in's interface to this file, and nothing else")
    parser.add_argument("--base", help="an extension made before, to which --native libraries are added")
    parser.add_argument("--module")
    parser.add_argument("--types", help="the type library compiled from the interface (--idl)")
    parser.add_argument("--constants", help="the Python package's generated _build.py")
    parser.add_argument("--version")
    parser.add_argument("--licence")
    parser.add_argument("--native", action="append", default=[], metavar="PLATFORM=LIBRARY")
    parser.add_argument("--output")
    parser.add_argument("--unpacked", help="also write the extension's files to this folder, as LibreOffice "
                        "has a bundled extension")
    options = parser.parse_args()
    functions = office_functions.functions()
    if options.idl:
        with open(options.idl, "w", encoding="utf-8") as idl:
            idl.write(office_functions.idl(functions))
        return
    if options.base:
        with zipfile.ZipFile(options.base) as base:
            contents = {name: base.read(name) for name in base.namelist() if not name.startswith("native/")}
        write(options.output, {**contents, **native_files(options.native)})
        return
    with open(options.module, encoding="ascii") as source:
        bas_text = source.read()
    office_functions.check_module(bas_text, functions)
    files = {
        "META-INF/manifest.xml": manifest(),
        "description.xml": description(options.version),
        "description.txt": description_text(functions),
        "CalcAddIns.xcu": office_functions.calc_add_ins(functions),
        "addin.json": json.dumps(built_values(options.constants), indent=1) + "\n",
        f"{LIBRARY}/script.xlb": sheet.library_xml(LIBRARY, True),
        f"{LIBRARY}/dialog.xlb": dialog_library(),
        f"{LIBRARY}/{sheet.MODULE_NAME}.xba": sheet.module_xml(sheet.libreoffice_module(bas_text)),
    }
    contents = {name: text.encode("utf-8") for name, text in files.items()}
    for name, path in [("VexloBarcode.rdb", options.types),
                       ("VexloBarcode.py", os.path.join(HERE, "extension", "VexloBarcode.py")),
                       ("LICENSE.txt", options.licence)]:
        with open(path, "rb") as part:
            contents[name] = part.read()
    contents.update(native_files(options.native))
    write(options.output, contents)
    if options.unpacked:
        shutil.rmtree(options.unpacked, ignore_errors=True)
        for name, data in contents.items():
            path = os.path.join(options.unpacked, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as part:
                part.write(data)


if __name__ == "__main__":
    main()
