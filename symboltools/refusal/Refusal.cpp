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

// The byte 128-255 at data[at], named as the user typed it (DataNames).
std::string NoSymbolMessage(const Byte* data, int32_t count, int32_t at, ByteNaming naming,
                            const char* where) {
    const DataNames names(data, count, naming);
    return names.Name(at) + " at position " + std::to_string(names.Position(at)) + where +
           " has no Code 128 symbol";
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
