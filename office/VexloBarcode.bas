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
'   VexloFontText(Data, [Symbology], [Tilde])      the font text, or #VALUE!
'   VexloHumanReadable(Data, [Symbology], [Tilde]) the text under the bars
'   VexloRefusal(Data, [Symbology], [Tilde])       "" or why Data is refused
' Symbology is a code 100-107 or a name for it in any case, the vexlo tool's
' or the C header's: auto (100, the default), a, b, c, gs1, gs1-bracketed,
' gtin14, sscc18; Code128Auto, ..., Sscc18. Tilde TRUE
' decodes ~dNNN escapes into the byte NNN. An empty Data gives empty texts,
' so that formulas filled down over blank rows print nothing. Characters
' above U+007F have no Code 128 symbol and are refused, as are numbers with
' more digits than a cell keeps exactly (enter such data as text).
'
' Importing it:
'   Excel (Windows and Mac): Developer > Visual Basic (Alt+F11), File >
'     Import File..., choose this file; save the workbook as .xlsm.
'   Word, Access: the same in their Visual Basic editor; call the functions
'     from macros (in Word mail merge, fill a field or a table from them).
'   LibreOffice Calc and Writer: Tools > Macros > Edit Macros, select the
'     document's Standard library, Insert Module (any name), paste this
'     file and put "Option VBASupport 1" as the first line.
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
Private Const Gs1128Bracketed As Long = 105
Private Const Gtin14 As Long = 106
Private Const Sscc18 As Long = 107

' No text of this many characters is given, as the library gives none.
Private Const TextLimit As Long = 4096

' The messages every host gives, {field} filled in (kept equal to
' tables/messages.tsv at build time).
Private Const MessagePosition As String = "position {position}"
Private Const MessageDecodedPosition As String = "position {position} of the decoded data"
Private Const MessageZeroByte As String = "a zero byte at position {position} would end the data: write it as ~d000 with the tilde option"
Private Const MessageUnknownSymbology As String = "unknown symbology '{name}': use auto, a, b, c, gs1, gs1-bracketed, gtin14 or sscc18, or a code 100-107"
Private Const MessageNoSymbolCharacter As String = "character U+{code} at {at} has no Code 128 symbol"
Private Const MessageNoSymbolByte As String = "byte 0x{byte} at {at} has no Code 128 symbol"
Private Const MessageZeroInElement As String = "a zero byte (~d000) has no place in a GTIN-14 or SSCC-18"
Private Const MessageBracketInElement As String = "'{character}' at {at} has no place in a GTIN-14 or SSCC-18"
Private Const MessageHumanReadableLong As String = "data too long: the human-readable text would be {limit} bytes or more"
Private Const MessageFontTextLong As String = "data too long: its font text would be {limit} bytes or more"

Private Const SetA As Long = 1
Private Const SetB As Long = 2
Private Const SetC As Long = 3
Private Const CodeC As Long = 99
Private Const CodeB As Long = 100
Private Const CodeA As Long = 101
Private Const Fnc1 As Long = 102
Private Const StartA As Long = 103
Private Const StartB As Long = 104
Private Const StartC As Long = 105

Private FontCharacter(0 To StopPattern) As String
Private FontCharactersRead As Boolean

' The symbol being written: its start value, the values after it, the check
' sum so far (modulo 103) and the code set it stands in.
Private Symbols() As Long
Private SymbolCount As Long
Private CheckSum As Long
Private CodeSet As Long

' What one call works out.
Private Type Encoding
    Refusal As String
    FontText As String
    HumanReadable As String
End Type

Public Function VexloFontText(Data As Variant, Optional Symbology As Variant, Optional Tilde As Variant) As Variant
    Dim result As Encoding
    result = Encode(Data, Symbology, Tilde)
    If result.Refusal <> "" Then
        VexloFontText = CellError()
    Else
        VexloFontText = result.FontText
    End If
End Function

Public Function VexloHumanReadable(Data As Variant, Optional Symbology As Variant, Optional Tilde As Variant) As Variant
    Dim result As Encoding
    result = Encode(Data, Symbology, Tilde)
    If result.Refusal <> "" Then
        VexloHumanReadable = CellError()
    Else
        VexloHumanReadable = result.HumanReadable
    End If
End Function

Public Function VexloRefusal(Data As Variant, Optional Symbology As Variant, Optional Tilde As Variant) As Variant
    Dim result As Encoding
    result = Encode(Data, Symbology, Tilde)
    VexloRefusal = result.Refusal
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

Private Function Encode(Data As Variant, Optional Symbology As Variant, Optional Tilde As Variant) As Encoding
    Dim result As Encoding, code As Long, tildeOn As Boolean, text As String
    Dim bytes() As Long, count As Long, utf8 As Boolean
    On Error GoTo Failed
    ' Empty data gives empty texts whatever the other arguments are.
    result.Refusal = DataText(Data, text)
    If result.Refusal = "" And text <> "" Then result.Refusal = SymbologyCode(code, Symbology)
    If result.Refusal = "" And text <> "" Then result.Refusal = TildeOption(tildeOn, Tilde)
    If result.Refusal = "" And text <> "" Then result.Refusal = TextBytes(text, bytes, count, utf8)
    If result.Refusal = "" And text <> "" Then
        If tildeOn Then count = DecodeTildeEscapes(bytes, count)
        result.Refusal = EncodeBytes(code, bytes, count, tildeOn, utf8, result.FontText, result.HumanReadable)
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

Private Function SymbologyCode(code As Long, Optional Symbology As Variant) As String
    Dim given As Variant
    code = 100
    If IsMissing(Symbology) Then Exit Function
    given = Symbology
    If IsEmpty(given) Then Exit Function
    If VarType(given) = vbString Then
        code = NamedCode(SymbologyNames, given)
        If code = 0 Then code = NamedCode(SymbologyHeaderNames, given)
        If code > 0 Then Exit Function
        ' The digits of a code, as they are written.
        If IsWholeNumber(given) Then
            If CStr(CLng(given)) = given And CLng(given) >= 100 And CLng(given) <= 107 Then
                code = CLng(given)
                Exit Function
            End If
        End If
    ElseIf IsNumeric(given) And VarType(given) <> vbBoolean Then
        If given >= 100 And given <= 107 And given = Int(given) Then
            code = CLng(given)
            Exit Function
        End If
    End If
    SymbologyCode = Replace(MessageUnknownSymbology, "{name}", ShownName(CStr(given)))
End Function

' The code of `name` among `names` (in the order of the codes from 100), in
' any case; 0 for none.
Private Function NamedCode(names As String, name As Variant) As Long
    Dim list() As String, i As Long
    list = Split(names, " ")
    For i = 0 To UBound(list)
        If LCase$(name) = LCase$(list(i)) Then
            NamedCode = 100 + i
            Exit Function
        End If
    Next i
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

Private Function TildeOption(tildeOn As Boolean, Optional Tilde As Variant) As String
    Dim given As Variant
    tildeOn = False
    If IsMissing(Tilde) Then Exit Function
    given = Tilde
    Select Case VarType(given)
    Case vbEmpty
    Case vbBoolean, vbInteger, vbLong, vbSingle, vbDouble, vbByte, vbCurrency
        tildeOn = (given <> 0)
    Case vbString
        Select Case UCase$(Trim$(given))
        Case "TRUE", "1"
            tildeOn = True
        Case "FALSE", "0", ""
        Case Else
            TildeOption = "the tilde option is '" & given & "'; use TRUE or FALSE"
        End Select
    Case Else
        TildeOption = "the tilde option must be TRUE or FALSE"
    End Select
End Function

' The data as text. A number is taken as its digits, but only as many as a
' cell keeps exactly: a longer one has already lost its last digits.
Private Function DataText(Data As Variant, text As String) As String
    Dim given As Variant
    If IsArray(Data) Then
        DataText = "the data must be one value, not several cells"
        Exit Function
    End If
    given = Data
    Select Case VarType(given)
    Case vbEmpty, vbNull
        text = ""
    Case vbError
        DataText = "the data is an error value"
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

Private Function IsWholeNumber(text As Variant) As Boolean
    Dim i As Long
    If Len(text) = 0 Or Len(text) > 9 Then Exit Function
    For i = 1 To Len(text)
        If Not IsDigit(AscW(Mid$(text, i, 1))) Then Exit Function
    Next i
    IsWholeNumber = True
End Function

' The characters of `text` as the bytes the library would be given, as a
' host whose strings hold bytes gives them: each character its byte when all
' are U+0000-U+00FF, otherwise the text as UTF-8 (`utf8`), so that a
' character is named as the vexlo tool names it. A zero character is
' refused first; the bytes 128-255 are refused later, with the library's
' reasons.
Private Function TextBytes(text As String, bytes() As Long, count As Long, utf8 As Boolean) As String
    Dim i As Long, c As Long, low As Long, position As Long, pass As Long
    ' UTF-8 takes at most three bytes for each UTF-16 unit.
    ReDim bytes(0 To 3 * Len(text))
    utf8 = False
    For pass = 1 To 2
        count = 0
        position = 0
        i = 1
        Do While i <= Len(text)
            c = CharacterCode(text, i)
            position = position + 1
            If c >= &HD800& And c <= &HDBFF& And i < Len(text) Then
                low = CharacterCode(text, i + 1)
                If low >= &HDC00& And low <= &HDFFF& Then
                    c = &H10000 + (c - &HD800&) * &H400& + (low - &HDC00&)
                    i = i + 1
                End If
            End If
            If pass = 1 Then
                If c = 0 Then
                    TextBytes = Replace(MessageZeroByte, "{position}", CStr(position))
                    Exit Function
                End If
                If c > 255 Then utf8 = True
            ElseIf utf8 Then
                AddUtf8 bytes, count, c
            Else
                bytes(count) = c
                count = count + 1
            End If
            i = i + 1
        Loop
    Next pass
End Function

' Appends the UTF-8 bytes of the code point `c` (a lone surrogate as the
' three bytes it would have, which are no valid UTF-8).
Private Sub AddUtf8(bytes() As Long, count As Long, c As Long)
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
End Sub

' The code of the character at `position` in `text`, 0-65535: VBA's AscW
' gives the upper half as negative numbers.
Private Function CharacterCode(text As String, position As Long) As Long
    CharacterCode = AscW(Mid$(text, position, 1))
    If CharacterCode < 0 Then CharacterCode = CharacterCode + 65536
End Function

' ---- Tilde escapes -----------------------------------------------------

' Decodes ~dNNN escapes in place and returns the new count. The three
' characters after ~d need not be digits: each counts as its byte value
' (128-255 as negative) minus 48, and a value outside 0-255 becomes 255.
Private Function DecodeTildeEscapes(bytes() As Long, count As Long) As Long
    Dim i As Long, n As Long, v As Long
    Do While i < count
        If bytes(i) = 126 And i + 4 < count And bytes(i + 1) = 100 Then
            v = 100 * EscapeDigit(bytes(i + 2)) + 10 * EscapeDigit(bytes(i + 3)) + EscapeDigit(bytes(i + 4))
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

Private Function EscapeDigit(b As Long) As Long
    If b >= 128 Then EscapeDigit = b - 256 - 48 Else EscapeDigit = b - 48
End Function

' ---- Refusals and texts ------------------------------------------------

' Encodes `count` bytes for symbology `code`, or says why they are refused,
' in the words of the vexlo tool.
Private Function EncodeBytes(code As Long, bytes() As Long, count As Long, tildeOn As Boolean, utf8 As Boolean, _
                             fontText As String, humanReadable As String) As String
    Dim shownLength As Long, badByte As String, elementString As Boolean
    elementString = (code = Gtin14 Or code = Sscc18)
    shownLength = LengthBeforeZero(bytes, count)
    badByte = ByteWithoutSymbol(bytes, count, tildeOn, utf8 Or tildeOn)
    If badByte = "" And elementString Then badByte = ByteOutsideElementString(bytes, count, tildeOn)
    If shownLength >= TextLimit And Not elementString Then
        EncodeBytes = Replace(MessageHumanReadableLong, "{limit}", CStr(TextLimit))
    ElseIf badByte <> "" Then
        EncodeBytes = badByte
    ElseIf count >= 2 * TextLimit And Not elementString Then
        ' Every symbol carries at most two bytes: the font text is too long.
        EncodeBytes = FontTextTooLong()
    Else
        If elementString Then
            humanReadable = ElementStringText(code, bytes, count)
            EncodeElementString humanReadable
        Else
            humanReadable = BytesText(bytes, shownLength)
            RunEncoder code, bytes, count
        End If
        If SymbolCount + 3 >= TextLimit Then
            EncodeBytes = FontTextTooLong()
            humanReadable = ""
        Else
            fontText = FinishedFontText()
        End If
    End If
End Function

Private Function FontTextTooLong() As String
    FontTextTooLong = Replace(MessageFontTextLong, "{limit}", CStr(TextLimit))
End Function

' The human-readable text ends at a decoded zero byte.
Private Function LengthBeforeZero(bytes() As Long, count As Long) As Long
    Dim i As Long
    For i = 0 To count - 1
        If bytes(i) = 0 Then Exit For
    Next i
    LengthBeforeZero = i
End Function

' The first byte 128-255, named as the character it stands for: as the
' character it is in a cell's text, or, in UTF-8 (text with characters
' beyond U+00FF, and the bytes escapes make), as the character it begins
' when all the data is valid UTF-8, counted in characters; otherwise as the
' byte.
Private Function ByteWithoutSymbol(bytes() As Long, count As Long, tildeOn As Boolean, _
                                   asUtf8 As Boolean) As String
    Dim at As Long, i As Long, length As Long, characters As Long, codePoint As Long, named As Long
    For at = 0 To count - 1
        If bytes(at) >= 128 Then Exit For
    Next at
    If at = count Then Exit Function
    If Not asUtf8 Then
        ByteWithoutSymbol = NoSymbol(bytes(at), at + 1, tildeOn)
        Exit Function
    End If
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
    Dim i As Long
    For i = 0 To count - 1
        BytesText = BytesText & ChrW(bytes(i))
    Next i
End Function

' ---- Code 128 ----------------------------------------------------------

Private Function IsDigit(b As Long) As Boolean
    IsDigit = (b >= 48 And b <= 57)
End Function

' Starts a symbol with Start A, B or C, which select sets A, B and C, and
' makes room for `room` more symbols.
Private Sub StartSymbol(startValue As Long, room As Long)
    ReDim Symbols(0 To room)
    Symbols(0) = startValue
    SymbolCount = 0
    CheckSum = startValue Mod 103
    CodeSet = SetA + startValue - StartA
End Sub

' Every symbol after the start takes the next position, which is also its
' weight in the check sum.
Private Sub Emit(v As Long)
    SymbolCount = SymbolCount + 1
    Symbols(SymbolCount) = v
    CheckSum = (CheckSum + SymbolCount * v) Mod 103
End Sub

Private Sub SwitchTo(newSet As Long)
    If CodeSet = newSet Then Exit Sub
    Select Case newSet
    Case SetA
        Emit CodeA
    Case SetB
        Emit CodeB
    Case SetC
        Emit CodeC
    End Select
    CodeSet = newSet
End Sub

Private Function ValueInSetA(b As Long) As Long
    If b < 31 Then
        ValueInSetA = b + 64
    ElseIf b = 31 Then
        ValueInSetA = 95
    Else
        ValueInSetA = b - 32
    End If
End Function

Private Function ValueInSetB(b As Long) As Long
    If b = 127 Then ValueInSetB = 95 Else ValueInSetB = b - 32
End Function

Private Function PairValue(bytes() As Long, i As Long) As Long
    PairValue = 10 * (bytes(i) - 48) + bytes(i + 1) - 48
End Function

Private Function IsPairAt(bytes() As Long, count As Long, i As Long) As Boolean
    If i + 1 < count Then IsPairAt = IsDigit(bytes(i)) And IsDigit(bytes(i + 1))
End Function

' A byte that forms no digit pair: control bytes in set A, others in set B.
Private Sub EmitSingle(b As Long)
    If b < 32 Then
        SwitchTo SetA
        Emit ValueInSetA(b)
    Else
        SwitchTo SetB
        Emit ValueInSetB(b)
    End If
End Sub

Private Sub RunEncoder(code As Long, bytes() As Long, count As Long)
    Select Case code
    Case 101
        EncodeCode128A bytes, count
    Case 102
        EncodeCode128B bytes, count
    Case 103
        EncodeCode128C bytes, count
    Case 104
        EncodeGs1128 bytes, count
    Case Gs1128Bracketed
        EncodeGs1128Bracketed bytes, count
    Case Else
        EncodeCode128Auto bytes, count
    End Select
End Sub

' Digit pairs in set C, control bytes in set A, all else in set B.
Private Sub ContinueAutoEncoding(bytes() As Long, count As Long)
    Dim i As Long
    Do While i < count
        If IsPairAt(bytes, count, i) Then
            SwitchTo SetC
            Emit PairValue(bytes, i)
            i = i + 2
        Else
            EmitSingle bytes(i)
            i = i + 1
        End If
    Loop
End Sub

Private Sub EncodeCode128Auto(bytes() As Long, count As Long)
    Dim startValue As Long
    startValue = StartA
    If count > 0 Then
        If bytes(0) >= 32 Then startValue = StartB
    End If
    StartSymbol startValue, 2 * count + 2
    ContinueAutoEncoding bytes, count
End Sub

' Sets A and B hold the symbol in their set; data the set cannot carry is
' encoded as by Code128Auto.
Private Sub EncodeCode128A(bytes() As Long, count As Long)
    Dim i As Long
    For i = 0 To count - 1
        If bytes(i) > 95 Then
            EncodeCode128Auto bytes, count
            Exit Sub
        End If
    Next i
    StartSymbol StartA, count + 1
    For i = 0 To count - 1
        Emit ValueInSetA(bytes(i))
    Next i
End Sub

Private Sub EncodeCode128B(bytes() As Long, count As Long)
    Dim i As Long
    For i = 0 To count - 1
        If bytes(i) < 32 Or bytes(i) > 127 Then
            EncodeCode128Auto bytes, count
            Exit Sub
        End If
    Next i
    StartSymbol StartB, count + 1
    For i = 0 To count - 1
        Emit ValueInSetB(bytes(i))
    Next i
End Sub

' Digit pairs from the first byte on; an odd last byte 32-127 follows a
' Code B.
Private Sub EncodeCode128C(bytes() As Long, count As Long)
    Dim i As Long
    For i = 0 To count - 2 Step 2
        If Not IsPairAt(bytes, count, i) Then
            EncodeCode128Auto bytes, count
            Exit Sub
        End If
    Next i
    If count Mod 2 = 1 Then
        If bytes(count - 1) < 32 Or bytes(count - 1) > 127 Then
            EncodeCode128Auto bytes, count
            Exit Sub
        End If
    End If
    StartSymbol StartC, count + 2
    For i = 0 To count - 2 Step 2
        Emit PairValue(bytes, i)
    Next i
    If count Mod 2 = 1 Then
        SwitchTo SetB
        Emit ValueInSetB(bytes(count - 1))
    End If
End Sub

Private Sub EncodeGs1128(bytes() As Long, count As Long)
    StartSymbol StartC, 2 * count + 3
    Emit Fnc1
    ContinueAutoEncoding bytes, count
End Sub

' Each '(' is an FNC1 and the ')' that closes it writes nothing.
Private Sub EncodeGs1128Bracketed(bytes() As Long, count As Long)
    Dim i As Long, identifierOpen As Boolean
    StartSymbol StartC, 2 * count + 2
    Do While i < count
        If IsPairAt(bytes, count, i) Then
            SwitchTo SetC
            Emit PairValue(bytes, i)
            i = i + 2
        Else
            If bytes(i) = 40 Then
                Emit Fnc1
                identifierOpen = True
            ElseIf bytes(i) = 41 And identifierOpen Then
                identifierOpen = False
            Else
                EmitSingle bytes(i)
            End If
            i = i + 1
        End If
    Loop
End Sub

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

Private Sub EncodeElementString(text As String)
    Dim bytes() As Long, i As Long
    ReDim bytes(0 To Len(text) - 1)
    For i = 1 To Len(text)
        bytes(i - 1) = AscW(Mid$(text, i, 1))
    Next i
    EncodeGs1128Bracketed bytes, Len(text)
End Sub

Private Function FinishedFontText() As String
    Dim i As Long, text As String
    If Not FontCharactersRead Then
        Dim codes() As String
        codes = Split(FontCharacterCodes, " ")
        For i = 0 To StopPattern
            FontCharacter(i) = ChrW(CLng("&H" & codes(i)))
        Next i
        FontCharactersRead = True
    End If
    For i = 0 To SymbolCount
        text = text & FontCharacter(Symbols(i))
    Next i
    FinishedFontText = text & FontCharacter(CheckSum) & FontCharacter(StopPattern)
End Function
