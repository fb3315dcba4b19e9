"""Writes the Excel files that carry the VBA module: VexloBarcode.xlsm, a
workbook with the ready label sheet (label_sheet.py), and VexloBarcode.xlam,
an add-in that gives every workbook the functions. Both are Office Open XML
packages (zip) with the VBA project written by vba_project.py; their
ThisWorkbook module gives Insert Function the functions' descriptions when
the file opens. The files come out the same each time.
"""
import zipfile
from xml.sax.saxutils import escape

import label_sheet
import office_functions
import sheet
import vba_project

# The project's id: fixed, so that the file is the same each time.
PROJECT_ID = "{6E3B4F5A-2C1D-4B8E-9A7F-3D5C1E2B4A60}"
MODULE_NAME = "VexloBarcode"
SHEET_NAME = "Labels"
WORKBOOK = "application/vnd.ms-excel.sheet.macroEnabled.main+xml"
ADD_IN = "application/vnd.ms-excel.addin.macroEnabled.main+xml"
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELATIONSHIPS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PACKAGE_RELATIONSHIPS = "http://schemas.openxmlformats.org/package/2006/relationships"
ROW_HEIGHT_PT = 32  # the 24-point bars and a little white above and below
# Excel's column width unit: one digit of the default font, 7 pixels at 96 dpi.
WIDTH_PER_MM = 96 / 25.4 / 7
MARGIN_INCHES = label_sheet.MARGIN_MM / 25.4

# Document modules: the workbook's and the sheet's, with the attributes the
# VBA editor gives them.
DOCUMENT_ATTRIBUTES = """Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = True
Attribute VB_TemplateDerived = False
Attribute VB_Customizable = True"""
WORKBOOK_CLASS = "{00020819-0000-0000-C000-000000000046}"
WORKSHEET_CLASS = "{00020820-0000-0000-C000-000000000046}"


def this_workbook(functions):
    registration = "\n".join(office_functions.register_in_excel(functions))
    return f"""Attribute VB_Name = "ThisWorkbook"
Attribute VB_Base = "0{WORKBOOK_CLASS}"
{DOCUMENT_ATTRIBUTES}
Option Explicit

' Gives Excel's Insert Function dialog the descriptions of the functions of
' the module {MODULE_NAME}. Programs without Application.MacroOptions
' (LibreOffice) skip it; the workbook stays as it was saved.
Private Sub Workbook_Open()
    Dim wasSaved As Boolean
    wasSaved = ThisWorkbook.Saved
    On Error Resume Next
{registration}
    ThisWorkbook.Saved = wasSaved
End Sub
"""


def sheet_module(code_name):
    return f"""Attribute VB_Name = "{code_name}"
Attribute VB_Base = "0{WORKSHEET_CLASS}"
{DOCUMENT_ATTRIBUTES}
"""


def vba_project_bin(module_source, functions):
    return vba_project.write([vba_project.Module("ThisWorkbook", vba_project.DOCUMENT, this_workbook(functions)),
                              vba_project.Module("Sheet1", vba_project.DOCUMENT, sheet_module("Sheet1")),
                              vba_project.Module(MODULE_NAME, vba_project.PROCEDURAL, module_source)],
                             PROJECT_ID)


def _xml(text):
    return '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n' + text


def _content_types(main_type):
    overrides = [("/xl/workbook.xml", main_type),
                 ("/xl/worksheets/sheet1.xml",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"),
                 ("/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"),
                 ("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"),
                 ("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml")]
    return _xml('<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                '<Default Extension="xml" ContentType="application/xml"/>'
                '<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>' +
                "".join(f'<Override PartName="{part}" ContentType="{kind}"/>' for part, kind in overrides) +
                "</Types>")


def _relationships(targets):
    return _xml(f'<Relationships xmlns="{PACKAGE_RELATIONSHIPS}">' + "".join(
        f'<Relationship Id="rId{n}" Type="{kind}" Target="{target}"/>'
        for n, (kind, target) in enumerate(targets, start=1)) + "</Relationships>")


def _workbook(print_area):
    defined = (f'<definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">{print_area}</definedName>'
               "</definedNames>") if print_area else ""
    return _xml(f'<workbook xmlns="{MAIN}" xmlns:r="{RELATIONSHIPS}"><workbookPr codeName="ThisWorkbook"/>'
                f'<bookViews><workbookView/></bookViews><sheets><sheet name="{SHEET_NAME}" sheetId="1" r:id="rId1"/>'
                f'</sheets>{defined}<calcPr calcId="0" fullCalcOnLoad="1"/></workbook>')


# Cell formats: 0 default, 1 header, 2 barcode (the font, centred, so that
# the white of a wide column is the quiet zone), 3 text (typed digits keep
# their leading zeros), 4 wrapped (long text takes more lines).
DEFAULT, HEADER, BARCODE, TEXT, WRAPPED = range(5)


def _styles():
    fonts = ('<font><sz val="11"/><name val="Calibri"/><family val="2"/></font>'
             '<font><b/><sz val="11"/><name val="Calibri"/><family val="2"/></font>'
             f'<font><sz val="{label_sheet.FONT_SIZE}"/><name val="{sheet.FAMILY}"/></font>')
    formats = ('<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
               '<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
               '<xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1">'
               '<alignment horizontal="center" vertical="center"/></xf>'
               '<xf numFmtId="49" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
               '<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1">'
               '<alignment vertical="center" wrapText="1"/></xf>')
    return _xml(f'<styleSheet xmlns="{MAIN}"><fonts count="3">{fonts}</fonts>'
                '<fills count="2"><fill><patternFill patternType="none"/></fill>'
                '<fill><patternFill patternType="gray125"/></fill></fills>'
                '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
                '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
                f'<cellXfs count="5">{formats}</cellXfs>'
                '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>')


def _cell(reference, value, style):
    attribute = f' s="{style}"' if style else ""
    if value is None:
        return f'<c r="{reference}"{attribute}/>' if style else ""
    if isinstance(value, label_sheet.Call):
        return f'<c r="{reference}"{attribute} t="str"><f>{escape(label_sheet.formula(value, "ooxml"))}</f></c>'
    if isinstance(value, bool):
        return f'<c r="{reference}"{attribute} t="b"><v>{int(value)}</v></c>'
    preserve = ' xml:space="preserve"' if value != value.strip() else ""
    return f'<c r="{reference}"{attribute} t="inlineStr"><is><t{preserve}>{escape(value)}</t></is></c>'


COLUMN_STYLES = {label_sheet.DATA: TEXT, label_sheet.PROBLEM: WRAPPED, label_sheet.TEXT: WRAPPED,
                 label_sheet.BARCODE: BARCODE}


def _worksheet(rows):
    """The label sheet: the header, then `rows`; or an empty sheet."""
    columns = "".join(f'<col min="{n + 1}" max="{n + 1}" width="{width * WIDTH_PER_MM:.1f}" customWidth="1" '
                      f'style="{COLUMN_STYLES.get(n, DEFAULT)}"/>'
                      for n, width in enumerate(label_sheet.WIDTHS_MM)) if rows else ""
    sheet_rows = []
    if rows:
        header = "".join(_cell(f"{label_sheet.column_letter(n)}1", text, HEADER)
                         for n, text in enumerate(label_sheet.HEADERS))
        sheet_rows.append(f'<row r="1">{header}</row>')
        for number, cells in enumerate(rows, start=2):
            body = "".join(_cell(f"{label_sheet.column_letter(n)}{number}", value, COLUMN_STYLES.get(n, DEFAULT))
                           for n, value in enumerate(cells))
            sheet_rows.append(f'<row r="{number}" ht="{ROW_HEIGHT_PT}" customHeight="1">{body}</row>')
    frozen = ('<sheetViews><sheetView workbookViewId="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" '
              'state="frozen"/></sheetView></sheetViews>' if rows else
              '<sheetViews><sheetView workbookViewId="0"/></sheetViews>')
    margin = f"{MARGIN_INCHES:.3f}"
    return _xml(f'<worksheet xmlns="{MAIN}" xmlns:r="{RELATIONSHIPS}"><sheetPr codeName="Sheet1"/>{frozen}'
                f'<sheetFormatPr defaultRowHeight="15"/>{f"<cols>{columns}</cols>" if columns else ""}'
                f'<sheetData>{"".join(sheet_rows)}</sheetData>'
                f'<pageMargins left="{margin}" right="{margin}" top="{margin}" bottom="{margin}" header="0" '
                'footer="0"/><pageSetup paperSize="9" orientation="portrait" scale="100"/></worksheet>')


def _document_properties(title):
    core = _xml('<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/'
                'core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/">'
                f"<dc:title>{escape(title)}</dc:title><dc:creator>VexloFontEncoder</dc:creator>"
                "</cp:coreProperties>")
    app = _xml('<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">'
               "<Application>Microsoft Excel</Application></Properties>")
    return core, app


def write(path, module_source, *, add_in, samples=None):
    """Writes the workbook (add_in False; the label sheet with `samples`,
    the path of samples.tsv) or the add-in (add_in True: an empty sheet)."""
    functions = office_functions.functions()
    office_functions.check_module(module_source, functions)
    rows = None if add_in else label_sheet.rows(samples)
    first, last = (label_sheet.column_letter(c) for c in label_sheet.PRINTED)
    print_area = None if add_in else f"{SHEET_NAME}!${first}$1:${last}${label_sheet.ROWS + 1}"
    core, app = _document_properties("Vexlo Barcode functions" if add_in else "Vexlo Barcode labels")
    parts = {
        "[Content_Types].xml": _content_types(ADD_IN if add_in else WORKBOOK),
        "_rels/.rels": _relationships([
            ("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument", "xl/workbook.xml"),
            ("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
             "docProps/core.xml"),
            ("http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties",
             "docProps/app.xml")]),
        "docProps/core.xml": core,
        "docProps/app.xml": app,
        "xl/workbook.xml": _workbook(print_area),
        "xl/_rels/workbook.xml.rels": _relationships([
            (f"{RELATIONSHIPS}/worksheet", "worksheets/sheet1.xml"), (f"{RELATIONSHIPS}/styles", "styles.xml"),
            ("http://schemas.microsoft.com/office/2006/relationships/vbaProject", "vbaProject.bin")]),
        "xl/styles.xml": _styles(),
        "xl/worksheets/sheet1.xml": _worksheet(rows),
    }
    with zipfile.ZipFile(path, "w") as archive:
        for name, text in parts.items():
            archive.writestr(zipfile.ZipInfo(name), text.encode("utf-8"), zipfile.ZIP_DEFLATED)
        archive.writestr(zipfile.ZipInfo("xl/vbaProject.bin"), vba_project_bin(module_source, functions),
                         zipfile.ZIP_DEFLATED)
