#include "Refusal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "Shortest.h"
#include "entry/RefusalRules.h"
#include "entry/TildeEscapes.h"
#include "gs1/GtinSscc.h"

namespace vexlo::internal {
namespace {

// The length of the valid UTF-8 sequence at data[at], and its code point; 0
// for a sequence that is not valid UTF-8 (overlong, surrogate, above
// U+10FFFF, cut short).
int32_t Utf8Sequence(const Byte* data, int32_t count, int32_t at, uint32_t& codePoint) {
    const Byte lead = data[at];
    const int32_t length = lead < 0x80                    ? 1
                           : lead >= 0xC2 && lead <= 0xDF ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
    if (length == 0 || length > count - at) return 0;
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int32_t i = 1; i < length; ++i) {
        if ((data[at + i] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (data[at + i] & 0x3F);
    }
    static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// The byte 128-255 at data[at], named as the user typed it: the character
// it begins when the whole data is valid UTF-8 (counted in characters), or
// with Latin-1 naming the character it is; otherwise the byte itself.
std::string NoSymbolMessage(const Byte* data, int32_t count, int32_t at, ByteNaming naming,
                            const char* where) {
    bool character = naming == ByteNaming::Latin1;
    uint32_t value = data[at];
    int32_t position = at + 1;
    if (!character) {
        int32_t characters = 0, i = 0;
        uint32_t codePoint = 0, named = 0;
        for (int32_t length; i < count; i += length) {
            length = Utf8Sequence(data, count, i, codePoint);
            if (length == 0) break;
            if (i <= at) ++characters;
            if (i == at) named = codePoint;
        }
        if (i == count) {
            character = true;
            value = named;
            position = characters;
        }
    }
    char name[24];
    if (character)
        std::snprintf(name, sizeof name, "character U+%04X", static_cast<unsigned>(value));
    else
        std::snprintf(name, sizeof name, "byte 0x%02X", static_cast<unsigned>(value));
    return std::string(name) + " at position " + std::to_string(position) + where + " has no Code 128 symbol";
}

Refusal Refused(RefusalReason reason, std::string message, int32_t at = -1, Byte byte = 0) {
    return {reason, at + 1, byte, std::move(message)};
}

std::string TooLong(const char* what) {
    return std::string("data too long: ") + what + " would be " + std::to_string(WorkAreaSize) +
           " bytes or more";
}

// The length of the font text: VexloEncode's, or the shortest symbol's.
int32_t FontTextLength(int16_t symbology, const Byte* data, int32_t count, bool compact) {
    if (compact) {
        const int32_t length = ShortestFontTextLength(symbology, data, count);
        if (length < 0) throw std::bad_alloc();
        return length;
    }
    if (!IsElementStringCode(symbology) && count >= MaxEncodableCount) return WorkAreaSize;
    const auto encoded = std::make_unique<Byte[]>(EncodedAreaSize);
    Byte elementText[LongestElementString + 1];
    return RunEncoder(symbology, data, count, encoded.get(), elementText);
}

// The decoded data's reasons, in the order a user mends them.
Refusal ExplainDecoded(int16_t symbology, const Byte* data, int32_t count, bool tilde, ByteNaming naming,
                       bool compact) {
    const char* where = tilde ? " of the decoded data" : "";
    const bool elementString = IsElementStringCode(symbology);
    if (!elementString && LengthUpToZero(data, count) >= WorkAreaSize)
        return Refused(RefusalReason::HumanReadableTooLong, TooLong("the human-readable text"));
    if (!IsInSymbologyTable(symbology)) return {};

    const Byte* end = data + count;
    const Byte* high = std::find_if(data, end, HasNoSymbol);
    if (high != end) {
        const auto at = static_cast<int32_t>(high - data);
        return Refused(RefusalReason::NoSymbol, NoSymbolMessage(data, count, at, naming, where), at, *high);
    }
    if (elementString) {
        const Byte* odd = std::find_if(data, end, HasNoPlaceInElementString);
        const auto at = static_cast<int32_t>(odd - data);
        if (odd != end && *odd == 0)
            return Refused(RefusalReason::ZeroInElementString,
                           "a zero byte (~d000) has no place in a GTIN-14 or SSCC-18", at);
        if (odd != end)
            return Refused(RefusalReason::BracketInElementString,
                           std::string("'") + static_cast<char>(*odd) + "' at position " +
                               std::to_string(at + 1) + where + " has no place in a GTIN-14 or SSCC-18",
                           at, *odd);
    }
    if (FontTextLength(symbology, data, count, compact) >= WorkAreaSize)
        return Refused(RefusalReason::FontTextTooLong, TooLong("its font text"));
    return {};
}

}  // namespace

Refusal ExplainRefusal(int16_t symbology, const Byte* data, size_t length, int16_t tildeOption,
                       ByteNaming naming, bool compact) {
    const bool tilde = tildeOption == 1;
    if (length == 0)
        return tilde ? Refused(RefusalReason::EmptyWithTilde,
                               "empty data cannot be encoded with the tilde option")
                     : Refused(RefusalReason::EmptyData, "empty data");
    if (length > MaxDataLength)
        return Refused(RefusalReason::DataTooLong,
                       "data too long: " + std::to_string(MaxDataLength + 1) + " bytes or more");
    if (!tilde) return ExplainDecoded(symbology, data, static_cast<int32_t>(length), false, naming, compact);
    const auto decoded = std::make_unique<Byte[]>(length + 1);
    const int32_t count = DecodeTildeEscapes(data, decoded.get(), static_cast<int32_t>(length + 1));
    return ExplainDecoded(symbology, decoded.get(), count, true, naming, compact);
}

size_t DecidingLength(int16_t symbology, size_t length, int16_t tildeOption) {
    if (tildeOption == 1 || IsElementStringCode(symbology)) return length;
    return std::min(length, static_cast<size_t>(WorkAreaSize));
}

}  // namespace vexlo::internal
