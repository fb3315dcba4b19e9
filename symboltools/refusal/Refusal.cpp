#include "Refusal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "Identifiers.h"
#include "Shortest.h"
#include "Symbologies.h"
#include "VexloSymbolTools.h"
#include "entry/RefusalRules.h"
#include "entry/TildeEscapes.h"
#include "generated/Messages.inc"
#include "gs1/GtinSscc.h"

namespace vexlo::internal {
namespace {

// The refusal `reason` of the byte data[at], named as the user typed it
// (DataNames).
Refusal AtByte(RefusalReason reason, const Byte* data, int32_t count, int32_t at, ByteNaming naming) {
    const DataNames names(data, count, naming);
    return {reason, at, names.Position(at), data[at], names.CodePoint(at), {}};
}

std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

Refusal Refused(RefusalReason reason, std::string message) {
    Refusal refusal;
    refusal.reason = reason;
    refusal.message = std::move(message);
    return refusal;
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
    const auto at = [tilde](const Refusal& refusal) {
        const std::string position = std::to_string(refusal.position);
        return tilde ? messages::DecodedPosition(position) : messages::Position(position);
    };
    const std::string limit = std::to_string(WorkAreaSize);
    const bool elementString = IsElementStringCode(symbology);
    if (!elementString && LengthUpToZero(data, count) >= WorkAreaSize)
        return Refused(RefusalReason::HumanReadableTooLong, messages::HumanReadableLong(limit));
    if (!IsInSymbologyTable(symbology)) return {};

    const Byte* end = data + count;
    const Byte* high = std::find_if(data, end, HasNoSymbol);
    if (high != end) {
        Refusal refusal =
            AtByte(RefusalReason::NoSymbol, data, count, static_cast<int32_t>(high - data), naming);
        refusal.message = refusal.character >= 0
                              ? messages::NoSymbolCharacter(Hex(refusal.character, 4), at(refusal))
                              : messages::NoSymbolByte(Hex(refusal.byte, 2), at(refusal));
        return refusal;
    }
    if (elementString) {
        const Byte* odd = std::find_if(data, end, HasNoPlaceInElementString);
        if (odd != end && *odd == 0) {
            Refusal refusal = AtByte(RefusalReason::ZeroInElementString, data, count,
                                     static_cast<int32_t>(odd - data), naming);
            refusal.character = -1;
            refusal.message = messages::ZeroInElement();
            return refusal;
        }
        if (odd != end) {
            Refusal refusal = AtByte(RefusalReason::BracketInElementString, data, count,
                                     static_cast<int32_t>(odd - data), naming);
            refusal.message =
                messages::BracketInElement(std::string(1, static_cast<char>(*odd)), at(refusal));
            return refusal;
        }
    }
    if (FontTextLength(symbology, data, count, compact) >= WorkAreaSize)
        return Refused(RefusalReason::FontTextTooLong, messages::FontTextLong(limit));
    return {};
}

Refusal DataTooLong() {
    return Refused(RefusalReason::DataTooLong, messages::DataLong(std::to_string(MaxDataLength + 1)));
}

}  // namespace

Refusal ExplainRefusal(int16_t symbology, const Byte* data, size_t length, int16_t tildeOption,
                       ByteNaming naming, bool compact) {
    const bool tilde = tildeOption == 1;
    if (length == 0 && tilde) return Refused(RefusalReason::EmptyWithTilde, messages::EmptyWithTilde());
    if (length > MaxDataLength) return DataTooLong();
    if (!tilde) return ExplainDecoded(symbology, data, static_cast<int32_t>(length), false, naming, compact);
    const auto decoded = std::make_unique<Byte[]>(length + 1);
    const int32_t count = DecodeTildeEscapes(data, decoded.get(), static_cast<int32_t>(length + 1));
    return ExplainDecoded(symbology, decoded.get(), count, true, naming, compact);
}

Refusal HostRuleRefusal(int32_t symbology, const Byte* data, size_t length, bool tilde, ByteNaming naming) {
    if (SymbologyOfCode(symbology) == nullptr)
        return Refused(RefusalReason::UnknownSymbology,
                       UnknownSymbologyMessage(std::to_string(symbology).c_str()));
    if (length == 0 && !tilde) return Refused(RefusalReason::EmptyData, messages::EmptyData());
    if (length > MaxDataLength) return DataTooLong();
    const void* zero = std::memchr(data, 0, length);
    if (zero == nullptr) return {};
    // Named by the data up to it, which is all a host need give beyond what
    // decides the rest (DecidingLength).
    const auto at = static_cast<int32_t>(static_cast<const Byte*>(zero) - data);
    Refusal refusal = AtByte(RefusalReason::ZeroByte, data, at + 1, at, naming);
    refusal.character = -1;
    refusal.message = messages::ZeroByte(std::to_string(refusal.position));
    return refusal;
}

Refusal IdentifierRefusal(int32_t symbology, const Byte* data, size_t length, bool tilde, ByteNaming naming,
                          std::string& keyDigits) {
    const identifiers::Kind kind = symbology == VexloGtin ? identifiers::Kind::Gtin : identifiers::Kind::Sscc;
    std::string decoded(reinterpret_cast<const char*>(data), length);
    if (tilde) {
        decoded.push_back('\0');  // the decoder reads up to it, and never writes more than it reads
        decoded.resize(static_cast<size_t>(DecodeTildeEscapes(reinterpret_cast<const Byte*>(decoded.data()),
                                                              reinterpret_cast<Byte*>(decoded.data()),
                                                              static_cast<int32_t>(decoded.size()))));
        naming = ByteNaming::Utf8;  // bytes that escapes make are named as the tool names them
    }
    const identifiers::Reading reading = identifiers::Read(kind, decoded);
    if (reading.fault == identifiers::Fault::None) {
        keyDigits = reading.full.substr(0, reading.full.size() - 1);
        return {};
    }
    const auto* bytes = reinterpret_cast<const Byte*>(decoded.data());
    const auto count = static_cast<int32_t>(decoded.size());
    // Too few digits are told at the first byte; decoded data may have none.
    const int32_t at = reading.position - 1 < count ? reading.position - 1 : -1;
    Refusal refusal = at < 0 ? Refusal{RefusalReason::BadIdentifier, -1, 0, 0, -1, {}}
                             : AtByte(RefusalReason::BadIdentifier, bytes, count, at, naming);
    std::string named;
    if (reading.fault == identifiers::Fault::NotDigit) {
        const std::string where = tilde ? messages::DecodedPosition(std::to_string(refusal.position))
                                        : messages::Position(std::to_string(refusal.position));
        const bool printable = refusal.byte >= 0x20 && refusal.byte < 0x7F;
        named = (printable             ? "'" + std::string(1, static_cast<char>(refusal.byte)) + "'"
                 : refusal.byte < 0x80 ? "byte 0x" + Hex(refusal.byte, 2)
                                       : DataNames(bytes, count, naming).Name(at)) +
                " at " + where;
    } else {
        refusal.character = -1;  // the message names the digit by its place, not as a character
    }
    refusal.message = identifiers::Message(kind, reading, named);
    return refusal;
}

std::string UnknownSymbologyMessage(const char* name) {
    // Long enough for any name a user means, short enough for the message
    // to fit VexloRefusalMessageSize: cut after so many characters (the
    // bytes that begin a UTF-8 sequence, or stand alone).
    constexpr int Shown = 24;
    std::string shown;
    int characters = 0;
    for (const char* c = name; *c != '\0'; ++c) {
        const auto byte = static_cast<Byte>(*c);
        if ((byte & 0xC0) != 0x80 && ++characters > Shown) return messages::UnknownSymbology(shown + "...");
        shown += byte < 0x20 || byte == 0x7F ? '?' : *c;
    }
    return messages::UnknownSymbology(shown);
}

size_t DecidingLength(int16_t symbology, size_t length, int16_t tildeOption) {
    if (tildeOption == 1 || IsElementStringCode(symbology)) return length;
    return std::min(length, static_cast<size_t>(WorkAreaSize));
}

}  // namespace vexlo::internal
