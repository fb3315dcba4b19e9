#include "Picture.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Layout.h"

namespace vexlo::symboltools {
namespace {

// Why `fontText` is no font text VexloEncode writes, or "".
std::string FontTextRefusal(const char* fontText) {
    if (fontText == nullptr) return "there is no font text";
    const size_t length = strnlen(fontText, VexloTextBufferSize);
    if (length == 0) return "the font text is empty";
    if (length == VexloTextBufferSize)
        return "the font text is longer than the " + std::to_string(VexloTextBufferSize - 1) +
               " bytes that VexloEncode writes at most";
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(fontText[i]);
        if (render::IsFontCharacter(byte)) continue;
        char name[8];
        std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(byte));
        return std::string("byte ") + name + " at position " + std::to_string(i + 1) +
               " of the font text is no character of the font";
    }
    return "";
}

// Why a picture of `layout` is too large to draw, or "".
std::string SizeRefusal(const render::Layout& layout, const PictureWriter& writer,
                        const VexloPictureOptions& options) {
    using render::Option;
    if (layout.width > render::MaxPictureDots || layout.height > render::MaxPictureDots)
        return "the picture would be " + std::to_string(layout.width) + " by " +
               std::to_string(layout.height) + " dots, more than the " +
               std::to_string(render::MaxPictureDots) + " a side that a picture may have";
    const int64_t pixels = layout.width * layout.height;
    if (!writer.pixelBudget || pixels <= render::PngPixelBudget) return "";
    const Option width = options.Given(Option::ModuleMm) ? Option::ModuleMm : Option::ModuleWidth;
    const Option height = options.Given(Option::HeightMm) ? Option::HeightMm : Option::Height;
    return "the picture would have " + std::to_string(pixels) + " pixels, more than the " +
           std::to_string(render::PngPixelBudget) + " allowed (use a smaller " + options.Name(width) +
           " or " + options.Name(height) + ")";
}

}  // namespace

void WriteNote(const std::string& text, char* note, uint32_t noteSize) {
    if (note == nullptr || noteSize == 0) return;
    const size_t length = std::min<size_t>(text.size(), noteSize - 1);
    std::memmove(note, text.data(), length);
    note[length] = '\0';
}

int32_t DrawPicture(const PictureWriter& writer, const char* fontText, const char* humanReadable,
                    const VexloPictureOptions* options, char* picture, uint32_t pictureSize,
                    uint32_t* pictureNeeded, char* note, uint32_t noteSize) {
    try {
        const std::string badFontText = FontTextRefusal(fontText);
        if (!badFontText.empty()) {
            WriteNote(badFontText + "\n", note, noteSize);
            return VexloDrawBadFontText;
        }
        const VexloPictureOptions defaults(VexloNamesC);
        if (options != nullptr && !options->Valid()) {
            WriteNote("the options are not picture options from VexloNewPictureOptions\n", note, noteSize);
            return VexloDrawBadOptions;
        }
        const VexloPictureOptions& chosen = options != nullptr ? *options : defaults;
        std::string notes;
        const auto style = render::ResolveStyle(chosen, notes);
        if (!style) {
            WriteNote(notes, note, noteSize);
            return VexloDrawBadOptions;
        }
        // The texts are copied first: the note or picture buffer may be where they are.
        const std::vector<int> bars = render::BarWidthsOfFontText(fontText);
        const std::string text = humanReadable != nullptr ? humanReadable : "";
        const std::string tooLarge = SizeRefusal(render::LayoutFor(bars, text, *style), writer, chosen);
        if (!tooLarge.empty()) {
            WriteNote(tooLarge + "\n", note, noteSize);
            return VexloDrawTooLarge;
        }
        const std::string drawn = writer.render(bars, text, *style);
        const size_t needed = drawn.size() + (writer.terminated ? 1 : 0);
        if (needed > UINT32_MAX) {
            WriteNote("the picture would be 4 GiB or more\n", note, noteSize);
            return VexloDrawTooLarge;
        }
        if (pictureNeeded != nullptr) *pictureNeeded = static_cast<uint32_t>(needed);
        if (picture != nullptr && needed <= pictureSize) std::memcpy(picture, drawn.c_str(), needed);
        WriteNote(notes, note, noteSize);
        return VexloDrawn;
    } catch (const std::bad_alloc&) {
        WriteNote("out of memory\n", note, noteSize);
        return VexloDrawNoMemory;
    }
}

}  // namespace vexlo::symboltools
