// The steps of an encoding call around the writing of its font text: the
// working copy and tilde escapes, the refusals, the human-readable text and
// the copies to the caller. VexloEncode and the companion's shortest-symbol
// encoder take them from here and differ only in how they write the font
// text.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "code128/Symbol.h"
#include "entry/RefusalRules.h"
#include "entry/TildeEscapes.h"
#include "gs1/GtinSscc.h"

namespace vexlo::internal {

// The calls below take the way they write the font text as a type with one
// function, which writes the font text of `count` bytes of `data` (0-127
// each; for 106 and 107 no zero byte, '(' or ')') for a code in the symbology
// table to `fontText` when it fits `fontTextSize` and WorkAreaSize, and for
// 106 and 107 the element string to `elementString` in any case, and returns
// whether the font text was written:
//   static bool Write(int16_t symbology, const Byte* data, int32_t count,
//                     Byte* elementString, char* fontText, uint16_t fontTextSize);

// VexloEncode's: the encoders of the symbology table.
struct VexloEncodeFontText {
    static bool Write(int16_t symbology, const Byte* data, int32_t count, Byte* elementString, char* fontText,
                      uint16_t fontTextSize);
};

// Whether [a, a + aSize) and [b, b + bSize) share a byte; no null range does.
inline bool Overlap(const void* a, size_t aSize, const void* b, size_t bSize) {
    const auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
    return a != nullptr && b != nullptr && x < y + bSize && y < x + aSize;
}

// Copies `text` and the zero byte after it when both fit; a null buffer has
// no room. The buffer may hold the caller's data, which is then the text.
inline bool CopyIfFits(const Byte* text, size_t length, char* buffer, uint16_t size) {
    if (buffer == nullptr || length >= WorkAreaSize || length >= size) return false;
    std::memmove(buffer, text, length + 1);
    return true;
}

// Encodes `count` bytes of `data` (then a zero byte) and writes both texts.
// The data is the caller's or a working copy, and the font text buffer does
// not overlap it. Refused data writes neither buffer. Only decoded escapes
// can put zero bytes among the data.
// Inline in both callers, to spare the usual call from the caller's data
// moving its eight arguments once more.
template <typename FontTextWriter>
[[gnu::always_inline]] inline int16_t EncodeData(int16_t symbology, const Byte* data, int32_t count,
                                                 bool decoded, char* fontText, uint16_t fontTextSize,
                                                 char* humanReadable, uint16_t humanReadableSize) {
    const Byte* human = data;
    size_t humanLength = decoded ? LengthUpToZero(data, count) : count;

    bool fontWritten;
    Byte elementString[LongestElementString + 1];
    if (IsInSymbologyTable(symbology)) {
        const bool elementStringCode = IsElementStringCode(symbology);
        if (elementStringCode ? HasByteOutsideElementString(data, count) : HasByteWithoutSymbol(data, count))
            return 0;
        if (elementStringCode) {
            human = elementString;
            humanLength = symbology == Gtin14 ? Gtin14TextLength : Sscc18TextLength;
        }
        fontWritten = FontTextWriter::Write(symbology, data, count, elementString, fontText, fontTextSize);
    } else {
        // Codes outside the table leave the font text empty.
        fontWritten = CopyIfFits(reinterpret_cast<const Byte*>(""), 0, fontText, fontTextSize);
    }
    // Each buffer is written when its own text fits, whatever the other does.
    const bool humanWritten = CopyIfFits(human, humanLength, humanReadable, humanReadableSize);
    return fontWritten && humanWritten ? 1 : 0;
}

// Fills the working copy of `length` + 1 bytes and returns its data count,
// or -1 when tilde decoding fails, which it does only for empty data.
inline int32_t FillWorkingCopy(const char* data, size_t length, int16_t tildeOption, Byte* work) {
    if (tildeOption != 1) {
        std::memcpy(work, data, length + 1);
        return static_cast<int32_t>(length);
    }
    const int32_t count =
        DecodeTildeEscapes(reinterpret_cast<const Byte*>(data), work, static_cast<int32_t>(length + 1));
    if (count == 0) return -1;
    work[count] = 0;
    return count;
}

// Typical label data gets its working copy on the stack; only longer data
// takes one from the heap.
constexpr size_t InlineWorkingCopySize = 256;

// Decoded data, or data the font text buffer overlaps, is encoded from a
// copy of its own.
template <typename FontTextWriter>
[[gnu::noinline]] int16_t EncodeWorkingCopy(int16_t symbology, const char* data, size_t length,
                                            int16_t tildeOption, char* fontText, uint16_t fontTextSize,
                                            char* humanReadable, uint16_t humanReadableSize) {
    Byte inlineCopy[InlineWorkingCopySize];
    Byte* work = length < InlineWorkingCopySize ? inlineCopy : static_cast<Byte*>(std::malloc(length + 1));
    if (work == nullptr) return 0;
    const int32_t count = FillWorkingCopy(data, length, tildeOption, work);
    const int16_t result =
        count < 0 ? 0
                  : EncodeData<FontTextWriter>(symbology, work, count, tildeOption == 1, fontText,
                                               fontTextSize, humanReadable, humanReadableSize);
    if (work != inlineCopy) std::free(work);
    return result;
}

// The whole call, with VexloEncode's arguments and result.
template <typename FontTextWriter>
inline int16_t EncodeCall(int16_t symbology, const char* data, int16_t tildeOption, char* fontText,
                          uint16_t fontTextSize, char* humanReadable, uint16_t humanReadableSize) {
    if (data == nullptr) return 0;
    const size_t length = std::strlen(data);
    if (length > MaxDataLength) return 0;
    // Data taken literally is encoded where it is, unless the font text could
    // be written over it while it is still to be read. The human-readable
    // text is copied last, so its buffer may hold the data.
    if (tildeOption != 1 && !Overlap(fontText, fontTextSize, data, length + 1))
        return EncodeData<FontTextWriter>(symbology, reinterpret_cast<const Byte*>(data),
                                          static_cast<int32_t>(length), false, fontText, fontTextSize,
                                          humanReadable, humanReadableSize);
    return EncodeWorkingCopy<FontTextWriter>(symbology, data, length, tildeOption, fontText, fontTextSize,
                                             humanReadable, humanReadableSize);
}

}  // namespace vexlo::internal
