// What every call of VexloEncode must satisfy, checked against expectations
// derived from the data alone: shared by the hostile-input tests and the
// fuzz target, so it reports failures as text and needs no test framework.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Code128Reader.h"
#include "VexloFontEncoder.h"

namespace vexlo::test {

constexpr size_t LongestText = 4095;  // texts of 4096 bytes or more never fit

struct Expectation {
    bool refused = false;  // result 0 and neither buffer written, whatever the sizes
    bool encodes = false;  // a code of the symbology table
    std::string humanReadable;
    Content content;  // what the symbol carries
    size_t dataCount = 0;
};

inline std::string Fitted(const std::string& data, size_t length) {
    return data.size() >= length ? data.substr(0, length) : std::string(length - data.size(), '0') + data;
}

inline Expectation Expect(int16_t symbology, const std::string& data, int16_t tildeOption) {
    Expectation e;
    std::string decoded = data;
    if (tildeOption == 1) {
        const auto d = TildeDecoded(data);
        if (!d) {
            e.refused = true;
            return e;
        }
        decoded = *d;
    }
    e.dataCount = decoded.size();
    e.encodes = symbology >= Code128Auto && symbology <= Sscc18;
    e.humanReadable = decoded.substr(0, decoded.find('\0'));
    if (!e.encodes) return e;
    for (unsigned char c : decoded)
        if (c >= 128) e.refused = true;
    const bool elementString = symbology == Gtin14 || symbology == Sscc18;
    // A GTIN or SSCC has no room for a zero byte, nor for '(' or ')', which
    // the symbol would carry as FNC1 and nothing while the text shows them.
    if (elementString && decoded.find_first_of(std::string("()\0", 3)) != std::string::npos) e.refused = true;
    if (e.refused) return e;

    switch (symbology) {
        case Gs1128:
            e.content = ContentOf(decoded);
            e.content.insert(e.content.begin(), Fnc1);
            break;
        case Gs1128Bracketed:
            e.content = BracketedContent(decoded);
            break;
        case Gtin14:
        case Sscc18: {
            const std::string number = Fitted(decoded, symbology == Gtin14 ? 13 : 17);
            e.humanReadable = (symbology == Gtin14 ? "(01)" : "(00)") + number + Gs1CheckCharacter(number);
            e.content = BracketedContent(e.humanReadable);
            break;
        }
        default:
            e.content = ContentOf(decoded);
    }
    return e;
}

constexpr char Sentinel = '\x5A';

// Whether the `count` bytes at `bytes` are all Sentinel, compared block by
// block rather than byte by byte, which costs much in a fuzz build.
inline bool AllSentinel(const char* bytes, size_t count) {
    static const std::string block(4096, Sentinel);
    for (size_t done = 0; done < count; done += block.size())
        if (std::memcmp(bytes + done, block.data(), std::min(block.size(), count - done)) != 0) return false;
    return true;
}

// Runs one call with sentinel-filled buffers of the given sizes (plus guard
// bytes) and returns what went wrong, or "" when every rule holds; `e` is
// what Expect gives for the same call.
inline std::string CheckCall(int16_t symbology, const std::string& data, int16_t tildeOption,
                             uint16_t fontTextSize, uint16_t humanReadableSize, const Expectation& e) {
    constexpr size_t guard = 16;
    std::vector<char> font(fontTextSize + guard, Sentinel), human(humanReadableSize + guard, Sentinel);
    const std::string dataBefore = data;
    const int16_t result = VexloEncode(symbology, data.c_str(), tildeOption, font.data(), fontTextSize,
                                       human.data(), humanReadableSize);
    if (data != dataBefore) return "the data was changed";
    if (result != 0 && result != 1) return "result " + std::to_string(result);

    // A buffer holds either only sentinels or a text, its zero byte and sentinels.
    auto written = [](const std::vector<char>& buffer, size_t size, std::string& text) -> std::string {
        const void* zero = std::memchr(buffer.data(), 0, size);
        if (zero == nullptr)
            return AllSentinel(buffer.data(), buffer.size())
                       ? ""
                       : "buffer changed without a zero byte in its size";
        const size_t length = static_cast<const char*>(zero) - buffer.data();
        text.assign(buffer.data(), length);
        return AllSentinel(buffer.data() + length + 1, buffer.size() - length - 1)
                   ? ""
                   : "bytes written after the zero byte at " + std::to_string(length);
    };
    std::string fontText, humanText;
    std::string problem = written(font, fontTextSize, fontText);
    if (problem.empty()) problem = written(human, humanReadableSize, humanText);
    if (!problem.empty()) return problem;
    const bool fontWritten = std::memchr(font.data(), 0, fontTextSize) != nullptr;
    const bool humanWritten = std::memchr(human.data(), 0, humanReadableSize) != nullptr;
    if (result != (fontWritten && humanWritten ? 1 : 0)) return "result does not match the buffers written";

    if (e.refused) return fontWritten || humanWritten || result != 0 ? "refused data was written" : "";

    const bool humanFits =
        e.humanReadable.size() <= LongestText && e.humanReadable.size() < humanReadableSize;
    if (humanWritten != humanFits) return "human-readable buffer written: " + std::to_string(humanWritten);
    if (humanWritten && humanText != e.humanReadable) return "human-readable text '" + humanText + "'";

    if (!e.encodes) {
        if (fontWritten != (fontTextSize > 0)) return "empty font text not written as it fits";
        return fontWritten && !fontText.empty() ? "font text for a code outside the table" : "";
    }
    if (!fontWritten) {
        // Every data byte gives at most two symbols, so a short font text
        // must be written when the buffer holds its longest possible form.
        const size_t longest = symbology >= Gtin14 ? 2 * 22 + 3 : 2 * e.dataCount + 4;
        if (longest <= LongestText && longest < fontTextSize) return "font text not written although it fits";
        return "";
    }
    if (fontText.size() >= fontTextSize || fontText.size() > LongestText)
        return "font text longer than allowed";
    const auto start = static_cast<unsigned char>(fontText[0]);
    const bool startsInC = symbology >= Gs1128;
    if (startsInC ? start != 0xCB : (symbology == Code128C ? start < 0xC9 : start > 0xCA))
        return "unexpected start character";
    const Reading reading = ReadFontText(fontText);
    if (!reading.error.empty()) return "font text: " + reading.error;
    if (reading.content != e.content) return "the symbol does not carry the data";
    return "";
}

inline std::string CheckCall(int16_t symbology, const std::string& data, int16_t tildeOption,
                             uint16_t fontTextSize, uint16_t humanReadableSize) {
    return CheckCall(symbology, data, tildeOption, fontTextSize, humanReadableSize,
                     Expect(symbology, data, tildeOption));
}

// 4096 bytes hold every text that is ever written.
constexpr size_t LargestBuffer = LongestText + 1;

// What a call with buffers of LargestBuffer bytes gives: the result and the
// font text, which is empty when it is not written.
struct Reference {
    int16_t result = 0;
    bool written = false;
    std::string fontText;
};

inline Reference ReferenceCall(int16_t symbology, const std::string& data, int16_t tildeOption) {
    static thread_local char font[LargestBuffer], human[LargestBuffer];
    font[0] = '\x01';
    Reference r;
    r.result = VexloEncode(symbology, data.c_str(), tildeOption, font, LargestBuffer, human, LargestBuffer);
    const void* zero = std::memchr(font, 0, LargestBuffer);
    r.written = zero != nullptr;
    if (r.written) r.fontText.assign(font, static_cast<size_t>(static_cast<const char*>(zero) - font));
    return r;
}

// The longest font text a call can give, its zero byte included: two
// symbols per data byte plus start, check and stop (and FNC1 for GS1-128);
// for GTIN-14 and SSCC-18 two per character of the element string after
// its "(0x)". A font text buffer of at least this size is written in place,
// a smaller one through the scratch area.
inline size_t LongestFontText(int16_t symbology, size_t dataCount) {
    if (symbology == Gtin14 || symbology == Sscc18) return 3 + 2 * (symbology == Gtin14 ? 14 : 18) + 3;
    return 2 * dataCount + (symbology == Gs1128 ? 5 : 4);
}

// Font text buffers just below and above the longest font text must give the
// same bytes and result as the largest buffer wherever the text fits, so the
// in-place and scratch paths cannot differ. `e` and `reference` are what
// Expect and ReferenceCall give. Returns what went wrong, or "".
inline std::string CheckPathsAgree(int16_t symbology, const std::string& data, int16_t tildeOption,
                                   const Expectation& e, const Reference& reference) {
    if (!e.encodes || e.refused) return "";
    std::vector<char> human(LargestBuffer + 16), font;
    const size_t longest = LongestFontText(symbology, e.dataCount);
    for (size_t size = longest < 2 ? 0 : longest - 2; size <= longest + 1 && size <= 65535; ++size) {
        font.assign(size + 16, Sentinel);
        const int16_t result = VexloEncode(symbology, data.c_str(), tildeOption, font.data(),
                                           static_cast<uint16_t>(size), human.data(), LargestBuffer);
        const bool fits = reference.written && reference.fontText.size() < size;
        const size_t text = fits ? reference.fontText.size() + 1 : 0;
        if ((fits && std::memcmp(font.data(), reference.fontText.c_str(), text) != 0) ||
            !AllSentinel(font.data() + text, font.size() - text))
            return "font text buffer of " + std::to_string(size) + " bytes differs";
        if (result != (fits ? reference.result : 0)) return "result with " + std::to_string(size) + " bytes";
    }
    return "";
}

inline std::string CheckPathsAgree(int16_t symbology, const std::string& data, int16_t tildeOption) {
    return CheckPathsAgree(symbology, data, tildeOption, Expect(symbology, data, tildeOption),
                           ReferenceCall(symbology, data, tildeOption));
}

}  // namespace vexlo::test
