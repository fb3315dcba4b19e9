#include "Picture.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vexlo::symboltools {
namespace {

// The notes, cut to the buffer where they do not fit, always terminated.
void WriteNote(const std::string& text, char* note, uint32_t noteSize) {
    if (note == nullptr || noteSize == 0) return;
    const size_t length = std::min<size_t>(text.size(), noteSize - 1);
    std::memcpy(note, text.data(), length);
    note[length] = '\0';
}

}  // namespace

int32_t DrawPicture(const PictureWriter& writer, const char* fontText, const char* humanReadable,
                    const VexloPictureOptions* options, char* picture, uint32_t pictureSize,
                    uint32_t* pictureNeeded, char* note, uint32_t noteSize) {
    try {
        std::string notes;
        const std::vector<int> bars =
            fontText == nullptr ? std::vector<int>() : render::BarWidthsOfFontText(fontText);
        if (bars.empty()) {
            WriteNote("the font text holds a byte that no font character has\n", note, noteSize);
            return VexloDrawBadFontText;
        }
        const VexloPictureOptions chosen = options != nullptr ? *options : render::DefaultPictureOptions();
        const auto style = render::ResolveStyle(chosen, notes);
        if (!style) {
            WriteNote(notes, note, noteSize);
            return VexloDrawBadOptions;
        }
        const std::string text = humanReadable != nullptr ? humanReadable : "";
        if (writer.pixels != nullptr) {
            const int64_t pixels = writer.pixels(bars, text, *style);
            if (pixels > render::PngPixelBudget) {
                WriteNote("the picture would have " + std::to_string(pixels) + " pixels, more than the " +
                              std::to_string(render::PngPixelBudget) + " allowed\n",
                          note, noteSize);
                return VexloDrawTooLarge;
            }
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
