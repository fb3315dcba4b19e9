#!/usr/bin/python3
"""Makes VexloBarcode.oxt, the LibreOffice extension: a Calc add-in (a
Python component with its type library and function descriptions) whose
functions run the VexloBarcode module, which the extension carries as a
Basic library. Installed, it gives every spreadsheet VEXLOFONTTEXT,
VEXLOHUMANREADABLE and VEXLOREFUSAL, with no macro in the document.

    make_extension.py --module office/VexloBarcode.bas --types VexloBarcode.rdb --version 1.1.0
        --licence LICENSE --output VexloBarcode.oxt
"""
import argparse
import os
import shutil
import sys
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import sheet  # noqa: E402

IDENTIFIER = "org.vexlofontencoder.barcode"
LIBRARY = "VexloBarcode"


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


DESCRIPTION = ("VEXLOFONTTEXT(Data; Symbology; Tilde) gives the font text that the font Vexlo Code 128 draws as a "
               "Code 128, GS1-128, GTIN-14 or SSCC-18 barcode; VEXLOHUMANREADABLE the text to print with it, and "
               "VEXLOREFUSAL why data cannot be encoded. The font is installed separately.\n")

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True)
    parser.add_argument("--types", required=True, help="the type library made from XVexloBarcode.idl")
    parser.add_argument("--version", required=True)
    parser.add_argument("--licence", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--unpacked", help="also write the extension's files to this folder, as LibreOffice "
                        "has a bundled extension")
    options = parser.parse_args()
    with open(options.module, encoding="ascii") as source:
        module = sheet.libreoffice_module(source.read())
    files = {
        "META-INF/manifest.xml": manifest(),
        "description.xml": description(options.version),
        "description.txt": DESCRIPTION,
        f"{LIBRARY}/script.xlb": sheet.library_xml(LIBRARY, True),
        f"{LIBRARY}/dialog.xlb": dialog_library(),
        f"{LIBRARY}/{sheet.MODULE_NAME}.xba": sheet.module_xml(module),
    }
    contents = {name: text.encode("utf-8") for name, text in files.items()}
    for name, path in [("VexloBarcode.rdb", options.types),
                       ("VexloBarcode.py", os.path.join(HERE, "extension", "VexloBarcode.py")),
                       ("CalcAddIns.xcu", os.path.join(HERE, "extension", "CalcAddIns.xcu")),
                       ("LICENSE.txt", options.licence)]:
        with open(path, "rb") as part:
            contents[name] = part.read()
    with zipfile.ZipFile(options.output, "w") as archive:
        for name, data in contents.items():
            archive.writestr(zipfile.ZipInfo(name), data, zipfile.ZIP_DEFLATED)
    if options.unpacked:
        shutil.rmtree(options.unpacked, ignore_errors=True)
        for name, data in contents.items():
            path = os.path.join(options.unpacked, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as part:
                part.write(data)


if __name__ == "__main__":
    main()
