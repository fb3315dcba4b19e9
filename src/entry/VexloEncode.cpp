#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "VexloFontEncoder.h"
#include "code128/AutoEncoder.h"
#include "code128/FixedSetEncoders.h"
#include "entry/TildeEscapes.h"
#include "gs1/Gs1128.h"
#include "gs1/GtinSscc.h"

namespace vexlo::internal {
namespace {

// A font text or human-readable text of this many bytes or more never fits.
constexpr int32_t WorkAreaSize = 4096;
// Every symbol carries at most two data bytes, so from this count on no font
// text can be shorter than WorkAreaSize and the encoders need not run.
constexpr int32_t MaxEncodableCount = 2 * WorkAreaSize;
// Encoders write at most two symbols per byte plus start, check, stop and zero.
constexpr int32_t EncodedAreaSize = 2 * MaxEncodableCount + 5;
// Typical label data gets its working copy on the stack; only longer data
// takes one from the heap.
constexpr size_t InlineWorkingCopySize = 256;
// Data counts and capacities are 32-bit; longer data is refused outright.
constexpr size_t MaxDataLength = INT32_MAX - 1;

// Eight bytes at a time: short data is the common case, and a vectorised
// loop costs more to enter than it saves there.
bool HasHighByte(const Byte* data, int32_t count) {
    uint64_t seen = 0;
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        seen |= word;
    }
    for (; i < count; ++i) seen |= data[i];
    return (seen & 0x8080808080808080u) != 0;
}

// Font texts and element strings were just written a byte at a time, and are
// short: reading them back a byte at a time lets every load take its byte
// from the store before, where the wide loads of memcpy and strlen would wait
// for the stores to finish.
size_t TextLength(const Byte* text) {
    size_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

// Copies `text` and its zero byte when both fit; a null buffer has no room.
bool CopyIfFits(const Byte* text, size_t length, char* buffer, uint16_t size) {
    if (buffer == nullptr || length >= WorkAreaSize || length >= size) return false;
    for (size_t i = 0; i <= length; ++i) buffer[i] = static_cast<char>(text[i]);
    return true;
}

bool IsElementStringCode(int16_t symbology) { return symbology == Gtin14 || symbology == Sscc18; }

// The element string is encoded as bracketed GS1-128, where '(' means FNC1
// and its ')' is left out, so such data would not read as the text printed
// under it; a zero byte would end that text early.
bool HasByteOutsideElementString(const Byte* data, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (data[i] == '(' || data[i] == ')' || data[i] == 0) return true;
    return false;
}

// Runs the encoder of a code in the symbology table and returns the length of
// its font text, or WorkAreaSize for data too long for any font text to fit.
size_t RunEncoder(int16_t symbology, const Byte* work, int32_t count, Byte* encoded, Byte* elementString) {
    if (count >= MaxEncodableCount && !IsElementStringCode(symbology)) return WorkAreaSize;
    switch (symbology) {
        case Code128Auto:
            EncodeCode128Auto(work, count, encoded);
            break;
        case Code128A:
            EncodeCode128A(work, count, encoded);
            break;
        case Code128B:
            EncodeCode128B(work, count, encoded);
            break;
        case Code128C:
            EncodeCode128C(work, count, encoded);
            break;
        case Gs1128:
            EncodeGs1128(work, count, encoded);
            break;
        case Gs1128Bracketed:
            EncodeGs1128Bracketed(work, count, encoded);
            break;
        case Gtin14:
            EncodeGtin14(work, count, encoded, elementString);
            break;
        case Sscc18:
            EncodeSscc18(work, count, encoded, elementString);
            break;
    }
    return TextLength(encoded);
}

// Encodes the working copy (`count` bytes, then a zero byte) and copies both
// texts out. Refused data writes neither buffer. Only decoded escapes can put
// zero bytes among the data.
int16_t EncodeWorkingCopy(int16_t symbology, const Byte* work, int32_t count, bool decoded, char* fontText,
                          uint16_t fontTextSize, char* humanReadable, uint16_t humanReadableSize) {
    Byte encoded[EncodedAreaSize];
    Byte elementArea[LongestElementString + 1];
    encoded[0] = 0;
    size_t fontLength = 0;  // codes outside the table leave the font text empty

    // The human-readable text is the data up to its first zero byte.
    const Byte* human = work;
    const auto* firstZero = decoded ? static_cast<const Byte*>(std::memchr(work, 0, count)) : nullptr;
    size_t humanLength = firstZero != nullptr ? firstZero - work : count;

    if (symbology >= Code128Auto && symbology <= Sscc18) {
        // Code 128 has no symbol for bytes 128-255.
        if (HasHighByte(work, count)) return 0;
        const bool elementString = IsElementStringCode(symbology);
        if (elementString && HasByteOutsideElementString(work, count)) return 0;
        fontLength = RunEncoder(symbology, work, count, encoded, elementArea);
        if (elementString) {
            human = elementArea;
            humanLength = TextLength(elementArea);
        }
    }

    // Each buffer is written when its own text fits, whatever the other does.
    const bool fontCopied = CopyIfFits(encoded, fontLength, fontText, fontTextSize);
    const bool humanCopied = CopyIfFits(human, humanLength, humanReadable, humanReadableSize);
    return fontCopied && humanCopied ? 1 : 0;
}

// Fills the working copy of `length` + 1 bytes and returns its data count,
// or -1 when tilde decoding fails, which it does only for empty data.
int32_t FillWorkingCopy(const char* data, size_t length, int16_t tildeOption, Byte* work) {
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

}  // namespace
}  // namespace vexlo::internal

extern "C" VEXLO_API int16_t VEXLO_CALL VexloEncode(int16_t symbology, const char* data, int16_t tildeOption,
                                                    char* fontText, uint16_t fontTextSize,
                                                    char* humanReadable, uint16_t humanReadableSize) {
    using namespace vexlo::internal;
    if (data == nullptr) return 0;
    const size_t length = std::strlen(data);
    if (length > MaxDataLength) return 0;

    Byte inlineCopy[InlineWorkingCopySize];
    Byte* work = length < InlineWorkingCopySize ? inlineCopy : static_cast<Byte*>(std::malloc(length + 1));
    if (work == nullptr) return 0;
    const int32_t count = FillWorkingCopy(data, length, tildeOption, work);
    const int16_t result = count < 0 ? 0
                                     : EncodeWorkingCopy(symbology, work, count, tildeOption == 1, fontText,
                                                         fontTextSize, humanReadable, humanReadableSize);
    if (work != inlineCopy) std::free(work);
    return result;
}
