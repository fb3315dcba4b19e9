"""Writes OpenDocument spreadsheets that carry the VexloBarcode module, the
same way for the ready sheet (labels.ods) and for the sheets the tests
load in LibreOffice: the module goes into the document's Standard library
as LibreOffice keeps a module imported from VBA, and the font text column
is set in "Vexlo Code 128" with room for the quiet zones.

Only the standard library is used; the files come out the same each time.
"""
import zipfile
from dataclasses import dataclass
from xml.sax.saxutils import escape, quoteattr

FAMILY = "Vexlo Code 128"
MODULE_NAME = "VexloBarcode"
# The font draws one module per 40 units of its 1000-unit em, and a quiet
# zone is 10 modules.
MODULE_PER_POINT = 40 / 1000
QUIET_ZONE_MODULES = 10
POINT_MM = 25.4 / 72

NAMESPACES = " ".join(f'xmlns:{prefix}="{uri}"' for prefix, uri in [
    ("office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"),
    ("style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"),
    ("text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"),
    ("table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"),
    ("fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"),
    ("number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"),
    ("svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"),
    ("of", "urn:oasis:names:tc:opendocument:xmlns:of:1.2"),
    ("script", "urn:oasis:names:tc:opendocument:xmlns:script:1.0"),
    ("ooo", "http://openoffice.org/2004/office"),
])


@dataclass
class Formula:
    """A cell formula in OpenFormula syntax, e.g. "VEXLOFONTTEXT([.A2];[.B2])"."""
    text: str


@dataclass
class Column:
    width_mm: float
    style: str = "Default"  # the default cell style of the column: Default, Text (what is typed stays text),
    # Wrapped (long text takes more lines), Header or Barcode


@dataclass
class Page:
    width_mm: float
    height_mm: float
    margin_mm: float


def quiet_zone_mm(font_size_pt):
    return QUIET_ZONE_MODULES * MODULE_PER_POINT * font_size_pt * POINT_MM


def libreoffice_module(bas_text):
    """The module's text as LibreOffice Basic runs it: in VBA mode."""
    return "Option VBASupport 1\n" + bas_text


def _cell(value, style):
    style_attribute = f' table:style-name="{style}"' if style else ""
    if value is None:
        return f"<table:table-cell{style_attribute}/>"
    if isinstance(value, Formula):
        return f"<table:table-cell{style_attribute} table:formula={quoteattr('of:=' + value.text)}/>"
    if isinstance(value, bool):
        shown = "TRUE" if value else "FALSE"
        return (f'<table:table-cell{style_attribute} office:value-type="boolean" '
                f'office:boolean-value="{str(value).lower()}"><text:p>{shown}</text:p></table:table-cell>')
    if isinstance(value, (int, float)):
        return (f'<table:table-cell{style_attribute} office:value-type="float" office:value="{value}">'
                f"<text:p>{value}</text:p></table:table-cell>")
    return (f'<table:table-cell{style_attribute} office:value-type="string">'
            f"<text:p>{_text(value)}</text:p></table:table-cell>")


def _text(value):
    """A string as paragraph content; each space as an element of its own,
    so that none is lost."""
    return "".join("<text:s/>" if c == " " else "<text:tab/>" if c == "\t" else "<text:line-break/>" if c == "\n"
                   else escape(c) for c in value)


def content_xml(sheet_name, columns, rows, print_range, header_rows):
    column_styles = "".join(
        f'<style:style style:name="co{i}" style:family="table-column"><style:table-column-properties '
        f'style:column-width="{column.width_mm}mm"/></style:style>' for i, column in enumerate(columns))
    column_elements = "".join(
        f'<table:table-column table:style-name="co{i}" table:default-cell-style-name="{column.style}"/>'
        for i, column in enumerate(columns))
    row_elements = "".join(
        '<table:table-row table:style-name="ro">' + "".join(
            _cell(value, "Header" if n < header_rows else columns[i].style if isinstance(value, Formula) else None)
            for i, value in enumerate(row)) + "</table:table-row>" for n, row in enumerate(rows))
    area = f' table:print-ranges="{print_range}"' if print_range else ""
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document-content {NAMESPACES} office:version="1.3">
<office:font-face-decls><style:font-face style:name="{FAMILY}" svg:font-family="'{FAMILY}'"/></office:font-face-decls>
<office:automatic-styles>{column_styles}
<style:style style:name="ro" style:family="table-row"><style:table-row-properties style:use-optimal-row-height="true"/></style:style>
<style:style style:name="ta" style:family="table" style:master-page-name="Labels"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name={quoteattr(sheet_name)} table:style-name="ta"{area}>
{column_elements}
{row_elements}
</table:table></office:spreadsheet></office:body></office:document-content>
"""


def styles_xml(font_size_pt, page):
    padding = f"{quiet_zone_mm(font_size_pt) + 0.5:.1f}mm"
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles {NAMESPACES} office:version="1.3">
<office:font-face-decls><style:font-face style:name="{FAMILY}" svg:font-family="'{FAMILY}'"/></office:font-face-decls>
<office:styles>
 <style:style style:name="Default" style:family="table-cell">
  <style:table-cell-properties style:vertical-align="middle"/></style:style>
 <number:text-style style:name="TextFormat"><number:text-content/></number:text-style>
 <style:style style:name="Text" style:family="table-cell" style:parent-style-name="Default"
  style:data-style-name="TextFormat"/>
 <style:style style:name="Wrapped" style:family="table-cell" style:parent-style-name="Default">
  <style:table-cell-properties fo:wrap-option="wrap"/></style:style>
 <style:style style:name="Header" style:family="table-cell" style:parent-style-name="Default">
  <style:text-properties fo:font-weight="bold"/></style:style>
 <style:style style:name="Barcode" style:family="table-cell" style:parent-style-name="Default">
  <style:table-cell-properties fo:padding-left="{padding}" fo:padding-right="{padding}" fo:padding-top="1mm"
   fo:padding-bottom="1mm" fo:wrap-option="no-wrap" style:shrink-to-fit="false"/>
  <style:paragraph-properties style:text-autospace="none"/>
  <style:text-properties style:font-name="{FAMILY}" fo:font-size="{font_size_pt}pt"
   style:font-name-asian="{FAMILY}" style:font-size-asian="{font_size_pt}pt"
   style:font-name-complex="{FAMILY}" style:font-size-complex="{font_size_pt}pt"/></style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="Page"><style:page-layout-properties fo:page-width="{page.width_mm}mm"
  fo:page-height="{page.height_mm}mm" fo:margin-top="{page.margin_mm}mm" fo:margin-bottom="{page.margin_mm}mm"
  fo:margin-left="{page.margin_mm}mm" fo:margin-right="{page.margin_mm}mm"
  style:print="charts drawings objects zero-values" style:print-page-order="ttb"/></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Labels" style:page-layout-name="Page">
 <style:header style:display="false"/><style:footer style:display="false"/></style:master-page></office:master-styles>
</office:document-styles>
"""


def module_xml(module_text):
    """A Basic module's file, as LibreOffice keeps it in a library."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE script:module PUBLIC '
            '"-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">\n'
            f'<script:module xmlns:script="http://openoffice.org/2000/script" script:name="{MODULE_NAME}" '
            f'script:language="StarBasic" script:moduleType="normal">{escape(module_text)}</script:module>\n')


def library_xml(library_name, readonly):
    """A Basic library's index, listing the module."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE library:library PUBLIC '
            '"-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "library.dtd">\n'
            f'<library:library xmlns:library="http://openoffice.org/2000/library" library:name="{library_name}" '
            f'library:readonly="{str(readonly).lower()}" library:passwordprotected="false">\n'
            f' <library:element library:name="{MODULE_NAME}"/>\n</library:library>\n')


def _library_files(module_text):
    libraries = ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE library:libraries PUBLIC '
                 '"-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "libraries.dtd">\n'
                 '<library:libraries xmlns:library="http://openoffice.org/2000/library" '
                 'xmlns:xlink="http://www.w3.org/1999/xlink">\n'
                 ' <library:library library:name="Standard" library:link="false"/>\n</library:libraries>\n')
    return {"Basic/script-lc.xml": libraries, "Basic/Standard/script-lb.xml": library_xml("Standard", False),
            f"Basic/Standard/{MODULE_NAME}.xml": module_xml(module_text)}


def write(path, sheet_name, columns, rows, *, module_text=None, font_size_pt=24, page=Page(297, 210, 10),
          print_range=None, header_rows=0):
    """Writes the spreadsheet: `rows` of cell values (str, number, bool,
    Formula or None) under `columns`, the first `header_rows` in bold;
    `module_text` (the .bas file's text) goes into the Standard library."""
    parts = {"content.xml": content_xml(sheet_name, columns, rows, print_range, header_rows),
             "styles.xml": styles_xml(font_size_pt, page)}
    if module_text is not None:
        parts.update(_library_files(libreoffice_module(module_text)))
    manifest = "".join(f' <manifest:file-entry manifest:full-path="{name}" manifest:media-type="text/xml"/>\n'
                       for name in parts)
    parts["META-INF/manifest.xml"] = (
        '<?xml version="1.0" encoding="UTF-8"?>\n<manifest:manifest '
        'xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">\n'
        ' <manifest:file-entry manifest:full-path="/" '
        'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>\n' + manifest +
        "</manifest:manifest>\n")
    with zipfile.ZipFile(path, "w") as archive:
        # The media type first and stored, as OpenDocument asks.
        archive.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        for name, text in parts.items():
            archive.writestr(zipfile.ZipInfo(name), text.encode("utf-8"), zipfile.ZIP_DEFLATED)
