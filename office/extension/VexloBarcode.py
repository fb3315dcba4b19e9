"""The Calc add-in of the VexloBarcode extension: the functions of
tables/office-functions.tsv (VEXLOFONTTEXT, VEXLOHUMANREADABLE,
VEXLOREFUSAL, ...) in every spreadsheet, with no macro in the document.

The functions call the companion library VexloSymbolTools, which encodes
as every host does (VexloSymbologyCode, VexloEncodeItem): the one the
extension carries for this platform (native/PLATFORM/), or else the
system's (the Debian packages). Cell values are translated as the VBA
module translates them; the few the library cannot take as they are
(numbers out of range, unusual option values) and every call where no
library loads go to the function of that name in the extension's Basic
library, the VBA module, which follows the same rules in the same words.
A refused item raises, which Calc shows as #VALUE!.

Written for the Python of every LibreOffice still in use (3.8 on Windows).
"""
import ctypes
import json
import os
import platform
import struct
import sys

import unohelper
from com.sun.star.lang import XServiceInfo, XServiceName
from com.sun.star.uno import RuntimeException
from org.vexlofontencoder import XVexloBarcode

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "addin.json"), encoding="utf-8") as built:
    BUILT = json.load(built)  # written by make_extension.py from the headers and tables
SERVICE = BUILT["service"]
IMPLEMENTATION = SERVICE + ".Python"
SERVICES = (SERVICE, "com.sun.star.sheet.AddIn")
SCRIPT = "vnd.sun.star.script:VexloBarcode.VexloBarcode.{}?language=Basic&location=application"
LARGEST_NUMBER = 1e15  # numbers with more digits than a cell keeps exactly go to the module


class NotTaken(Exception):
    """Arguments that the module translates, not this add-in."""


def _library_files():
    """Each place the companion library may be: the extension's own for
    this platform first, then the system's."""
    places = []
    if sys.platform == "win32":
        folder = "windows-x64" if struct.calcsize("P") == 8 else "windows-x86"
        name = "VexloSymbolTools.dll"
    else:
        folder = "linux-" + platform.machine() if sys.platform.startswith("linux") else None
        name = "libVexloSymbolTools.so.1"
    if folder:
        places.append(os.path.join(HERE, "native", folder, name))
    places.append(name)  # on the system's library path
    return places


def _open(path):
    if sys.platform == "win32" and struct.calcsize("P") == 4:
        return ctypes.WinDLL(path)  # __stdcall on 32-bit Windows
    return ctypes.CDLL(path)


class _Gs1Problem(ctypes.Structure):
    """VexloGs1Problem, field by field."""
    _fields_ = [("structSize", ctypes.c_uint32), ("severity", ctypes.c_int32), ("position", ctypes.c_int32),
                ("length", ctypes.c_int32), ("ai", ctypes.c_char_p), ("kind", ctypes.c_char_p),
                ("message", ctypes.c_char_p), ("line", ctypes.c_char_p)]


class Refusal(ctypes.Structure):
    """VexloRefusal, field by field."""
    _fields_ = [("structSize", ctypes.c_uint32), ("reason", ctypes.c_int32), ("position", ctypes.c_int32),
                ("byteValue", ctypes.c_int32), ("character", ctypes.c_int32),
                ("message", ctypes.c_char * BUILT["refusal_message_size"])]


class Native:
    """The companion library with the functions the add-in calls."""

    def __init__(self, companion_path):
        self.companion = _open(companion_path)
        self.companion.VexloSymbologyCode.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_uint32]
        self.companion.VexloSymbologyCode.restype = ctypes.c_int32
        self.companion.VexloEncodeItem.argtypes = [ctypes.c_int32, ctypes.c_char_p, ctypes.c_uint32, ctypes.c_int32,
                                                   ctypes.c_char_p, ctypes.c_uint32, ctypes.c_char_p,
                                                   ctypes.c_uint32, ctypes.POINTER(Refusal)]
        self.companion.VexloEncodeItem.restype = ctypes.c_int32
        self.companion.VexloCheckGs1Data.argtypes = [ctypes.c_int32, ctypes.c_char_p, ctypes.c_int32,
                                                     ctypes.c_void_p]
        self.companion.VexloCheckGs1Data.restype = ctypes.c_int32
        self.companion.VexloGetGs1Problem.argtypes = [ctypes.c_void_p, ctypes.c_int32, ctypes.c_void_p]
        self.companion.VexloGetGs1Problem.restype = ctypes.c_int32
        self.companion.VexloFreeGs1Problems.argtypes = [ctypes.c_void_p]
        self.companion.VexloFreeGs1Problems.restype = None

    def symbology_code(self, name):
        """(code, "") of a symbology's name or digits, or (None, why not)."""
        message = ctypes.create_string_buffer(BUILT["refusal_message_size"])
        code = self.companion.VexloSymbologyCode(name.encode("utf-8", "surrogatepass"), message, len(message))
        if code == -2:
            raise MemoryError("out of memory")
        return (code, "") if code >= 0 else (None, message.value.decode("utf-8", "replace"))

    @staticmethod
    def data_bytes(text):
        """The bytes of a cell's `text` and the flag that names them: each
        character U+0000-U+00FF its byte, named as that character, when all
        are; other text as UTF-8."""
        try:
            return text.encode("latin-1"), BUILT["bytes_as_latin1"]
        except UnicodeEncodeError:
            return text.encode("utf-8", "surrogatepass"), 0

    def encode(self, code, text, tilde, compact):
        """(refusal, font text, human-readable text) of the cell's `text`,
        as the module gives them: the refusal "" when encoded; with `compact`
        the shortest symbol. A cell's characters are its bytes, named as
        those characters, when all are U+0000-U+00FF; other text is given as
        UTF-8. Calc calculates in several threads, and a call into a library
        lets others run: each call has buffers of its own."""
        data, flags = self.data_bytes(text)
        if tilde:
            flags |= BUILT["tilde_escapes"]
        if compact:
            flags |= BUILT["compact_symbol"]
        size = BUILT["text_buffer_size"]
        font, human = ctypes.create_string_buffer(size), ctypes.create_string_buffer(size)
        refusal = Refusal(structSize=ctypes.sizeof(Refusal))
        result = self.companion.VexloEncodeItem(code, data, len(data), flags, font, size, human, size,
                                                ctypes.byref(refusal))
        if result == -2:
            raise MemoryError("out of memory")
        if result != 0:
            return refusal.message.decode("utf-8", "replace"), "", ""
        return "", font.value.decode("latin-1"), human.value.decode("latin-1")

    def gs1_problems(self, code, text, tilde):
        """The GS1 check's problems of the cell's `text`, one a line as the
        vexlo tool prints them ("position N, (AI): error: MESSAGE [KIND]"),
        bytes named as the refusals name them."""
        data, naming = self.data_bytes(text)
        flags = BUILT["tilde_escapes"] if tilde else naming
        problems = ctypes.c_void_p()
        count = self.companion.VexloCheckGs1Data(code, data, flags, ctypes.byref(problems))
        if count < 0:
            return ""  # no GS1 symbology
        try:
            lines = []
            for index in range(count):
                problem = _Gs1Problem(structSize=ctypes.sizeof(_Gs1Problem))
                self.companion.VexloGetGs1Problem(problems, index, ctypes.byref(problem))
                lines.append(problem.line.decode("ascii"))
            return "\n".join(lines)
        finally:
            self.companion.VexloFreeGs1Problems(problems)


def load_native():
    """The companion library from the first place that has it, or None."""
    for companion_path in _library_files():
        if os.path.isabs(companion_path) and not os.path.exists(companion_path):
            continue
        try:
            return Native(companion_path)
        except (OSError, AttributeError):  # missing, another platform's, or without a function
            continue
    return None


def _data_text(data):
    """The data as text: a cell's text, or a whole number's digits. Calc
    gives an add-in an empty cell as the number 0, so 0 is an empty cell."""
    if data is None:
        return ""
    if isinstance(data, str):
        return data
    if isinstance(data, float) and data == int(data) and 0 <= data < LARGEST_NUMBER:
        return "" if data == 0 else str(int(data))
    raise NotTaken()


def _symbology_name(symbology):
    """The symbology as a name for VexloSymbologyCode: a name, or a whole
    number's digits; None and 0 (an empty cell) are the default."""
    if symbology is None or symbology == 0.0:
        return "auto"
    if isinstance(symbology, str):
        return symbology
    if isinstance(symbology, float) and symbology == int(symbology) and abs(symbology) < LARGEST_NUMBER:
        return str(int(symbology))
    raise NotTaken()


def _flag(value):
    """The tilde or compact option: 1 or 0."""
    if value is None:
        return 0
    if isinstance(value, (bool, float)):
        return 1 if value else 0
    if isinstance(value, str) and value.strip(" ").upper() in ("TRUE", "1", "FALSE", "0", ""):
        return 1 if value.strip(" ").upper() in ("TRUE", "1") else 0
    raise NotTaken()


class VexloBarcode(unohelper.Base, XVexloBarcode, XServiceName, XServiceInfo):
    def __init__(self, context):
        self.context = context
        self.scripts = {}
        self.native = load_native()

    def module(self, function, data, symbology, tilde, compact):
        """The Basic function's result."""
        if function not in self.scripts:
            factory = self.context.ServiceManager.createInstanceWithContext(
                "com.sun.star.script.provider.MasterScriptProviderFactory", self.context)
            self.scripts[function] = factory.createScriptProvider("").getScript(SCRIPT.format(function))
        # An empty cell, as the module has it (Calc gives an add-in the
        # number 0 for one).
        if isinstance(data, float) and data == 0:
            data = None
        if isinstance(symbology, float) and symbology == 0:
            symbology = None
        result, _, _ = self.scripts[function].invoke((data, symbology, tilde, compact), (), ())
        return result

    def taken(self, arguments):
        """(symbology name, text, tilde, compact) of the arguments for the
        library, or None where the module is to answer."""
        if self.native is None:
            return None
        data, symbology, tilde, compact = arguments
        try:
            return _symbology_name(symbology), _data_text(data), _flag(tilde), _flag(compact)
        except NotTaken:
            return None

    def encoding(self, arguments):
        """(refusal, font text, human-readable text) from the library, or
        None where the module is to answer."""
        taken = self.taken(arguments)
        if taken is None:
            return None
        if taken[1] == "":
            return "", "", ""  # empty data gives empty texts, so that blank rows print nothing
        name, text, tilde_option, compact_option = taken
        code, why_not = self.native.symbology_code(name)
        if code is None:
            return why_not, "", ""
        return self.native.encode(code, text, tilde_option, compact_option)

    def text(self, function, field, arguments):
        result = self.encoding(arguments)
        if result is None:
            text = self.module(function, *arguments)
            if isinstance(text, tuple):  # the module's cell error: refused
                raise RuntimeException(self.module("VexloRefusal", *arguments), self)
            return text
        if result[0]:
            raise RuntimeException(result[0], self)
        return result[field]

    def vexloFontText(self, data, symbology, tilde, compact):
        return self.text("VexloFontText", 1, (data, symbology, tilde, compact))

    def vexloHumanReadable(self, data, symbology, tilde, compact):
        return self.text("VexloHumanReadable", 2, (data, symbology, tilde, compact))

    def vexloRefusal(self, data, symbology, tilde, compact):
        arguments = (data, symbology, tilde, compact)
        result = self.encoding(arguments)
        return self.module("VexloRefusal", *arguments) if result is None else result[0]

    def vexloGs1Problems(self, data, symbology, tilde, compact):
        """The library's GS1 check; the module checks only check digits."""
        arguments = (data, symbology, tilde, compact)
        taken = self.taken(arguments)
        code = None if taken is None else self.native.symbology_code(taken[0])[0]
        # The check reads its data up to a zero byte: the module answers for that.
        if code is None or "\0" in taken[1]:
            return self.module("VexloGs1Problems", *arguments)
        name, text, tilde_option, _ = taken
        return self.native.gs1_problems(code, text, tilde_option) if text else ""

    def getServiceName(self):
        return SERVICE

    def getImplementationName(self):
        return IMPLEMENTATION

    def supportsService(self, name):
        return name in SERVICES

    def getSupportedServiceNames(self):
        return SERVICES


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(VexloBarcode, IMPLEMENTATION, SERVICES)
