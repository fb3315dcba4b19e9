"""The VBA projects of VexloBarcode.xlsm and VexloBarcode.xlam, read back
by code that did not write them (ovba_reader.py: Debian's olefile for the
compound file, a decompressor of our own checked on the published examples
of the format): the streams a VBA project has, the module's source as the
.bas file holds it, the workbook's registration of every office function,
and a PROJECT stream that says "not protected, visible". The writer's
compression and obfuscation reproduce the published examples byte for
byte."""
import os
import random
import re
import sys
import zipfile

import pytest

from ovba_reader import decompress, decrypt, modules, read

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "office"))
import office_functions  # noqa: E402
import vba_project  # noqa: E402

MODULE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "office", "VexloBarcode.bas")
FILES = {"xlsm": os.environ["VEXLO_WORKBOOK"], "xlam": os.environ["VEXLO_EXCEL_ADD_IN"]}

# The compression examples Microsoft publishes with the format: the data and its
# compressed container.
COMPRESSED_EXAMPLES = [
    (b"abcdefghijklmnopqrstuv.",
     "01 19 B0 00 61 62 63 64 65 66 67 68 00 69 6A 6B 6C 6D 6E 6F 70 00 71 72 73 74 75 76 2E"),
    (b"#aaabcdefaaaaghijaaaaaklaaamnopqaaaaaaaaaaaarstuvwxyzaaa",
     "01 2F B0 00 23 61 61 61 62 63 64 65 82 66 00 70 61 67 68 69 6A 01 38 08 61 6B 6C 00 20 6D 6E 6F 70 06 71 02 "
     "70 04 00 72 73 74 75 76 10 77 78 79 7A 00 2C"),
    (b"a" * 73, "01 03 B0 02 61 45 00"),
]
# The PROJECT stream example's id, and its protection state, password and
# visibility obfuscated with the seeds and filler bytes it shows.
PROJECT_ID_EXAMPLE = "{917DED54-440B-4FD1-A5C1-74ACF261E600}"
OBFUSCATED_EXAMPLES = [(bytes(4), 0x07, b"\x07\x07\x07", "0705D8E3D8EDDBF1DBF1DBF1DBF1"),
                       (bytes(1), 0x0E, b"\x07\x07\x07", "0E0CD1ECDFF4E7F5E7F5E7"),
                       (b"\xff", 0x15, b"\x07\x07", "1517CAF1D6F9D7F9D706")]


@pytest.mark.parametrize("data, container", COMPRESSED_EXAMPLES, ids=["literals", "normal", "maximum"])
def test_compression_reproduces_the_published_examples(data, container):
    assert decompress(bytes.fromhex(container)) == data
    assert vba_project.compress(data) == bytes.fromhex(container)


@pytest.mark.parametrize("length", [0, 1, 4095, 4096, 4097, 12289, 40000])
def test_compressed_text_and_noise_decompress_to_themselves(length):
    """Text of few characters (long matches), of a wider alphabet, and
    random bytes, which no chunk compresses: those chunks are stored as
    they are, the last one padded to 4096 bytes with zeros."""
    rng = random.Random(length)
    for alphabet in (b"ab \r\n", bytes(range(32, 127)), bytes(range(256))):
        data = bytes(rng.choice(alphabet) for _ in range(length))
        unpacked = decompress(vba_project.compress(data))
        assert unpacked[:length] == data and not unpacked[length:].strip(b"\0")


@pytest.mark.parametrize("data, seed, filler, text", OBFUSCATED_EXAMPLES, ids=["CMG", "DPB", "GC"])
def test_obfuscation_reproduces_the_published_examples(data, seed, filler, text):
    assert vba_project.encrypt(PROJECT_ID_EXAMPLE, data, seed, filler) == text
    assert decrypt(text) == (2, vba_project.project_key(PROJECT_ID_EXAMPLE), data)


@pytest.fixture(scope="module", params=sorted(FILES))
def package(request, tmp_path_factory):
    """(kind, the zip's part names, [Content_Types].xml, the VBA project)."""
    with zipfile.ZipFile(FILES[request.param]) as archive:
        names = archive.namelist()
        types = archive.read("[Content_Types].xml").decode()
        project_file = tmp_path_factory.mktemp(request.param) / "vbaProject.bin"
        project_file.write_bytes(archive.read("xl/vbaProject.bin"))
    return request.param, names, types, read(str(project_file))


def test_the_package_names_its_kind_and_its_vba_project(package):
    kind, names, types, _ = package
    main = {"xlsm": "application/vnd.ms-excel.sheet.macroEnabled.main+xml",
            "xlam": "application/vnd.ms-excel.addin.macroEnabled.main+xml"}[kind]
    assert f'PartName="/xl/workbook.xml" ContentType="{main}"' in types
    assert 'Extension="bin" ContentType="application/vnd.ms-office.vbaProject"' in types
    assert "xl/vbaProject.bin" in names


def test_the_project_holds_its_streams_and_modules(package):
    project = package[3]
    assert project.streams == ["PROJECT", "PROJECTwm", "VBA/Sheet1", "VBA/ThisWorkbook", "VBA/VexloBarcode",
                               "VBA/_VBA_PROJECT", "VBA/dir"]
    records = dict(project.records)
    assert records[0x0003] == (1252).to_bytes(2, "little") and records[0x0004] == b"VBAProject"
    assert re.search(r'^Module=VexloBarcode\r$', project.project_text, re.M)
    assert re.findall(r"^Document=(\w+)/&H00000000\r$", project.project_text, re.M) == ["ThisWorkbook", "Sheet1"]


def test_the_module_stream_holds_the_bas_file(package):
    with open(MODULE, encoding="ascii", newline="") as bas:
        source = bas.read()
    assert package[3].sources["VexloBarcode"] == source.replace("\r\n", "\n").replace("\n", "\r\n")


def test_the_workbook_registers_every_office_function(package):
    source = package[3].sources["ThisWorkbook"]
    assert source.startswith('Attribute VB_Name = "ThisWorkbook"\r\n')
    for function in office_functions.functions():
        assert re.search(rf'MacroOptions Macro:="{function.name}", Description:="{re.escape(function.description)}"',
                         source), function.name
        arguments = ", ".join(f'"{argument.description}"' for argument in function.arguments)
        assert f'MacroOptions Macro:="{function.name}", ArgumentDescriptions:=Array({arguments})' in source


def test_the_project_is_visible_and_not_protected(package):
    text = package[3].project_text
    project_id = re.search(r'^ID="(\{[0-9A-F-]+\})"\r$', text, re.M).group(1)
    values = dict(re.findall(r'^(CMG|DPB|GC)="([0-9A-F]+)"\r$', text, re.M))
    key = vba_project.project_key(project_id)
    assert decrypt(values["CMG"]) == (2, key, bytes(4))
    assert decrypt(values["DPB"]) == (2, key, bytes(1))
    assert decrypt(values["GC"]) == (2, key, b"\xff")


def test_the_dir_stream_lists_each_module_with_its_kind(package):
    """Document modules for the workbook and its sheet, a standard module;
    each stream starts with its source (there is no compiled code)."""
    records = package[3].records
    assert records[-1] == (0x0010, b"")
    assert [(m.name, m.stream, m.offset, m.procedural) for m in modules(records, "cp1252")] == [
        ("ThisWorkbook", "ThisWorkbook", 0, False), ("Sheet1", "Sheet1", 0, False),
        ("VexloBarcode", "VexloBarcode", 0, True)]
