"""The office functions as tables/office-functions.tsv lists them, and what
is made from that table: the LibreOffice add-in's interface (IDL) and
function descriptions (CalcAddIns.xcu), and the Excel workbooks' code that
gives Insert Function the descriptions. `check_module` holds the VBA
module's public functions to the table."""
import os
import re
import sys
from dataclasses import dataclass
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tables"))
import tables  # noqa: E402

ADDIN_SERVICE = "org.vexlofontencoder.VexloBarcode"
CATEGORY = "Vexlo Barcode"
VBA_LINE_LIMIT = 1023  # characters in a line of VBA code


@dataclass(frozen=True)
class Argument:
    name: str
    description: str


@dataclass(frozen=True)
class Function:
    name: str
    description: str
    arguments: tuple

    @property
    def method(self):
        """The add-in's method: the name in lower camel case."""
        return self.name[0].lower() + self.name[1:]


def _filled(description):
    """A description with {names}: the symbologies of tables/symbologies.tsv."""
    names = ", ".join(f"{row['name']} ({row['code']})" for row in tables.read("symbologies"))
    return description.replace("{names}", names)


def functions():
    rows = tables.read("office-functions")
    arguments = {row["name"]: Argument(row["name"], _filled(row["description"]))
                 for row in rows if row["kind"] == "argument"}
    found = [Function(row["name"], row["description"], tuple(arguments[a] for a in row["arguments"].split()))
             for row in rows if row["kind"] == "function"]
    for text in [f.description for f in found] + [a.description for a in arguments.values()]:
        if len(text) > 255:
            raise ValueError(f"tables/office-functions.tsv: a description of {len(text)} characters: {text[:40]}...")
    return found


def check_module(bas_text, listed):
    """Raises ValueError unless the module's public functions are those
    listed, with the same arguments in the same order."""
    joined = re.sub(r" _\r?\n\s*", " ", bas_text)  # declarations continued on the next line
    declared = {name: tuple(re.sub(r"^(Optional |ByVal |ByRef )*", "", argument.strip()).split()[0]
                            for argument in parameters.split(",") if argument.strip())
                for name, parameters in re.findall(r"^Public Function (\w+)\(([^)]*)\)", joined, re.M)}
    wanted = {f.name: tuple(a.name for a in f.arguments) for f in listed}
    if declared != wanted:
        raise ValueError(f"the module's public functions {declared} are not those of tables/office-functions.tsv "
                         f"{wanted}")


def idl(listed):
    methods = "\n".join(f"        any {f.method}({', '.join(f'[in] any {a.name.lower()}' for a in f.arguments)});"
                        for f in listed)
    return f"""// Generated from tables/office-functions.tsv: the Calc add-in's functions.
module org {{ module vexlofontencoder {{
    interface XVexloBarcode : com::sun::star::uno::XInterface {{
{methods}
    }};
}}; }};
"""


def _value(text):
    return f'<value xml:lang="en-US">{escape(text)}</value>'


def calc_add_ins(listed):
    """The add-in's functions as Calc shows them: names, descriptions,
    arguments."""
    nodes = []
    for f in listed:
        parameters = "".join(
            f'      <node oor:name="{a.name.lower()}" oor:op="replace">\n'
            f'       <prop oor:name="DisplayName">{_value(a.name)}</prop>\n'
            f'       <prop oor:name="Description">{_value(a.description)}</prop>\n'
            "      </node>\n" for a in f.arguments)
        nodes.append(f'    <node oor:name="{f.method}" oor:op="replace">\n'
                     f'     <prop oor:name="DisplayName">{_value(f.name.upper())}</prop>\n'
                     f'     <prop oor:name="Description">{_value(f.description)}</prop>\n'
                     '     <prop oor:name="Category"><value>Text</value></prop>\n'
                     f'     <node oor:name="Parameters">\n{parameters}     </node>\n    </node>\n')
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated from tables/office-functions.tsv: the add-in's functions as Calc shows them. -->
<oor:component-data xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema"
 oor:name="CalcAddIns" oor:package="org.openoffice.Office">
 <node oor:name="AddInInfo">
  <node oor:name="{ADDIN_SERVICE}" oor:op="replace">
   <node oor:name="AddInFunctions">
{"".join(nodes)}   </node>
  </node>
 </node>
</oor:component-data>
"""


def _vba_string(text):
    return '"' + text.replace('"', '""') + '"'


def register_in_excel(listed):
    """VBA lines that give Excel's Insert Function each function's
    description and category, then its arguments' descriptions (Excel 2010
    and later; an older Excel skips them alone)."""
    lines = []
    for f in listed:
        lines.append(f"    Application.MacroOptions Macro:={_vba_string(f.name)}, "
                     f"Description:={_vba_string(f.description)}, Category:={_vba_string(CATEGORY)}")
        descriptions = ", ".join(_vba_string(a.description) for a in f.arguments)
        lines.append(f"    Application.MacroOptions Macro:={_vba_string(f.name)}, "
                     f"ArgumentDescriptions:=Array({descriptions})")
    for line in lines:
        if len(line) > VBA_LINE_LIMIT:
            raise ValueError(f"a line of {len(line)} characters, more than VBA reads: {line[:60]}...")
    return lines
