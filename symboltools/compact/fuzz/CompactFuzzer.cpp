// Drives VexloEncodeCompact with fuzzer-chosen symbology, tilde option,
// buffer sizes and data, beside VexloEncode on the same input: it takes what
// VexloEncode takes (and, as its font text is never longer, perhaps more),
// gives the same human-readable text, writes each buffer exactly when its
// text fits and nothing beyond, and its symbol reads back as VexloEncode's
// content (less FNC1s no reader needs, in bracketed data) with no more
// symbols; for short data, as few as any sequence of code sets gives.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VexloSymbolTools.h"
#include "support/Code128Reader.h"
#include "support/FewestSymbols.h"

namespace {

using vexlo::test::Content;
using vexlo::test::Fnc1;

constexpr char Sentinel = '\x5A';
constexpr size_t Guard = 16;

struct Call {
    int16_t result;
    bool fontWritten, humanWritten;
    std::string fontText, humanReadable;
};

using EncodeFunction = int16_t (*)(int16_t, const char*, int16_t, char*, uint16_t, char*, uint16_t);

// A call with sentinel-filled buffers of the given sizes and guard bytes
// behind them; a buffer is written when it holds a zero byte within its size
// and only sentinels after it.
Call Run(EncodeFunction encode, int16_t symbology, const std::string& data, int16_t tilde, uint16_t fontSize,
         uint16_t humanSize, std::string& problem) {
    std::vector<char> font(fontSize + Guard, Sentinel), human(humanSize + Guard, Sentinel);
    Call call{encode(symbology, data.c_str(), tilde, font.data(), fontSize, human.data(), humanSize), false,
              false, "", ""};
    const auto read = [&](const std::vector<char>& buffer, size_t size, bool& written, std::string& text) {
        const void* zero = std::memchr(buffer.data(), 0, size);
        written = zero != nullptr;
        const size_t from = written ? static_cast<const char*>(zero) - buffer.data() + 1 : 0;
        if (written) text.assign(buffer.data(), from - 1);
        for (size_t i = from; i < buffer.size(); ++i)
            if (buffer[i] != Sentinel) problem = "a buffer was written beyond its text";
    };
    read(font, fontSize, call.fontWritten, call.fontText);
    read(human, humanSize, call.humanWritten, call.humanReadable);
    if (call.result != (call.fontWritten && call.humanWritten ? 1 : 0))
        problem = "the result does not say what was written";
    return call;
}

Content WithoutFnc1(Content content) {
    content.erase(std::remove(content.begin(), content.end(), Fnc1), content.end());
    return content;
}

uint16_t PickSize(uint8_t selector, size_t length, uint16_t arbitrary) {
    switch (selector % 6) {
        case 0:
            return 0;
        case 1:
            return static_cast<uint16_t>(length);
        case 2:
            return static_cast<uint16_t>(length + 1);
        case 3:
            return 4096;
        case 4:
            return 65535;
        default:
            return arbitrary;
    }
}

std::string Check(int16_t symbology, const std::string& data, int16_t tilde, uint8_t fontSelector,
                  uint8_t humanSelector, uint16_t arbitrary) {
    std::string problem;
    const Call usual = Run(VexloEncode, symbology, data, tilde, 4096, 4096, problem);
    const Call shortest = Run(VexloEncodeCompact, symbology, data, tilde, 4096, 4096, problem);
    if (!problem.empty()) return problem;
    if (usual.result == 1 && shortest.result != 1) return "refuses what VexloEncode takes";
    if (usual.humanWritten != shortest.humanWritten || usual.humanReadable != shortest.humanReadable)
        return "another human-readable text";
    if (shortest.fontWritten && usual.fontWritten) {
        if (shortest.fontText.size() > usual.fontText.size()) return "longer than VexloEncode's font text";
        if (shortest.fontText.empty() != usual.fontText.empty()) return "a font text for a code without one";
        if (!shortest.fontText.empty()) {
            const auto read = vexlo::test::ReadFontText(shortest.fontText);
            const auto expected = vexlo::test::ReadFontText(usual.fontText);
            if (!read.error.empty()) return "font text: " + read.error;
            const bool bracketed = symbology == Gs1128Bracketed;
            if (bracketed ? WithoutFnc1(read.content) != WithoutFnc1(expected.content)
                          : read.content != expected.content)
                return "the symbol does not carry the data";
            // Data held in one code set keeps that set; all else is the shortest.
            const bool held = symbology >= Code128A && symbology <= Code128C;
            if (!held && read.content.size() <= 8 &&
                static_cast<int>(shortest.fontText.size()) - 3 != vexlo::test::FewestSymbols(read.content))
                return "more symbols than the shortest sequence of code sets";
        }
    }
    // Each buffer of another size is written exactly when its text fits.
    const uint16_t fontSize = PickSize(fontSelector, shortest.fontText.size(), arbitrary);
    const uint16_t humanSize = PickSize(humanSelector, shortest.humanReadable.size(), arbitrary);
    const Call sized = Run(VexloEncodeCompact, symbology, data, tilde, fontSize, humanSize, problem);
    if (!problem.empty()) return problem;
    if (sized.fontWritten != (shortest.fontWritten && shortest.fontText.size() < fontSize) ||
        (sized.fontWritten && sized.fontText != shortest.fontText))
        return "font text buffer of " + std::to_string(fontSize) + " bytes";
    if (sized.humanWritten != (shortest.humanWritten && shortest.humanReadable.size() < humanSize) ||
        (sized.humanWritten && sized.humanReadable != shortest.humanReadable))
        return "human-readable buffer of " + std::to_string(humanSize) + " bytes";
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 6) return 0;
    // Mostly the table's codes, sometimes any 16-bit value.
    const int16_t symbology = input[0] < 224 ? static_cast<int16_t>(100 + input[0] % 8)
                                             : static_cast<int16_t>(input[1] | (input[2] << 8));
    const int16_t tilde = input[3] % 2 == 0 ? 0 : 1;
    const uint16_t arbitrary = static_cast<uint16_t>(input[2] | (input[1] << 8));
    std::string data(reinterpret_cast<const char*>(input + 6), size - 6);
    data.resize(std::strlen(data.c_str()));  // the data ends at its first zero byte
    const std::string problem = Check(symbology, data, tilde, input[4], input[5], arbitrary);
    if (!problem.empty()) {
        std::fprintf(stderr, "symbology %d tilde %d, %zu bytes of data: %s\n", symbology, tilde, data.size(),
                     problem.c_str());
        std::abort();
    }
    return 0;
}
