#include "DataNames.h"

#include <cstdio>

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

bool IsContinuation(Byte byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

DataNames::DataNames(const Byte* data, int32_t count, ByteNaming naming)
    : data_(data), count_(count), characters_(naming == ByteNaming::Latin1), utf8_(false) {
    if (characters_) return;
    int32_t i = 0;
    uint32_t codePoint = 0;
    for (int32_t length; i < count; i += length)
        if ((length = Utf8Sequence(data, count, i, codePoint)) == 0) break;
    characters_ = utf8_ = i == count;
}

int32_t DataNames::Position(int32_t at) const {
    if (!utf8_) return at + 1;
    int32_t characters = 0;
    for (int32_t i = 0; i <= at && i < count_; ++i) characters += IsContinuation(data_[i]) ? 0 : 1;
    return at >= count_ ? characters + 1 : characters;
}

int32_t DataNames::Span(int32_t at, int32_t length) const {
    const int32_t span = Position(at + length) - Position(at);
    return span > 1 ? span : 1;
}

int32_t DataNames::Character(int32_t at, uint32_t& codePoint) const {
    if (!characters_) return 0;
    if (!utf8_) {
        codePoint = data_[at];
        return 1;
    }
    return Utf8Sequence(data_, count_, at, codePoint);
}

int32_t DataNames::CodePoint(int32_t at) const {
    uint32_t codePoint = 0;
    return Character(at, codePoint) > 0 ? static_cast<int32_t>(codePoint) : -1;
}

std::string DataNames::Name(int32_t at) const {
    const int32_t codePoint = CodePoint(at);
    char name[24];
    if (codePoint >= 0)
        std::snprintf(name, sizeof name, "character U+%04X", static_cast<unsigned>(codePoint));
    else
        std::snprintf(name, sizeof name, "byte 0x%02X", static_cast<unsigned>(data_[at]));
    return name;
}

std::string DataNames::Quoted(int32_t at, int32_t length) const {
    std::string quoted = "'";
    int32_t i = at;
    while (utf8_ && i < count_ && i < at + length && IsContinuation(data_[i])) ++i;
    while (i < count_ && i < at + length) {
        const Byte byte = data_[i];
        uint32_t codePoint = 0;
        const int32_t characterLength = byte >= 0x80 ? Character(i, codePoint) : 0;
        char escape[12];
        if (characterLength > 0) {
            std::snprintf(escape, sizeof escape, codePoint > 0xFFFF ? "\\U%08X" : "\\u%04X",
                          static_cast<unsigned>(codePoint));
            quoted += escape;
            i += characterLength;
            continue;
        }
        if (byte < 0x20 || byte > 0x7E || byte == '\\') {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
            quoted += escape;
        } else {
            quoted += static_cast<char>(byte);
        }
        ++i;
    }
    return quoted + "'";
}

}  // namespace vexlo::internal
