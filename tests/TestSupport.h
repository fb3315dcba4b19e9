// Helpers for driving VexloEncode with sentinel-filled buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "VexloFontEncoder.h"

namespace vexlo::test {

using Bytes = std::string;

// "CA C5 2C" -> the three bytes.
inline Bytes FromHex(const char* hex) {
    Bytes out;
    for (const char* p = hex; *p != '\0';) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return out;
}

inline std::string ToHex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

constexpr char Sentinel = '\xA5';

// One caller buffer, pre-filled with the sentinel so that "not written" can
// be told from any text. Guard bytes past the declared size catch writes
// beyond it.
struct Buffer {
    explicit Buffer(size_t size) : bytes(size + 16, Sentinel), declared(size) {}
    std::vector<char> bytes;
    size_t declared;

    bool Untouched() const {
        for (char c : bytes)
            if (c != Sentinel) return false;
        return true;
    }
    // The zero-terminated text at the start, or "" when unwritten.
    Bytes Text() const {
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\0') return Bytes(bytes.data(), i);
        return Bytes();
    }
    // True when exactly `text` and its zero byte were written, nothing more.
    bool Holds(const Bytes& text) const {
        if (text.size() + 1 > declared) return false;
        if (Bytes(bytes.data(), text.size()) != text || bytes[text.size()] != '\0') return false;
        for (size_t i = text.size() + 1; i < bytes.size(); ++i)
            if (bytes[i] != Sentinel) return false;
        return true;
    }
    char* data() { return bytes.data(); }
    uint16_t size() const { return static_cast<uint16_t>(declared); }
};

struct Outcome {
    int16_t result;
    Buffer fontText;
    Buffer humanReadable;
};

using EncodeFunction = int16_t (*)(int16_t, const char*, int16_t, char*, uint16_t, char*, uint16_t);

// Calls `encode` with fresh sentinel buffers of the given sizes.
inline Outcome Encode(EncodeFunction encode, int16_t symbology, const Bytes& data, int16_t tildeOption = 0,
                      size_t fontTextSize = 4096, size_t humanReadableSize = 4096) {
    Outcome out{0, Buffer(fontTextSize), Buffer(humanReadableSize)};
    out.result = encode(symbology, data.c_str(), tildeOption, out.fontText.data(), out.fontText.size(),
                        out.humanReadable.data(), out.humanReadable.size());
    return out;
}

}  // namespace vexlo::test
