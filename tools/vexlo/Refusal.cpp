#include "Refusal.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "VexloFontEncoder.h"

namespace vexlo::tool {
namespace {

// The library is the one judge of what data decodes to: a code outside the
// symbology table encodes nothing and gives the decoded data, up to its first
// decoded zero byte, as the human-readable text. False when that text would
// not fit.
bool DecodedUpToZero(const std::string& data, int16_t tildeOption, std::string& decoded) {
    if (data.empty()) {
        decoded.clear();
        return true;
    }
    std::vector<char> text(TextBufferSize, '\xFF');
    VexloEncode(0, data.c_str(), tildeOption, nullptr, 0, text.data(), TextBufferSize);
    const auto end = std::find(text.begin(), text.end(), '\0');
    if (end == text.end()) return false;
    decoded.assign(text.begin(), end);
    return true;
}

// Where the escape starts in `data` that gives the zero byte after the text
// `before` that the data decodes to: the first "~d" that decodes to zero on
// its own and that the data before it decodes to exactly `before`.
size_t ZeroEscapeAfter(const std::string& data, const std::string& before) {
    for (size_t s = data.find("~d", before.size()); s != std::string::npos && s + 5 <= data.size();
         s = data.find("~d", s + 1)) {
        std::string alone, prefix;
        if (DecodedUpToZero(data.substr(s, 5), 1, alone) && alone.empty() &&
            DecodedUpToZero(data.substr(0, s), 1, prefix) && prefix == before)
            return s;
    }
    return std::string::npos;
}

// The decoded data as far as the library shows it, decoded zero bytes
// included: after each zero the rest of the data is decoded on its own. Past
// 8192 decoded bytes the font text is too long whatever follows, so the
// library is shown a window of the data that holds that much.
std::string DecodedData(const std::string& data, int16_t tildeOption) {
    constexpr size_t Enough = 2 * TextBufferSize, Window = 5 * Enough + 5;  // an escape is 5 bytes
    std::string decoded, segment;
    for (size_t offset = 0; decoded.size() < Enough && offset < data.size();) {
        const std::string rest = data.substr(offset, Window);
        if (!DecodedUpToZero(rest, tildeOption, segment)) break;
        const size_t zero = tildeOption == 1 ? ZeroEscapeAfter(rest, segment) : std::string::npos;
        // An escape cut by the window's end reads as up to 4 plain bytes.
        if (zero == std::string::npos && offset + rest.size() < data.size())
            segment.resize(segment.size() - std::min<size_t>(segment.size(), 4));
        decoded += segment;
        if (zero == std::string::npos) break;
        decoded += '\0';
        offset += zero + 5;
    }
    return decoded;
}

// The code point of the UTF-8 sequence at `at`, and its length; 0 for a
// sequence that is not valid UTF-8 (overlong, surrogate, above U+10FFFF).
int Utf8Sequence(const std::string& text, size_t at, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80                    ? 1
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    if (length == 0 || at + length > text.size()) return 0;
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// The first byte 128-255 named as the user typed it: as a character when
// the whole text is valid UTF-8, otherwise as a byte. Empty when there is none.
std::string HighByteReason(const std::string& decoded, const char* where) {
    const auto high = std::find_if(decoded.begin(), decoded.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (high == decoded.end()) return "";
    const size_t at = static_cast<size_t>(high - decoded.begin());
    char reason[96];
    size_t characters = 0, i = 0;
    uint32_t codePoint = 0, highCodePoint = 0;
    for (int length; i < decoded.size(); i += static_cast<size_t>(length)) {
        length = Utf8Sequence(decoded, i, codePoint);
        if (length == 0) break;
        if (i <= at) ++characters;
        if (i == at) highCodePoint = codePoint;
    }
    if (i == decoded.size())
        std::snprintf(reason, sizeof reason, "character U+%04X at position %zu%s has no Code 128 symbol",
                      static_cast<unsigned>(highCodePoint), characters, where);
    else
        std::snprintf(reason, sizeof reason, "byte 0x%02X at position %zu%s has no Code 128 symbol",
                      static_cast<unsigned char>(*high), at + 1, where);
    return reason;
}

}  // namespace

std::string ExplainRefusal(int16_t symbology, int16_t tildeOption, const std::string& data) {
    const bool tilde = tildeOption == 1;
    if (tilde && data.empty()) return "empty data cannot be encoded with the tilde option";
    std::string shown;
    if (!DecodedUpToZero(data, tildeOption, shown))
        return "data too long: the human-readable text would be " + std::to_string(TextBufferSize) +
               " bytes or more";
    const char* where = tilde ? " of the decoded data" : "";
    const std::string decoded = DecodedData(data, tildeOption);
    const std::string highByte = HighByteReason(decoded, where);
    if (!highByte.empty()) return highByte;
    if (symbology == Gtin14 || symbology == Sscc18) {
        const size_t at = decoded.find_first_of(std::string("()\0", 3));
        if (at != std::string::npos && decoded[at] == '\0')
            return "a zero byte (~d000) has no place in a GTIN-14 or SSCC-18";
        if (at != std::string::npos)
            return std::string("'") + decoded[at] + "' at position " + std::to_string(at + 1) + where +
                   " has no place in a GTIN-14 or SSCC-18";
    }
    return "data too long: its font text would be " + std::to_string(TextBufferSize) + " bytes or more";
}

}  // namespace vexlo::tool
