Attribute VB_Name = "VexloBarcode"
' VexloBarcode: Code 128 barcodes with the "Vexlo Code 128" font, in plain VBA.
'
' The font text this module gives, set in the font, draws the whole symbol:
' start character, data, check character and stop character. It is the font
' text the VexloFontEncoder library gives for the same data, computed here
' without the library (no Declare, nothing that only Windows has), so that
' it works wherever VBA or LibreOffice Basic runs. Its characters are
' U+0021-U+007E and U+00C0-U+00CC whatever the locale.
'
' Functions for cell formulas (and for macros):
'   VexloFontText(Data, [Symbology], [Tilde], [Compact])   the font text, or #VALUE!
'   VexloHumanReadable(Data, [Symbology], [Tilde], [Compact]) the text under the bars
'   VexloRefusal(Data, [Symbology], [Tilde], [Compact])   "" or why Data is refused
'   VexloGs1Problems(Data, [Symbology], [Tilde], [Compact]) "" or what is wrong
'     with GS1 data, in the tool's words; the module checks only the check
'     digit of GTIN-14 and SSCC-18 data given in full (the LibreOffice
'     extension's function, over the library, checks everything)
' Symbology is a code 100-107 or a name for it in any case, the vexlo tool's
' or the C header's: auto (100, the default), a, b, c, gs1, gs1-bracketed,
' gtin14, sscc18; Code128Auto, ..., Sscc18. Tilde TRUE
' decodes ~dNNN escapes into the byte NNN. Compact TRUE gives the shortest
' symbol (the fewest symbol characters), as VexloEncodeCompact does; FALSE
' (the default) the library's VexloEncode symbol. An empty Data gives empty texts,
' so that formulas filled down over blank rows print nothing. Characters
' above U+007F have no Code 128 symbol and are refused, as are numbers with
' more digits than a cell keeps exactly (enter such data as text) and error
' values (#N/A, #DIV/0!, ...). In a sheet, =IFERROR(VexloFontText(A2), "")
' keeps a refused row's barcode cell empty.
'
' Importing it (not pasting it: the VBA editor takes the first line, the
' Attribute line, for code and stops there):
'   Excel (Windows and Mac): VexloBarcode.xlsm holds it and a label sheet,
'     and the add-in VexloBarcode.xlam gives it to every workbook; or
'     Developer > Visual Basic (Alt+F11), File > Import File..., this file.
'   Word, Access: File > Import File... in their Visual Basic editor; call
'     the functions from macros.
'   LibreOffice Calc: open VexloBarcode.xlsm, or install the extension
'     VexloBarcode.oxt; Writer calls the functions from macros.
Option Explicit

' The font character of each symbol value 0-105, then that of the stop
' pattern, as hexadecimal character codes (kept equal to the encoder's
' bar-pattern table at build time).
Private Const FontCharacterCodes As String = _
    "C0 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F " & _
    "40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F " & _
    "60 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E C1 " & _
    "C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC"
Private Const StopPattern As Long = 106

' Symbology names in the order of their codes 100-107: the vexlo tool's and
' the C header's (kept equal to tables/symbologies.tsv at build time).
Private Const SymbologyNames As String = "auto a b c gs1 gs1-bracketed gtin14 sscc18"
Private Const SymbologyHeaderNames As String = _
    "Code128Auto Code128A Code128B Code128C Gs1128 Gs1128Bracketed Gtin14 Sscc18"
Private Const Code128A As Long = 101
Private Const Code128B As Long = 102
Private Const Code128C As Long = 103
Private Const Gs1128 As Long = 104
Private Const Gs1128Bracketed As Long = 105
Private Const Gtin14 As Long = 106
Private Const Sscc18 As Long = 107
' Identifiers as people hold them, their check digit included: names in
' the order of their codes 110-111 (kept equal to tables/symbologies.tsv at
' build time).
Private Const IdentifierNames As String = "gtin sscc"
Private Const IdentifierHeaderNames As String = "VexloGtin VexloSscc"
Private Const VexloGtin As Long = 110
Private Const VexloSscc As Long = 111

' The AIs of predefined length with the length of their values (AI=length;
' "n" is a last digit 0-5), as the GS1 Barcode Syntax Dictionary marks them
' (kept equal to the library's table at build time).
Private Const PredefinedLengths As String = _
    "00=18 01=14 02=14 03=14 11=6 12=6 13=6 15=6 16=6 17=6 20=2 " & _
    "410=13 411=13 412=13 413=13 414=13 415=13 416=13 417=13 " & _
    "310n=6 311n=6 312n=6 313n=6 314n=6 315n=6 316n=6 320n=6 321n=6 322n=6 323n=6 324n=6 325n=6 326n=6 " & _
    "327n=6 328n=6 329n=6 330n=6 331n=6 332n=6 333n=6 334n=6 335n=6 336n=6 337n=6 340n=6 341n=6 342n=6 " & _
    "343n=6 344n=6 345n=6 346n=6 347n=6 348n=6 349n=6 350n=6 351n=6 352n=6 353n=6 354n=6 355n=6 356n=6 " & _
    "357n=6 360n=6 361n=6 362n=6 363n=6 364n=6 365n=6 366n=6 367n=6 368n=6 369n=6"

' The GS1 check's message for a wrong check digit of GTIN-14 or SSCC-18 data.
Private Const MessageGs1WrongCheckDigit As String = "the check digit is {given}, but the first {digits} " & _
    "digits give {computed}: the encoder writes {computed}, so a mistyped digit would give another, " & _
    "valid-looking {name}"

' No text of this many characters is given, as the library gives none.
Private Const TextLimit As Long = 4096

' The messages every host gives, {field} filled in (kept equal to
' tables/messages.tsv at build time).
Private Const MessagePosition As String = "position {position}"
Private Const MessageDecodedPosition As String = "position {position} of the decoded data"
Private Const MessageZeroByte As String = "a zero byte at position {position} would end the data: write it as ~d000 with the tilde option"
Private Const MessageUnknownSymbology As String = "unknown symbology '{name}': use auto, a, b, c, gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc, or a code 100-107 or 110-111"
Private Const MessageNoSymbolCharacter As String = "character U+{code} at {at} has no Code 128 symbol"
Private Const MessageNoSymbolByte As String = "byte 0x{byte} at {at} has no Code 128 symbol"
Private Const MessageZeroInElement As String = "a zero byte (~d000) has no place in a GTIN-14 or SSCC-18"
Private Const MessageBracketInElement As String = "'{character}' at {at} has no place in a GTIN-14 or SSCC-18"
Private Const MessageHumanReadableLong As String = "data too long: the human-readable text would be {limit} bytes or more"
Private Const MessageFontTextLong As String = "data too long: its font text would be {limit} bytes or more"
Private Const MessageGtinNotDigit As String = "{what} is not a digit: a GTIN has digits only (spaces and hyphens between them are left out)"
Private Const MessageSsccNotDigit As String = "{what} is not a digit: an SSCC has digits only (spaces and hyphens between them are left out)"
Private Const MessageGtinLength As String = "a GTIN has 8, 12, 13 or 14 digits with its check digit, but this has {digits}"
Private Const MessageSsccLength As String = "an SSCC has 18 digits with its check digit, but this has {digits}"
Private Const MessageSsccWithoutCheckDigit As String = "an SSCC has 18 digits with its check digit, but this has 17 digits: for the 17 digits before the check digit, use sscc18 (107), which adds it"
Private Const MessageIdentifierCheckDigit As String = "the {identifier}'s check digit is {given}, but the digits before it give {computed}: a digit is wrong or two are swapped"

Private Const SetA As Long = 1
Private Const SetB As Long = 2
Private Const SetC As Long = 3
Private Const CodeB As Long = 100
Private Const CodeA As Long = 101
Private Const Shift As Long = 98
Private Const Fnc1 As Long = 102
' An FNC1 among the items of the shortest symbol, beside bytes 0-127.
Private Const CompactFnc1 As Long = 128
Private Const StartA As Long = 103
Private Const StartB As Long = 104
Private Const StartC As Long = 105

Private FontCharacter(0 To StopPattern) As String
Private FontCharactersRead As Boolean

' What one call works out.
Private Type Encoding
    Refusal As String
    FontText As String
    HumanReadable As String
    Problems As String
End Type

Public Function VexloFontText(Data As Variant, Optional Symbology As Variant, Optional Tilde As Variant, _
                              Optional Compact As Variant) As Variant
    Dim result As Encoding
    result = Encode(Data, Symbology, Tilde, Compact)
    If result.Refusal <> "" Then
        VexloFontText = CellError()
    Else
        VexloFontText = result.FontText
    End If
End Function

Public Function VexloHumanReadable(Data As Variant, Optional Symbology As Variant, Optional Tilde As Variant, _
                                   Optional Compact As Variant) As Variant
    Dim result As Encoding
    result = Encode(Data, Symbology, Tilde, Compact)
    If result.Refusal <> "" Then
        VexloHumanReadable = CellError()
    Else
        VexloHumanReadable = result.HumanReadable
    End If
End Function

Public Function VexloRefusal(Data As Variant, Optional Symbology As Variant, Optional Tilde As Variant, _
                             Optional Compact As Variant) As Variant
    Dim result As Encoding
    result = Encode(Data, Symbology, Tilde, Compact)
    VexloRefusal = result.Refusal
End Function

Public Function VexloGs1Problems(Data As Variant, Optional Symbology As Variant, Optional Tilde As Variant, _
                                 Optional Compact As Variant) As Variant
    Dim result As Encoding
    result = Encode(Data, Symbology, Tilde, Compact)
    VexloGs1Problems = result.Problems
End Function

' #VALUE! in a cell. VBA hosts take CVErr for it; LibreOffice shows CVErr
' as text, but gives #VALUE! for an array of three dimensions. LibreOffice
' Basic is told apart by its AscW, which is never negative.
Private Function CellError() As Variant
    If AscW(ChrW(&HFFFF)) > 0 Then
        Dim cube(0, 0, 0) As Variant
        CellError = cube
    Else
        CellError = CVErr(2015)
    End If
End Function

' Each step leaves the refusal empty or says why the data is refused.
' LibreOffice Basic takes some 50 microseconds for each procedure call that
' runs more than a few statements, far longer than the statements take: the
' common path (text data, a symbology name, the options as TRUE or FALSE)
' runs in a few procedures, with the work for each byte in loops within
' them.
Private Function Encode(Data As Variant, Optional Symbology As Variant, Optional Tilde As Variant, _
                        Optional Compact As Variant) As Encoding
    Dim result As Encoding, given As Variant, text As String, code As Long, tildeOn As Boolean, compactOn As Boolean
    On Error GoTo Failed
    given = Data
    If VarType(given) = vbString Then
        text = given
    Else
        result.Refusal = DataText(Data, given, text)
    End If
    ' Empty data gives empty texts whatever the other arguments are.
    If result.Refusal = "" And text <> "" Then
        code = 100
        If Not IsMissing(Symbology) Then result.Refusal = SymbologyCode(code, Symbology)
    End If
    If result.Refusal = "" And text <> "" And Not IsMissing(Tilde) Then
        result.Refusal = FlagOption(tildeOn, Tilde, "tilde")
    End If
    If result.Refusal = "" And text <> "" And Not IsMissing(Compact) Then
        result.Refusal = FlagOption(compactOn, Compact, "compact")
    End If
    If result.Refusal = "" And text <> "" Then
        result.Refusal = EncodeText(code, text, tildeOn, compactOn, result.FontText, result.HumanReadable, _
                                    result.Problems)
    End If
    Encode = result
    Exit Function
Failed:
    result.Refusal = Err.Description
    Encode = result
End Function

' ---- Arguments ---------------------------------------------------------
' A cell reference can reach the functions as a range object (LibreOffice's
' VBA mode passes one): assigning it to a variant takes its value.

Private Function SymbologyCode(code As Long, Symbology As Variant) As String
    Dim given As Variant
    code = 100
    given = Symbology
    If IsEmpty(given) Then Exit Function
    If VarType(given) = vbString Then
        code = NamedCode(SymbologyNames, given, 100)
        If code = 0 Then code = NamedCode(SymbologyHeaderNames, given, 100)
        If code = 0 Then code = NamedCode(IdentifierNames, given, VexloGtin)
        If code = 0 Then code = NamedCode(IdentifierHeaderNames, given, VexloGtin)
        If code > 0 Then Exit Function
        ' The digits of a code, as they are written.
        If IsWholeNumber(given) Then
            If CStr(CLng(given)) = given And IsCode(CLng(given)) Then
                code = CLng(given)
                Exit Function
            End If
        End If
    ElseIf IsNumeric(given) And VarType(given) <> vbBoolean Then
        If given = Int(given) And given >= 0 And given < 1000 Then
            If IsCode(CLng(given)) Then
                code = CLng(given)
                Exit Function
            End If
        End If
    End If
    SymbologyCode = Replace(MessageUnknownSymbology, "{name}", ShownName(CStr(given)))
End Function

' The code of `name` among `names` (in the order of the codes from
' `first`), in any case: its place among the names, each between spaces; 0
' for none.
Private Function NamedCode(names As String, name As Variant, first As Long) As Long
    Dim found As Long
    If name = "" Or InStr(name, " ") > 0 Then Exit Function
    found = InStr(" " & LCase$(names) & " ", " " & LCase$(name) & " ")
    If found > 0 Then NamedCode = first + Len(Left$(names, found)) - Len(Replace(Left$(names, found), " ", ""))
End Function

' The codes of the symbologies: 100-107, and the identifiers 110-111.
Private Function IsCode(code As Long) As Boolean
    IsCode = (code >= 100 And code <= 107) Or code = VexloGtin Or code = VexloSscc
End Function

' A name as a message quotes it: control characters as "?", cut after 24
' characters.
Private Function ShownName(name As String) As String
    Dim i As Long, c As Long
    For i = 1 To Len(name)
        If i > 24 Then
            ShownName = ShownName & "..."
            Exit Function
        End If
        c = AscW(Mid$(name, i, 1))
        If c >= 0 And c < 32 Or c = 127 Then
            ShownName = ShownName & "?"
        Else
            ShownName = ShownName & Mid$(name, i, 1)
        End If
    Next i
End Function

' The option `name` (tilde, compact): TRUE or FALSE, a number, text or an
' empty cell.
Private Function FlagOption(flagOn As Boolean, setting As Variant, name As String) As String
    Dim given As Variant
    given = setting
    flagOn = False
    Select Case VarType(given)
    Case vbEmpty
    Case vbBoolean, vbInteger, vbLong, vbSingle, vbDouble, vbByte, vbCurrency
        flagOn = (given <> 0)
    Case vbString
        Select Case UCase$(Trim$(given))
        Case "TRUE", "1"
            flagOn = True
        Case "FALSE", "0", ""
        Case Else
            FlagOption = "the " & name & " option is '" & given & "'; use TRUE or FALSE"
        End Select
    Case Else
        FlagOption = "the " & name & " option must be TRUE or FALSE"
    End Select
End Function

' The data that is not text (`given`, its value) as text. A number is taken
' as its digits, but only as many as a cell keeps exactly: a longer one has
' already lost its last digits.
Private Function DataText(Data As Variant, given As Variant, text As String) As String
    Dim shown As String
    If IsArray(given) Then
        DataText = "the data must be one value, not several cells"
        Exit Function
    End If
    If IsObject(Data) Then
        If ShowsError(Data, given, shown) Then
            DataText = "the data is the error value " & shown
            Exit Function
        End If
    End If
    Select Case VarType(given)
    Case vbEmpty, vbNull
        text = ""
    Case vbError
        DataText = "the data is the error value " & ErrorName(given)
    Case vbString
        text = given
    Case vbInteger, vbLong, vbSingle, vbDouble, vbByte, vbCurrency
        If given < 0 Or given >= 1E+15 Or given <> Int(given) Then
            DataText = "the number " & CStr(given) & " is not a whole number of at most 15 digits; " & _
                       "enter the data as text"
        Else
            text = Format$(given, "0")
        End If
    Case Else
        text = CStr(given)
    End Select
End Function

' Whether a cell holds an error where its value reads as a number: in
' LibreOffice's VBA mode a cell with #N/A or Err:502 gives the value 0,
' and only its text, `shown`, names the error. (The cell is an Object
' here: LibreOffice Basic stops a procedure that names a property of a
' Variant that holds no object, even where that line does not run.)
Private Function ShowsError(ByVal cell As Object, value As Variant, shown As String) As Boolean
    If VarType(value) <> vbDouble Then Exit Function
    If value <> 0 Then Exit Function
    shown = cell.Text
    Select Case shown
    Case "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"
        ShowsError = True
    Case Else
        ShowsError = shown Like "Err:###"
    End Select
End Function

' The name Excel shows for an error value: that of its number, which an
' error value gives only to a comparison.
Private Function ErrorName(value As Variant) As String
    Dim numbers() As String, names() As String, i As Long
    numbers = Split("2000 2007 2015 2023 2029 2036 2042", " ")
    names = Split("#NULL! #DIV/0! #VALUE! #REF! #NAME? #NUM! #N/A", " ")
    For i = 0 To UBound(numbers)
        If value = CVErr(CLng(numbers(i))) Then
            ErrorName = names(i)
            Exit Function
        End If
    Next i
    ErrorName = CStr(value)
End Function

Private Function IsWholeNumber(text As Variant) As Boolean
    Dim i As Long, c As Long
    If Len(text) = 0 Or Len(text) > 9 Then Exit Function
    For i = 1 To Len(text)
        c = AscW(Mid$(text, i, 1))
        If c < 48 Or c > 57 Then Exit Function
    Next i
    IsWholeNumber = True
End Function

' ---- Tilde escapes -----------------------------------------------------

' Decodes ~dNNN escapes in place and returns the new count. The three
' characters after ~d need not be digits: each counts as its byte value
' (128-255 as negative) minus 48, and a value outside 0-255 becomes 255.
Private Function DecodeTildeEscapes(bytes() As Long, count As Long) As Long
    Dim i As Long, n As Long, v As Long, k As Long, digit As Long
    Do While i < count
        If bytes(i) = 126 And i + 4 < count And bytes(i + 1) = 100 Then
            v = 0
            For k = i + 2 To i + 4
                digit = bytes(k) - 48
                If bytes(k) >= 128 Then digit = digit - 256
                v = 10 * v + digit
            Next k
            If v < 0 Or v > 255 Then v = 255
            bytes(n) = v
            i = i + 5
        Else
            bytes(n) = bytes(i)
            i = i + 1
        End If
        n = n + 1
    Loop
    DecodeTildeEscapes = n
End Function

' ---- Refusals and texts ------------------------------------------------

' Encodes `text` for symbology `code`, or says why it is refused, in the
' words of the vexlo tool. Each character of the text is a byte, when all
' are U+0000-U+00FF (the text is read as UTF-16 code units), named as the
' character it is; a text with a character beyond them is UTF-8 to the
' library, and named as the tool names UTF-8. A zero character is refused
' first. With the tilde option the escapes are decoded first, and bytes are
' named as UTF-8.
Private Function EncodeText(ByVal code As Long, text As String, ByVal tildeOn As Boolean, compactOn As Boolean, _
                            fontText As String, humanReadable As String, problems As String) As String
    Dim units() As Byte, bytes() As Long, count As Long, i As Long, c As Long, zero As Long
    Dim firstHigh As Long, shownLength As Long, elementString As Boolean, badByte As String
    Dim values() As Long, n As Long, sum As Long, characters() As String, asUtf8 As Boolean
    units = text
    ReDim bytes(0 To Len(text))
    For i = 0 To UBound(units) - 1 Step 2
        c = units(i) + 256& * units(i + 1)
        If c > 255 Or c = 0 Then Exit For
        If c > 127 And firstHigh = 0 Then firstHigh = count + 1
        bytes(count) = c
        count = count + 1
    Next i
    If count < Len(text) Then
        ' A zero character, wherever it is, or a character that is no byte.
        If c = 0 Then zero = count + 1 Else zero = InStr(count + 1, text, ChrW(0))
        If zero > 0 Then
            EncodeText = Replace(MessageZeroByte, "{position}", CStr(CodePoints(text, zero)))
            Exit Function
        End If
        Utf8Bytes text, bytes, count
        asUtf8 = True
    End If
    If tildeOn Then count = DecodeTildeEscapes(bytes, count)
    If code = VexloGtin Or code = VexloSscc Then
        ' A GTIN or SSCC as held: the digits before its check digit, which
        ' GTIN-14 or SSCC-18 encode with the same check digit.
        EncodeText = IdentifierDigits(code, bytes, count, tildeOn, asUtf8, problems)
        If EncodeText <> "" Then Exit Function
        If code = VexloGtin Then code = Gtin14 Else code = Sscc18
        tildeOn = False
        asUtf8 = False
        firstHigh = 0
    End If
    elementString = (code = Gtin14 Or code = Sscc18)
    shownLength = count
    If tildeOn Then
        For shownLength = 0 To count - 1
            If bytes(shownLength) = 0 Then Exit For
        Next shownLength
        badByte = ByteWithoutSymbol(bytes, count, tildeOn)
    ElseIf asUtf8 Then
        badByte = ByteWithoutSymbol(bytes, count, False)
    ElseIf firstHigh > 0 Then
        badByte = NoSymbol(bytes(firstHigh - 1), firstHigh, False)
    End If
    If badByte = "" And elementString Then badByte = ByteOutsideElementString(bytes, count, tildeOn)
    If shownLength >= TextLimit And Not elementString Then
        EncodeText = Replace(MessageHumanReadableLong, "{limit}", CStr(TextLimit))
        Exit Function
    ElseIf badByte <> "" Then
        EncodeText = badByte
        Exit Function
    ElseIf count >= 2 * TextLimit And Not elementString And Not (compactOn And code = Gs1128Bracketed) Then
        ' Every symbol carries at most two bytes (the shortest symbol of
        ' bracketed data three, below): the font text is too long.
        EncodeText = FontTextTooLong()
        Exit Function
    ElseIf count >= 3 * TextLimit And Not elementString Then
        EncodeText = FontTextTooLong()
        Exit Function
    End If
    If elementString Then
        humanReadable = ElementStringText(code, bytes, count)
        problems = CheckDigitProblem(bytes, count, humanReadable)
        count = Len(humanReadable)
        ReDim bytes(0 To count - 1)
        For i = 1 To count
            bytes(i - 1) = AscW(Mid$(humanReadable, i, 1))
        Next i
        ' The digits given, or the zeros put in front of them.
        For i = 4 To count - 2
            If bytes(i) < 48 Or bytes(i) > 57 Then Exit For
        Next i
        If compactOn And i < count - 1 Then
            n = CompactValues(Gs1128Bracketed, bytes, count, values)
        Else
            n = SymbolValues(Gs1128Bracketed, bytes, count, values)
        End If
    Else
        ' The text under the bars ends at a decoded zero byte.
        If tildeOn Then humanReadable = BytesText(bytes, shownLength) Else humanReadable = text
        If compactOn And Not IsEncodersShortest(code, bytes, count) Then
            n = CompactValues(code, bytes, count, values)
        Else
            n = SymbolValues(code, bytes, count, values)
        End If
    End If
    ' The start character and the n values after it, the check character
    ' and the stop character.
    If n + 3 >= TextLimit Then
        EncodeText = FontTextTooLong()
        humanReadable = ""
        Exit Function
    End If
    If Not FontCharactersRead Then ReadFontCharacters
    ' The check character: each value weighted by its position, the start's
    ' weight 1, modulo 103.
    ReDim characters(0 To n + 2)
    sum = values(0)
    characters(0) = FontCharacter(values(0))
    For i = 1 To n
        sum = (sum + i * values(i)) Mod 103
        characters(i) = FontCharacter(values(i))
    Next i
    characters(n + 1) = FontCharacter(sum Mod 103)
    characters(n + 2) = FontCharacter(StopPattern)
    fontText = Join(characters, "")
End Function

Private Function FontTextTooLong() As String
    FontTextTooLong = Replace(MessageFontTextLong, "{limit}", CStr(TextLimit))
End Function

' The number of code points in the first `units` UTF-16 units of `text`,
' a surrogate pair counted once.
Private Function CodePoints(text As String, units As Long) As Long
    Dim i As Long, c As Long
    CodePoints = units
    For i = 2 To units
        c = AscW(Mid$(text, i, 1)) And &HFFFF&
        If c >= &HDC00& And c <= &HDFFF& Then
            If (AscW(Mid$(text, i - 1, 1)) And &HFC00&) = &HD800& Then CodePoints = CodePoints - 1
        End If
    Next i
End Function

' `text` as UTF-8 in bytes(0 To count - 1), a surrogate pair as the
' character it makes (a lone surrogate as the three bytes it would have,
' which are no valid UTF-8).
Private Sub Utf8Bytes(text As String, bytes() As Long, count As Long)
    Dim i As Long, c As Long, low As Long
    ReDim bytes(0 To 3 * Len(text))
    count = 0
    For i = 1 To Len(text)
        c = AscW(Mid$(text, i, 1)) And &HFFFF&
        If c >= &HD800& And c <= &HDBFF& And i < Len(text) Then
            low = AscW(Mid$(text, i + 1, 1)) And &HFFFF&
            If low >= &HDC00& And low <= &HDFFF& Then
                c = &H10000 + (c - &HD800&) * &H400& + (low - &HDC00&)
                i = i + 1
            End If
        End If
        If c < &H80& Then
            bytes(count) = c
            count = count + 1
        ElseIf c < &H800& Then
            bytes(count) = &HC0& + c \ &H40&
            bytes(count + 1) = &H80& + (c And &H3F&)
            count = count + 2
        ElseIf c < &H10000 Then
            bytes(count) = &HE0& + c \ &H1000&
            bytes(count + 1) = &H80& + ((c \ &H40&) And &H3F&)
            bytes(count + 2) = &H80& + (c And &H3F&)
            count = count + 3
        Else
            bytes(count) = &HF0& + c \ &H40000
            bytes(count + 1) = &H80& + ((c \ &H1000&) And &H3F&)
            bytes(count + 2) = &H80& + ((c \ &H40&) And &H3F&)
            bytes(count + 3) = &H80& + (c And &H3F&)
            count = count + 4
        End If
    Next i
End Sub

' The first byte 128-255 of UTF-8 (decoded data, or text with characters
' beyond U+00FF), named as the character it begins when all the data is
' valid UTF-8, counted in characters, and as the byte otherwise. (In a
' cell's text that is all bytes, each character is its own byte.)
Private Function ByteWithoutSymbol(bytes() As Long, count As Long, tildeOn As Boolean) As String
    Dim at As Long, i As Long, length As Long, characters As Long, codePoint As Long, named As Long
    For at = 0 To count - 1
        If bytes(at) >= 128 Then Exit For
    Next at
    If at = count Then Exit Function
    Do While i < count
        length = Utf8Sequence(bytes, count, i, codePoint)
        If length = 0 Then
            ByteWithoutSymbol = Replace(Replace(MessageNoSymbolByte, "{byte}", Hex$(bytes(at))), "{at}", _
                                        AtPosition(at + 1, tildeOn))
            Exit Function
        End If
        If i <= at Then characters = characters + 1
        If i = at Then named = codePoint
        i = i + length
    Loop
    ByteWithoutSymbol = NoSymbol(named, characters, tildeOn)
End Function

Private Function NoSymbol(codePoint As Long, position As Long, tildeOn As Boolean) As String
    Dim digits As String
    digits = Hex$(codePoint)
    If Len(digits) < 4 Then digits = Right$("000" & digits, 4)
    NoSymbol = Replace(Replace(MessageNoSymbolCharacter, "{code}", digits), "{at}", AtPosition(position, tildeOn))
End Function

' "position N", in the decoded data with the tilde option.
Private Function AtPosition(position As Long, tildeOn As Boolean) As String
    If tildeOn Then
        AtPosition = Replace(MessageDecodedPosition, "{position}", CStr(position))
    Else
        AtPosition = Replace(MessagePosition, "{position}", CStr(position))
    End If
End Function

' The length of the valid UTF-8 sequence at bytes(at), and its code point;
' 0 for one that is not valid UTF-8 (overlong, a surrogate, above U+10FFFF,
' cut short).
Private Function Utf8Sequence(bytes() As Long, count As Long, at As Long, codePoint As Long) As Long
    Dim lead As Long, length As Long, i As Long
    lead = bytes(at)
    If lead < &H80 Then
        length = 1
    ElseIf lead >= &HC2 And lead <= &HDF Then
        length = 2
    ElseIf lead >= &HE0 And lead <= &HEF Then
        length = 3
    ElseIf lead >= &HF0 And lead <= &HF4 Then
        length = 4
    End If
    If length = 0 Or length > count - at Then Exit Function
    If length = 1 Then codePoint = lead Else codePoint = lead And (&H7F \ 2 ^ length)
    For i = 1 To length - 1
        If (bytes(at + i) And &HC0) <> &H80 Then Exit Function
        codePoint = codePoint * 64 + (bytes(at + i) And &H3F)
    Next i
    If codePoint > &H10FFFF Or (codePoint >= &HD800& And codePoint <= &HDFFF&) Then Exit Function
    If length = 2 And codePoint < &H80 Or length = 3 And codePoint < &H800& Or _
       length = 4 And codePoint < &H10000 Then Exit Function
    Utf8Sequence = length
End Function

' An element string has no place for a zero byte, '(' or ')': the symbol
' would carry an FNC1 or nothing where the text under it shows them.
Private Function ByteOutsideElementString(bytes() As Long, count As Long, tildeOn As Boolean) As String
    Dim i As Long
    For i = 0 To count - 1
        If bytes(i) = 0 Then
            ByteOutsideElementString = MessageZeroInElement
            Exit Function
        ElseIf bytes(i) = 40 Or bytes(i) = 41 Then
            ByteOutsideElementString = Replace(Replace(MessageBracketInElement, "{character}", Chr$(bytes(i))), _
                                               "{at}", AtPosition(i + 1, tildeOn))
            Exit Function
        End If
    Next i
End Function

Private Function BytesText(bytes() As Long, count As Long) As String
    Dim i As Long, characters() As String
    If count = 0 Then Exit Function
    ReDim characters(0 To count - 1)
    For i = 0 To count - 1
        characters(i) = ChrW(bytes(i))
    Next i
    BytesText = Join(characters, "")
End Function

' ---- Code 128 ----------------------------------------------------------

' The symbol values of `count` bytes for symbology `code`, the start
' character first, in values(0 To n); returns n. Sets A and B hold the
' symbol in their set, and set C in digit pairs (an odd last byte follows
' a Code B); data such a set cannot carry is encoded as by auto.
Private Function SymbolValues(code As Long, bytes() As Long, count As Long, values() As Long) As Long
    Dim i As Long, n As Long, b As Long, codeSet As Long, wanted As Long, pair As Boolean, bracketed As Boolean
    Dim identifierOpen As Boolean
    ReDim values(0 To 2 * count + 3)
    If code >= Code128A And code <= Code128C Then
        If IsHeldInOneSet(code, bytes, count) Then
            values(0) = StartA + code - Code128A
            If code = Code128C Then
                For i = 0 To count - 2 Step 2
                    n = n + 1
                    values(n) = 10 * bytes(i) + bytes(i + 1) - 528
                Next i
                If count Mod 2 = 1 Then
                    b = bytes(count - 1)
                    values(n + 1) = CodeB
                    If b = 127 Then values(n + 2) = 95 Else values(n + 2) = b - 32
                    n = n + 2
                End If
            Else
                For i = 0 To count - 1
                    b = bytes(i)
                    n = n + 1
                    If b < 32 Then
                        values(n) = b + 64
                    ElseIf b = 127 Then
                        values(n) = 95
                    Else
                        values(n) = b - 32
                    End If
                Next i
            End If
            SymbolValues = n
            Exit Function
        End If
    End If
    ' As auto: digit pairs in set C, control bytes in set A, all else in set
    ' B. GS1-128 starts in set C with an FNC1; with brackets each '(' is an
    ' FNC1 and the ')' that closes it writes nothing. Auto starts in set A
    ' for a control byte first, otherwise in set B.
    i = 0
    n = 0
    bracketed = (code = Gs1128Bracketed)
    If code = Gs1128 Or bracketed Then
        values(0) = StartC
        codeSet = SetC
        If code = Gs1128 Then
            n = 1
            values(1) = Fnc1
        End If
    ElseIf count > 0 And bytes(0) < 32 Then
        values(0) = StartA
        codeSet = SetA
    Else
        values(0) = StartB
        codeSet = SetB
    End If
    Do While i < count
        b = bytes(i)
        pair = False
        If b >= 48 And b <= 57 And i + 1 < count Then pair = (bytes(i + 1) >= 48 And bytes(i + 1) <= 57)
        ' The code set the next symbol needs; an FNC1 and a closing ')'
        ' need none.
        wanted = codeSet
        If pair Then
            wanted = SetC
        ElseIf (b = 40 And bracketed) Or (b = 41 And identifierOpen) Then
        ElseIf b < 32 Then
            wanted = SetA
        Else
            wanted = SetB
        End If
        If wanted <> codeSet Then
            ' Code A, Code B and Code C, by the set they select.
            n = n + 1
            values(n) = CodeA + SetA - wanted
            codeSet = wanted
        End If
        If pair Then
            n = n + 1
            values(n) = 10 * b + bytes(i + 1) - 528
            i = i + 2
        Else
            If b = 40 And bracketed Then
                n = n + 1
                values(n) = Fnc1
                identifierOpen = True
            ElseIf b = 41 And identifierOpen Then
                identifierOpen = False
            ElseIf b < 32 Then
                n = n + 1
                values(n) = b + 64
            Else
                n = n + 1
                If b = 127 Then values(n) = 95 Else values(n) = b - 32
            End If
            i = i + 1
        End If
    Loop
    SymbolValues = n
End Function

' Whether code set A (101), B (102) or C (103) carries all of the data:
' A bytes 0-95, B bytes 32-127, C digit pairs and an odd last byte 32-127.
Private Function IsHeldInOneSet(code As Long, bytes() As Long, count As Long) As Boolean
    Dim i As Long, b As Long
    Select Case code
    Case Code128A
        For i = 0 To count - 1
            If bytes(i) > 95 Then Exit Function
        Next i
    Case Code128B
        For i = 0 To count - 1
            If bytes(i) < 32 Or bytes(i) > 127 Then Exit Function
        Next i
    Case Else
        For i = 0 To count - 2 Step 2
            If bytes(i) < 48 Or bytes(i) > 57 Or bytes(i + 1) < 48 Or bytes(i + 1) > 57 Then Exit Function
        Next i
        If count Mod 2 = 1 Then
            b = bytes(count - 1)
            If b < 32 Or b > 127 Then Exit Function
        End If
    End Select
    IsHeldInOneSet = True
End Function

' ---- The shortest symbol -----------------------------------------------
' The rules are those of docs/c-api.md, "The search, step by step", which
' the library's VexloEncodeCompact follows too.

' Where the encoder's symbol is the shortest and the one the search
' chooses: data held in one code set (101-103), and auto data without
' control bytes or digit pairs.
Private Function IsEncodersShortest(code As Long, bytes() As Long, count As Long) As Boolean
    Dim i As Long, digit As Boolean, afterDigit As Boolean
    If code >= Code128A And code <= Code128C Then
        IsEncodersShortest = IsHeldInOneSet(code, bytes, count)
    ElseIf code = 100 And count > 0 Then
        For i = 0 To count - 1
            digit = (bytes(i) >= 48 And bytes(i) <= 57)
            If bytes(i) < 32 Or (digit And afterDigit) Then Exit Function
            afterDigit = digit
        Next i
        IsEncodersShortest = True
    End If
End Function

' The value length of the AI `ai` when it is of predefined length (its
' value has a fixed number of characters), otherwise -1.
Private Function PredefinedValueLength(ai As String) As Long
    Dim i As Long, found As Long, c As Long, key As String, table As String
    PredefinedValueLength = -1
    If Len(ai) < 2 Or Len(ai) > 4 Then Exit Function
    For i = 1 To Len(ai)
        c = AscW(Mid$(ai, i, 1))
        If c < 48 Or c > 57 Then Exit Function
    Next i
    table = " " & PredefinedLengths & " "
    key = " " & ai & "="
    found = InStr(table, key)
    If found = 0 And Len(ai) = 4 And Right$(ai, 1) <= "5" Then
        key = " " & Left$(ai, 3) & "n="
        found = InStr(table, key)
    End If
    If found > 0 Then
        found = found + Len(key)
        PredefinedValueLength = CLng(Mid$(table, found, InStr(found, table, " ") - found))
    End If
End Function

' The shortest symbol's values of `count` bytes for symbology `code`, the
' start character first, in values(0 To n); returns n.
Private Function CompactValues(code As Long, bytes() As Long, count As Long, values() As Long) As Long
    Dim items() As Long, m As Long, i As Long, b As Long, n As Long, codeSet As Long, best As Long, inSet As Long
    Dim costA() As Long, costB() As Long, costC() As Long, decisions() As Long
    Dim ownA As Long, ownB As Long, ownC As Long, cheapest As Long
    Dim identifierOpen As Boolean, inAi As Boolean, ai As String, fixedLength As Long, valueLength As Long
    ' The items: the data bytes, and for bracketed data an FNC1 item for a
    ' '(' that needs one, nothing for a ')' that closes an AI.
    ReDim items(0 To count)
    If code = Gs1128Bracketed Then
        fixedLength = -1
        For i = 0 To count - 1
            b = bytes(i)
            If b = 40 Then
                ' After an element string of predefined length and value a
                ' reader needs no FNC1.
                If valueLength <> fixedLength Then
                    items(m) = CompactFnc1
                    m = m + 1
                End If
                identifierOpen = True
                inAi = True
                ai = ""
                fixedLength = -1
            ElseIf b = 41 And identifierOpen Then
                identifierOpen = False
                inAi = False
                fixedLength = PredefinedValueLength(ai)
                valueLength = 0
            Else
                If Not inAi Then
                    valueLength = valueLength + 1
                ElseIf Len(ai) <= 4 Then
                    ai = ai & ChrW(b)  ' five characters are too many for an AI
                End If
                items(m) = b
                m = m + 1
            End If
        Next i
    Else
        For i = 0 To count - 1
            items(i) = bytes(i)
        Next i
        m = count
    End If
    ' The fewest symbols from each item on, in each set, from the end back;
    ' each decision holds the sets whose own step is taken (1 for A, 2 for
    ' B, 4 for C) and, times 8, the best set to change to.
    ReDim costA(0 To m + 1)
    ReDim costB(0 To m + 1)
    ReDim costC(0 To m + 1)
    ReDim decisions(0 To m)
    For i = m - 1 To 0 Step -1
        b = items(i)
        If b = CompactFnc1 Then
            ownA = costA(i + 1) + 1
            ownB = costB(i + 1) + 1
            ownC = costC(i + 1) + 1
        Else
            ownA = costA(i + 1) + 1
            If b >= 96 Then ownA = ownA + 1  ' after Shift
            ownB = costB(i + 1) + 1
            If b < 32 Then ownB = ownB + 1
            ownC = 2 * m + 2  ' no step
            If b >= 48 And b <= 57 And i + 1 < m Then
                If items(i + 1) >= 48 And items(i + 1) <= 57 Then ownC = costC(i + 2) + 1
            End If
        End If
        cheapest = ownA
        If ownB < cheapest Then cheapest = ownB
        If ownC < cheapest Then cheapest = ownC
        If ownC = cheapest Then
            best = SetC
        ElseIf ownB = cheapest Then
            best = SetB
        Else
            best = SetA
        End If
        decisions(i) = 8 * best
        If ownA <= cheapest + 1 Then decisions(i) = decisions(i) + 1 Else ownA = cheapest + 1
        If ownB <= cheapest + 1 Then decisions(i) = decisions(i) + 2 Else ownB = cheapest + 1
        If ownC <= cheapest + 1 Then decisions(i) = decisions(i) + 4 Else ownC = cheapest + 1
        costA(i) = ownA
        costB(i) = ownB
        costC(i) = ownC
    Next i
    ' The start character is that of the best set at the first item.
    codeSet = SetC
    If m > 0 Then codeSet = decisions(0) \ 8
    ReDim values(0 To 2 * m + 3)
    values(0) = StartA + codeSet - SetA
    If code = Gs1128 Then
        n = 1
        values(1) = Fnc1
    End If
    i = 0
    Do While i < m
        inSet = 1
        If codeSet = SetB Then inSet = 2
        If codeSet = SetC Then inSet = 4
        If (decisions(i) And inSet) = 0 Then
            ' Code A, Code B and Code C, by the set they select.
            codeSet = decisions(i) \ 8
            n = n + 1
            values(n) = CodeA + SetA - codeSet
        End If
        b = items(i)
        n = n + 1
        If b = CompactFnc1 Then
            values(n) = Fnc1
        ElseIf codeSet = SetC Then
            values(n) = 10 * b + items(i + 1) - 528
            i = i + 1
        ElseIf codeSet = SetA Then
            If b >= 96 Then
                values(n) = Shift
                n = n + 1
                If b = 127 Then values(n) = 95 Else values(n) = b - 32
            ElseIf b < 32 Then
                values(n) = b + 64
            Else
                values(n) = b - 32
            End If
        Else
            If b < 32 Then
                values(n) = Shift
                n = n + 1
                values(n) = b + 64
            ElseIf b = 127 Then
                values(n) = 95
            Else
                values(n) = b - 32
            End If
        End If
        i = i + 1
    Loop
    CompactValues = n
End Function

' ---- GTINs and SSCCs as people hold them --------------------------------
' The rules are those of docs/c-api.md, "GTINs and SSCCs as people hold
' them", which the library follows too.

' Reads `count` bytes as a GTIN (code 110: 8 to 14 digits) or an SSCC (111:
' 18 digits) with its check digit, spaces and hyphens left out; on success
' leaves in bytes the 13 or 17 digits before the check digit, the zeros put
' in front of a shorter GTIN included, and returns "". Otherwise returns
' why it is no such identifier; a wrong check digit is also the GS1 check's
' problem.
Private Function IdentifierDigits(code As Long, bytes() As Long, count As Long, tildeOn As Boolean, _
                                  asUtf8 As Boolean, problems As String) As String
    Dim i As Long, b As Long, digits As Long, most As Long, least As Long, lastDigit As Long
    Dim key() As Long, given As Long, computed As Long, sum As Long, name As String, weight As Long
    If code = VexloGtin Then
        most = 14
        least = 8
        name = "GTIN"
    Else
        most = 18
        least = 18
        name = "SSCC"
    End If
    ReDim key(0 To most - 1)
    For i = 0 To count - 1
        b = bytes(i)
        If b <> 32 And b <> 45 Then
            If b < 48 Or b > 57 Then
                If code = VexloGtin Then
                    IdentifierDigits = MessageGtinNotDigit
                Else
                    IdentifierDigits = MessageSsccNotDigit
                End If
                ' Bytes that escapes make are named as UTF-8.
                IdentifierDigits = Replace(IdentifierDigits, "{what}", _
                                           NamedByte(bytes, count, i, tildeOn, asUtf8 Or tildeOn))
                Exit Function
            End If
            If digits < most Then key(digits) = b
            digits = digits + 1
            lastDigit = i + 1
        End If
    Next i
    If digits < least Or digits > most Then
        If code = VexloGtin Then
            IdentifierDigits = MessageGtinLength
        ElseIf digits = most - 1 Then
            IdentifierDigits = MessageSsccWithoutCheckDigit
        Else
            IdentifierDigits = MessageSsccLength
        End If
        If digits = 1 Then
            IdentifierDigits = Replace(IdentifierDigits, "{digits}", "1 digit")
        Else
            IdentifierDigits = Replace(IdentifierDigits, "{digits}", digits & " digits")
        End If
        Exit Function
    End If
    ' Zeros in front up to `most` digits; the last is the check digit of
    ' those before it (weights 3, 1, 3, ... from the one next to it).
    ReDim bytes(0 To most - 2)
    For i = 0 To most - 2
        If i < most - digits Then bytes(i) = 48 Else bytes(i) = key(i - (most - digits))
    Next i
    given = key(digits - 1) - 48
    weight = 3
    For i = most - 2 To 0 Step -1
        sum = sum + weight * (bytes(i) - 48)
        weight = 4 - weight
    Next i
    computed = (10 - sum Mod 10) Mod 10
    If given <> computed Then
        IdentifierDigits = Replace(Replace(Replace(MessageIdentifierCheckDigit, "{identifier}", name), _
                           "{given}", CStr(given)), "{computed}", CStr(computed))
        problems = Gs1ErrorLine(lastDigit, IIf(code = VexloGtin, "01", "00"), IdentifierDigits, "csum")
        Exit Function
    End If
    count = most - 1
End Function

' The byte bytes(at) that is no digit as the refusals name it: itself when
' it is printable ASCII ('A'), a control byte as the byte (byte 0x09); a
' byte 128-255 as the character it is in a cell's text, or in UTF-8 (text
' with characters beyond U+00FF, decoded data) as the character its
' sequence encodes when all the data is valid UTF-8, otherwise as the byte.
' The bytes before it are digits, spaces and hyphens: its position is at + 1.
Private Function NamedByte(bytes() As Long, count As Long, at As Long, tildeOn As Boolean, _
                           utf8 As Boolean) As String
    Dim b As Long, i As Long, length As Long, codePoint As Long, named As Long
    b = bytes(at)
    named = -1
    If b >= 32 And b < 127 Then
        NamedByte = "'" & ChrW(b) & "'"
    ElseIf b >= 128 And Not utf8 Then
        named = b
    ElseIf b >= 128 Then
        Do While i < count
            length = Utf8Sequence(bytes, count, i, codePoint)
            If length = 0 Then Exit Do
            If i = at Then named = codePoint
            i = i + length
        Loop
        If i < count Then named = -1
    End If
    If named >= 0 Then
        NamedByte = "character U+" & Right$("000" & Hex$(named), IIf(named > &HFFFF&, 5, 4))
    ElseIf NamedByte = "" Then
        NamedByte = "byte 0x" & Right$("0" & Hex$(b), 2)
    End If
    NamedByte = NamedByte & " at " & AtPosition(at + 1, tildeOn)
End Function

' A line of the GS1 check, as the vexlo tool prints it.
Private Function Gs1ErrorLine(position As Long, ai As String, message As String, kind As String) As String
    Gs1ErrorLine = "position " & position & ", (" & ai & "): error: " & message & " [" & kind & "]"
End Function

' "(01)" or "(00)", the data cut or padded with leading zeros to 13 or 17
' characters, and its modulo-10 check digit.
Private Function ElementStringText(code As Long, bytes() As Long, count As Long) As String
    Dim kept As Long, digits As String, sum As Long, k As Long, check As Long
    If code = Gtin14 Then kept = 13 Else kept = 17
    If count >= kept Then
        digits = BytesText(bytes, kept)
    Else
        digits = String$(kept - count, "0") & BytesText(bytes, count)
    End If
    For k = 1 To kept
        If k Mod 2 = 1 Then
            sum = sum + 3 * (AscW(Mid$(digits, kept + 1 - k, 1)) - 48)
        Else
            sum = sum + AscW(Mid$(digits, kept + 1 - k, 1)) - 48
        End If
    Next k
    ' Mod keeps the sign of the sum, which only bytes below '0' make
    ' negative: their check digits are 11-19, written as ';' to 'C'.
    check = 10 - sum Mod 10
    If check = 10 Then check = 0
    If code = Gtin14 Then ElementStringText = "(01)" Else ElementStringText = "(00)"
    ElementStringText = ElementStringText & digits & ChrW(48 + check)
End Function

' The GS1 check's problem with GTIN-14 or SSCC-18 data given in full, its
' own check digit included: a wrong one, which the encoder replaces by the
' right one of `elementString`.
Private Function CheckDigitProblem(bytes() As Long, count As Long, elementString As String) As String
    Dim kept As Long, i As Long, given As Long, computed As Long, name As String
    kept = Len(elementString) - 5
    If count <> kept + 1 Then Exit Function
    For i = 0 To count - 1
        If bytes(i) < 48 Or bytes(i) > 57 Then Exit Function
    Next i
    given = bytes(count - 1) - 48
    computed = AscW(Right$(elementString, 1)) - 48
    If given = computed Then Exit Function
    If kept = 13 Then name = "GTIN-14" Else name = "SSCC-18"
    CheckDigitProblem = Gs1ErrorLine(count, Mid$(elementString, 2, 2), Replace(Replace(Replace(Replace( _
                        MessageGs1WrongCheckDigit, "{given}", CStr(given)), "{digits}", CStr(kept)), _
                        "{computed}", CStr(computed)), "{name}", name), "csum")
End Function

Private Sub ReadFontCharacters()
    Dim codes() As String, i As Long
    codes = Split(FontCharacterCodes, " ")
    For i = 0 To StopPattern
        FontCharacter(i) = ChrW(CLng("&H" & codes(i)))
    Next i
    FontCharactersRead = True
End Sub
