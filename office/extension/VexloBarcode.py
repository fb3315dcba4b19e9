"""The Calc add-in of the VexloBarcode extension: the functions of
tables/office-functions.tsv (VEXLOFONTTEXT, VEXLOHUMANREADABLE,
VEXLOREFUSAL, ...) in every spreadsheet, with no macro in the document.

The functions call the VexloFontEncoder libraries: those the extension
carries for this platform (native/PLATFORM/), or else the system's (the
Debian packages). Cell values are translated as the VBA module translates
them; the few the library cannot take as they are (numbers out of range,
characters beyond U+00FF, unusual option values) and every call where no
library loads go to the function of that name in the extension's Basic
library, the VBA module, so that the module's rules and messages are the
one account of them. A refused item raises, which Calc shows as #VALUE!.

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
NAMES = {name: code for code, name in enumerate(BUILT["symbology_names"], start=BUILT["first_code"])}
LARGEST_NUMBER = 1e15  # numbers with more digits than a cell keeps exactly go to the module


class NotTaken(Exception):
    """Arguments that the module translates, not this add-in."""


def _library_files():
    """(folder, encoder, companion) of each place the libraries may be:
    the extension's own for this platform first, then the system's."""
    places = []
    if sys.platform == "win32":
        folder = "windows-x64" if struct.calcsize("P") == 8 else "windows-x86"
        names = ("VexloFontEncoder.dll", "VexloSymbolTools.dll")
    else:
        folder = "linux-" + platform.machine() if sys.platform.startswith("linux") else None
        names = ("libVexloFontEncoder.so.1", "libVexloSymbolTools.so.1")
    if folder:
        places.append([os.path.join(HERE, "native", folder, name) for name in names])
    places.append(list(names))  # on the system's library path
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


class Native:
    """The two libraries with the functions the add-in calls."""

    def __init__(self, encoder_path, companion_path):
        # The encoder first: the companion's dependency on it is then met.
        self.encoder, self.companion = _open(encoder_path), _open(companion_path)
        self.encoder.VexloEncode.argtypes = [ctypes.c_int16, ctypes.c_char_p, ctypes.c_int16, ctypes.c_char_p,
                                             ctypes.c_uint16, ctypes.c_char_p, ctypes.c_uint16]
        self.encoder.VexloEncode.restype = ctypes.c_int16
        self.companion.VexloEncodeCompact.argtypes = self.encoder.VexloEncode.argtypes
        self.companion.VexloEncodeCompact.restype = ctypes.c_int16
        self.companion.VexloCheckGs1Data.argtypes = [ctypes.c_int32, ctypes.c_char_p, ctypes.c_int32,
                                                     ctypes.c_void_p]
        self.companion.VexloCheckGs1Data.restype = ctypes.c_int32
        self.companion.VexloGetGs1Problem.argtypes = [ctypes.c_void_p, ctypes.c_int32, ctypes.c_void_p]
        self.companion.VexloGetGs1Problem.restype = ctypes.c_int32
        self.companion.VexloFreeGs1Problems.argtypes = [ctypes.c_void_p]
        self.companion.VexloFreeGs1Problems.restype = None
        self.companion.VexloExplainRefusal.argtypes = [ctypes.c_int16, ctypes.c_char_p, ctypes.c_int16,
                                                       ctypes.c_int16, ctypes.c_void_p, ctypes.c_void_p,
                                                       ctypes.c_char_p, ctypes.c_uint32]
        self.companion.VexloExplainRefusal.restype = ctypes.c_int32

    def encode(self, code, data, tilde, compact):
        """(refusal, font text, human-readable text) of `data` (bytes), as
        the module gives them: the refusal "" when encoded; with `compact`
        the shortest symbol. Calc calculates in several threads, and a call
        into a library lets others run: each call has buffers of its own."""
        size = BUILT["text_buffer_size"]
        font, human = ctypes.create_string_buffer(size), ctypes.create_string_buffer(size)
        encode = self.companion.VexloEncodeCompact if compact else self.encoder.VexloEncode
        if encode(code, data, tilde, font, size, human, size) == 1:
            return "", font.value.decode("latin-1"), human.value.decode("latin-1")
        # A cell's characters are its bytes; escapes make bytes that are
        # read as UTF-8, as the module reads them.
        naming = BUILT["name_utf8"] if tilde else BUILT["name_latin1"]
        message = ctypes.create_string_buffer(BUILT["refusal_message_size"])
        if self.companion.VexloExplainRefusal(code, data, tilde, naming, None, None, message, len(message)) < 0:
            raise MemoryError("out of memory")
        return message.value.decode("ascii"), "", ""


    def gs1_problems(self, code, data, tilde):
        """The GS1 check's problems of `data` (bytes), one a line as the vexlo
        tool prints them ("position N, (AI): error: MESSAGE [KIND]"), bytes
        named as the refusals name them."""
        flags = BUILT["tilde_escapes"] if tilde else BUILT["bytes_as_latin1"]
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
    """The libraries from the first place that has both, or None."""
    for encoder_path, companion_path in _library_files():
        if os.path.isabs(encoder_path) and not os.path.exists(encoder_path):
            continue
        try:
            return Native(encoder_path, companion_path)
        except (OSError, AttributeError):  # missing, another platform's, or without a function
            continue
    return None


def _data_text(data):
    """The data as text: a cell's text, or a whole number's digits. Calc
    gives an add-in an empty cell as the number 0, so 0 is an empty cell."""
    if data is None:
        return ""
    if isinstance(data, str):
        if any(ord(c) > 255 or c == "\0" for c in data):
            raise NotTaken()
        return data
    if isinstance(data, float) and data == int(data) and 0 <= data < LARGEST_NUMBER:
        return "" if data == 0 else str(int(data))
    raise NotTaken()


def _symbology_code(symbology):
    """A name in any case or a code; None and 0 (an empty cell) are auto."""
    if symbology is None or symbology == 0.0:
        return BUILT["first_code"]
    if isinstance(symbology, str):
        name = symbology.strip(" ").lower()
        if name in NAMES:
            return NAMES[name]
        if 0 < len(symbology) <= 9 and all("0" <= c <= "9" for c in symbology):
            symbology = float(symbology)
    if isinstance(symbology, float) and symbology == int(symbology) and int(symbology) in NAMES.values():
        return int(symbology)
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
        """(code, bytes, tilde, compact) of the arguments for the library, or
        None where the module is to answer."""
        if self.native is None:
            return None
        data, symbology, tilde, compact = arguments
        try:
            return (_symbology_code(symbology), _data_text(data).encode("latin-1"), _flag(tilde),
                    _flag(compact))
        except NotTaken:
            return None

    def encoding(self, arguments):
        """(refusal, font text, human-readable text) from the library, or
        None where the module is to answer."""
        taken = self.taken(arguments)
        if taken is None:
            return None
        if taken[1] == b"":
            return "", "", ""  # empty data gives empty texts, so that blank rows print nothing
        return self.native.encode(*taken)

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
        if taken is None:
            return self.module("VexloGs1Problems", *arguments)
        code, data_bytes, tilde_option, _ = taken
        return self.native.gs1_problems(code, data_bytes, tilde_option) if data_bytes else ""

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
