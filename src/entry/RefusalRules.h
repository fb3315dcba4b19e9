// The rules by which VexloEncode refuses data, shared with the explanation
// of a refusal (Refusal.h), so that both judge the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "VexloFontEncoder.h"
#include "code128/ByteWords.h"

namespace vexlo::internal {

// A font text or human-readable text of this many bytes or more never fits.
constexpr int32_t WorkAreaSize = VexloTextBufferSize;
// Every symbol carries at most two data bytes, so from this count on no font
// text can be shorter than WorkAreaSize and the encoders need not run.
constexpr int32_t MaxEncodableCount = 2 * WorkAreaSize;
// Encoders write at most two symbols per byte plus start, check, stop and zero.
constexpr int32_t EncodedAreaSize = 2 * MaxEncodableCount + 5;
// Data counts and capacities are 32-bit; longer data is refused outright.
constexpr size_t MaxDataLength = INT32_MAX - 1;

constexpr bool IsInSymbologyTable(int16_t symbology) {
    return symbology >= Code128Auto && symbology <= Sscc18;
}
constexpr bool IsElementStringCode(int16_t symbology) { return symbology == Gtin14 || symbology == Sscc18; }

// The human-readable text of every code but 106 and 107 is the data up to
// its first zero byte (only decoded escapes put one there): its length.
inline int32_t LengthUpToZero(const Byte* data, int32_t count) {
    const void* zero = std::memchr(data, 0, static_cast<size_t>(count));
    return zero == nullptr ? count : static_cast<int32_t>(static_cast<const Byte*>(zero) - data);
}

// Code 128 has no symbol for bytes 128-255. Each rule is given for one byte,
// which the explanation uses to find it, and over the data a word at a time,
// as VexloEncode tests it.
constexpr bool HasNoSymbol(Byte byte) { return byte >= 0x80; }
inline bool HasByteWithoutSymbol(const Byte* data, int32_t count) {
    return HasHighByte(OrOfWords(data, count));
}

// Nor has an element string a place for a zero byte, '(' or ')': the symbol
// would carry an FNC1 and nothing where the text shows them.
constexpr bool HasNoPlaceInElementString(Byte byte) { return byte == 0 || byte == '(' || byte == ')'; }
// Any byte of the two rules above. The usual number is all digits and passes
// at the first test; the parentheses differ only in their lowest bit.
inline bool HasByteOutsideElementString(const Byte* data, int32_t count) {
    return AnyWord(data, count, [](uint64_t word) {
        return !AllDigits(word) && (HasHighByte(word) || HasZeroByte(word) ||
                                    HasZeroByte((word | EveryByte(1)) ^ EveryByte(')')));
    });
}

// Runs the encoder of a code in the symbology table into `output` (room for
// EncodedAreaSize bytes, or LongestFontText); for 106 and 107 it also writes
// the element string. Returns the length of the font text.
int32_t RunEncoder(int16_t symbology, const Byte* data, int32_t count, Byte* output, Byte* elementString);

}  // namespace vexlo::internal
