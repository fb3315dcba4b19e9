// An independent reader of font texts, written from the Code 128 rules
// (ISO/IEC 15417) for the tests: it turns the symbol characters back into the
// bytes they carry, following start characters, code-set switches, Shift and
// FNC1.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexlo::test {

// A byte 0-127, or Fnc1.
using Content = std::vector<int>;
constexpr int Fnc1 = 256;

inline Content ContentOf(const std::string& bytes) { return Content(bytes.begin(), bytes.end()); }

inline int SymbolValueOf(unsigned char fontChar) {
    if (fontChar == 0xC0) return 0;
    if (fontChar >= 0x21 && fontChar <= 0x7E) return fontChar - 32;
    if (fontChar >= 0xC1 && fontChar <= 0xCB) return fontChar - 98;
    return -1;
}

struct Reading {
    Content content;
    std::string error;  // empty when the font text is a valid symbol
};

// Reads start, symbols, check character and stop of a font text.
inline Reading ReadFontText(const std::string& fontText) {
    Reading reading;
    auto fail = [&](const std::string& why) {
        reading.error = why;
        return reading;
    };
    if (fontText.size() < 3) return fail("shorter than start, check and stop");
    if (static_cast<unsigned char>(fontText.back()) != 0xCC) return fail("no stop character at the end");
    std::vector<int> values;
    for (size_t i = 0; i + 1 < fontText.size(); ++i) {
        const int value = SymbolValueOf(static_cast<unsigned char>(fontText[i]));
        if (value < 0)
            return fail("byte " + std::to_string(static_cast<unsigned char>(fontText[i])) + " at " +
                        std::to_string(i) + " is no symbol character");
        values.push_back(value);
    }
    long long sum = values[0];
    for (size_t i = 1; i + 1 < values.size(); ++i) sum += static_cast<long long>(i) * values[i];
    if (sum % 103 != values.back()) return fail("wrong check character");

    enum Set { A, B, C } set;
    switch (values[0]) {
        case 103:
            set = A;
            break;
        case 104:
            set = B;
            break;
        case 105:
            set = C;
            break;
        default:
            return fail("no start character");
    }
    bool shifted = false;  // the symbol after Shift is read in the other of sets A and B
    for (size_t i = 1; i + 1 < values.size(); ++i) {
        const int v = values[i];
        if (v >= 103) return fail("start character inside the symbol");
        const Set shiftedFrom = set;
        if (shifted) {
            shifted = false;
            if (v >= 96) return fail("Shift followed by a function character");
            set = set == A ? B : A;
        }
        if (v == 102) {
            reading.content.push_back(Fnc1);
        } else if (set == C) {
            if (v < 100) {
                reading.content.push_back('0' + v / 10);
                reading.content.push_back('0' + v % 10);
            } else {
                set = v == 100 ? B : A;
            }
        } else if (v < 96) {
            // Set A: values 0-63 are bytes 32-95, 64-95 the control bytes 0-31.
            reading.content.push_back(set == B ? v + 32 : (v < 64 ? v + 32 : v - 64));
            set = shiftedFrom;
        } else if (v == 98) {
            if (i + 2 >= values.size()) return fail("Shift with no symbol after it");
            shifted = true;
        } else if (v == 99) {
            set = C;
        } else if ((set == A && v == 100) || (set == B && v == 101)) {
            set = set == A ? B : A;
        } else {
            return fail("FNC2, FNC3 or FNC4 (value " + std::to_string(v) + ")");
        }
    }
    return reading;
}

// What a GS1-128 symbol of bracketed data carries: every '(' is FNC1 and the
// ')' closing it is dropped.
inline Content BracketedContent(const std::string& data) {
    Content content;
    bool open = false;
    for (unsigned char c : data) {
        if (c == '(') {
            content.push_back(Fnc1);
            open = true;
        } else if (c == ')' && open) {
            open = false;
        } else {
            content.push_back(c);
        }
    }
    return content;
}

// The GS1 modulo-10 check character over `digits`, rightmost weight 3;
// characters other than digits count as their code minus '0'.
inline char Gs1CheckCharacter(const std::string& digits) {
    int sum = 0, weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = 4 - weight)
        sum += weight * (static_cast<unsigned char>(*it) - '0');
    const int r = sum % 10;
    return static_cast<char>('0' + (r == 0 ? 0 : 10 - r));
}

// Escapes "~dXYZ" as the tests understand them: five characters, the value
// 100X + 10Y + Z of their signed bytes minus '0', clamped to 255.
inline std::optional<std::string> TildeDecoded(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "~d") == 0 && i + 5 <= text.size()) {
            int v = 0;
            for (size_t k = i + 2; k < i + 5; ++k) v = 10 * v + (static_cast<signed char>(text[k]) - '0');
            out += static_cast<char>(v < 0 || v > 255 ? 255 : v);
            i += 5;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace vexlo::test
