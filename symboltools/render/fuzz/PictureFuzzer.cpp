// Drives the picture options and VexloDrawSvg/VexloDrawPng with options set
// by name from fuzzer-chosen names and values, any font text and
// human-readable text, and buffer sizes around the one needed, and checks
// the rules of every call: results and messages as the header says, a
// buffer written exactly when what is written fits and never beyond its
// size, pictures that are well-formed SVG and PNG, texts read before any
// buffer that holds them is written, and the drawing functions judging the
// options as VexloCheckPictureOptions does.
//
// Input: naming, flags, the number of options to set, then for each a
// selector, a length and that many bytes of value (a selector from 200 on:
// the bytes are the name, the value "1"); the rest is the font text, up to
// a zero byte, then the human-readable text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PictureOptions.h"
#include "VexloSymbolTools.h"

namespace {

// Stops at a broken rule, saying which line holds it.
#define Require(condition) RequireAt(condition, __LINE__)
void RequireAt(bool condition, int line) {
    if (condition) return;
    std::fprintf(stderr, "PictureFuzzer.cpp:%d: the rule there does not hold\n", line);
    std::abort();
}

constexpr char Sentinel = '\xA5';

// The font's characters: symbol values 0-105 and the stop.
unsigned char FontCharacter(unsigned char byte) {
    const int value = byte % 107;
    return static_cast<unsigned char>(value == 0 ? 0xC0 : value <= 94 ? 0x20 + value : 0xC1 + value - 95);
}

// A buffer with room beyond `size` that must stay as it was.
struct Guarded {
    explicit Guarded(size_t size) : size(size), bytes(size + 16, Sentinel) {}
    bool Untouched(size_t from) const {
        for (size_t i = from; i < bytes.size(); ++i)
            if (bytes[i] != Sentinel) return false;
        return true;
    }
    size_t size;
    std::vector<char> bytes;
};

// A message written only where it fits: untouched, or a string within it.
void RequireMessage(const Guarded& message) {
    if (message.Untouched(0)) return;
    const void* end = std::memchr(message.bytes.data(), '\0', message.size);
    Require(end != nullptr);
    Require(message.Untouched(static_cast<size_t>(static_cast<const char*>(end) - message.bytes.data()) + 1));
}

uint32_t BigEndian(const char* bytes) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// The chunks of a PNG, each whole: IHDR first with a width and height, IEND last.
void RequirePng(const char* png, size_t size) {
    Require(size > 8 && std::memcmp(png, "\x89PNG\r\n\x1A\n", 8) == 0);
    size_t at = 8;
    std::string last;
    for (bool first = true; at + 12 <= size; first = false) {
        const uint32_t length = BigEndian(png + at);
        Require(at + 12 + length <= size);
        const std::string type(png + at + 4, 4);
        if (first)
            Require(type == "IHDR" && length == 13 && BigEndian(png + at + 8) > 0 &&
                    BigEndian(png + at + 12) > 0);
        last = type;
        at += 12 + length;
    }
    Require(at == size && last == "IEND");
}

void RequireSvg(const char* svg, size_t size) {
    Require(size > 0 && svg[size - 1] == '\0' && std::strlen(svg) == size - 1);
    const std::string text(svg, size - 1);
    Require(text.rfind("<svg ", 0) == 0 && text.size() >= 7 &&
            text.compare(text.size() - 7, 7, "</svg>\n") == 0);
}

// The dots of an SVG's viewBox, to keep the PNG of the same options small.
int64_t SvgPixels(const char* svg) {
    const char* box = std::strstr(svg, "viewBox=\"0 0 ");
    if (box == nullptr) return 0;
    char* end = nullptr;
    const long long width = std::strtoll(box + 13, &end, 10);
    return width * std::strtoll(end, nullptr, 10);
}

using DrawFunction = int32_t(VEXLO_CALL*)(const char*, const char*, const VexloPictureOptions*, char*,
                                          uint32_t, uint32_t*, char*, uint32_t);

// Draws with buffers around the size needed; returns the result.
int32_t Draw(DrawFunction draw, bool png, const std::string& fontText, const std::string& text,
             const VexloPictureOptions* options, uint32_t noteSize, unsigned char sizes,
             std::string& picture) {
    Guarded note(noteSize);
    uint32_t needed = 0;
    const int32_t result =
        draw(fontText.c_str(), text.c_str(), options, nullptr, 0, &needed, note.bytes.data(), noteSize);
    Require(result >= VexloDrawNoMemory && result <= VexloDrawn);
    if (noteSize > 0) {
        Require(std::memchr(note.bytes.data(), '\0', noteSize) != nullptr);
        Require(note.Untouched(noteSize));
    } else {
        Require(note.Untouched(0));
    }
    if (result != VexloDrawn) return result;
    Require(needed > 0);
    // One byte short, the size needed or one more: written whole or not at all.
    const uint32_t size = needed - 1 + sizes % 3;
    Guarded buffer(size);
    uint32_t again = 0;
    Require(draw(fontText.c_str(), text.c_str(), options, buffer.bytes.data(), size, &again, nullptr, 0) ==
            result);
    Require(again == needed);
    if (size < needed) {
        Require(buffer.Untouched(0));
        buffer = Guarded(needed);
        Require(draw(fontText.c_str(), text.c_str(), options, buffer.bytes.data(), needed, nullptr, nullptr,
                     0) == result);
    }
    Require(buffer.Untouched(needed));
    if (png)
        RequirePng(buffer.bytes.data(), needed);
    else
        RequireSvg(buffer.bytes.data(), needed);
    picture.assign(buffer.bytes.data(), needed);

    // The same picture from texts that lie in the buffer it is written to.
    std::vector<char> shared(std::max<size_t>(needed, fontText.size() + text.size() + 2));
    std::memcpy(shared.data(), fontText.c_str(), fontText.size() + 1);
    std::memcpy(shared.data() + fontText.size() + 1, text.c_str(), text.size() + 1);
    Require(draw(shared.data(), shared.data() + fontText.size() + 1, options, shared.data(),
                 static_cast<uint32_t>(shared.size()), nullptr, nullptr, 0) == result);
    Require(std::memcmp(shared.data(), picture.data(), needed) == 0);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 3) return 0;
    const int32_t naming = input[0] % 4;  // 3 is none
    const uint8_t flags = input[1];
    size_t at = 3;

    VexloPictureOptions* options = VexloNewPictureOptions(naming);
    Require((options == nullptr) == (naming >= vexlo::render::NamingCount));
    const uint32_t messageSize = flags >> 6 == 0 ? 0 : (flags >> 6) * 40;
    for (int i = 0; i < input[2] % 9 && at + 2 <= size; ++i) {
        const uint8_t selector = input[at], length = input[at + 1];
        at += 2;
        const std::string bytes(reinterpret_cast<const char*>(input + at),
                                std::min<size_t>(length, size - at));
        at += bytes.size();
        const std::string name =
            selector < 200 && options != nullptr
                ? vexlo::render::optionTable[selector % vexlo::render::OptionCount].names[naming]
                : bytes;
        const std::string value = selector < 200 ? bytes : "1";
        Guarded message(messageSize);
        const int32_t result =
            VexloSetPictureOption(options, name.c_str(), value.c_str(), message.bytes.data(), messageSize);
        Require(result == VexloOptionSet || result == VexloOptionUnknown || result == VexloOptionBadValue);
        Require(options != nullptr || result == VexloOptionBadValue);
        if (result == VexloOptionSet) Require(message.Untouched(0));
        RequireMessage(message);
    }
    Guarded message(messageSize);
    const VexloPictureOptions* chosen = (flags & 1) != 0 ? nullptr : options;
    const int32_t checked = VexloCheckPictureOptions(chosen, message.bytes.data(), messageSize);
    Require(checked == VexloDrawn || checked == VexloDrawBadOptions);
    RequireMessage(message);

    std::string fontText(reinterpret_cast<const char*>(input + at), size - at);
    std::string text;
    const size_t zero = fontText.find('\0');
    if (zero != std::string::npos) {
        text = fontText.substr(zero + 1);
        fontText.resize(zero);
        text.resize(std::min(text.find('\0'), text.size()));
    }
    if ((flags & 2) != 0)
        for (char& c : fontText) c = static_cast<char>(FontCharacter(static_cast<unsigned char>(c)));
    const uint32_t noteSize = (flags >> 2) % 4 * 50;
    std::string svg, png;
    const int32_t drawn = Draw(VexloDrawSvg, false, fontText, text, chosen, noteSize, flags >> 4, svg);
    if (drawn != VexloDrawBadFontText)
        Require((drawn == VexloDrawBadOptions) == (checked == VexloDrawBadOptions));
    // A PNG is drawn pixel by pixel: only small ones, so that each run is quick.
    if (drawn != VexloDrawn || SvgPixels(svg.c_str()) <= 2'000'000) {
        const int32_t pngDrawn = Draw(VexloDrawPng, true, fontText, text, chosen, noteSize, flags >> 5, png);
        Require(pngDrawn == drawn);
    }
    VexloFreePictureOptions(options);
    return 0;
}
