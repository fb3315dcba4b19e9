"""Every VBA Declare in the Windows archive's README names a function its
DLL exports (tables/exports.tsv), with as many arguments as the function
takes (its 32-bit stack bytes over 4), so that a macro copied from it links."""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tables"))
import tables  # noqa: E402

DECLARE = re.compile(r'Declare (?:PtrSafe )?Function (\w+) Lib "[^"]*\\(\w+)\.dll" \((.*?)\) As', re.S)


def declares():
    with open(os.path.join(ROOT, "packaging", "windows", "README.txt"), encoding="utf-8") as readme:
        text = readme.read().replace(" _\n", " ")
    return [(name, library, len([a for a in arguments.split(",") if a.strip()]))
            for name, library, arguments in DECLARE.findall(text)]


def test_every_declare_names_an_export_with_its_arguments():
    exports = {(row["library"], row["function"]): int(row["stack_bytes"]) // 4
               for row in tables.read("exports") if row["stack_bytes"] != "-"}
    found = declares()
    assert {name for name, _, _ in found} >= {"VexloEncode", "VexloEncodeCompact", "VexloExplainRefusal"}
    for name, library, arguments in found:
        assert exports.get((library, name)) == arguments, (name, library, arguments)
