#include "Pictures.h"

#include <unistd.h>

#include <set>

#include "Output.h"

namespace vexlo::tool {
namespace {

using DrawFunction = int32_t(VEXLO_CALL*)(const char*, const char*, const VexloPictureOptions*, char*,
                                          uint32_t, uint32_t*, char*, uint32_t);

struct Drawing {
    int32_t result;
    std::string picture;
    std::string note;  // why it was not drawn, or warnings, one a line
};

// Most pictures fit in this, so that most are drawn once.
constexpr uint32_t FirstSize = 1 << 16;

// Draws the item's picture; with `fits` 0, only whether it can be drawn.
Drawing Draw(DrawFunction draw, const Encoded& encoded, const VexloPictureOptions* options,
             uint32_t fits = FirstSize) {
    Drawing drawing{};
    char note[1024] = "";
    uint32_t needed = 0;
    drawing.picture.resize(fits);
    drawing.result = draw(encoded.fontText.c_str(), encoded.humanReadable.c_str(), options,
                          drawing.picture.data(), fits, &needed, note, sizeof note);
    if (drawing.result == VexloDrawn && fits > 0 && needed > fits) {
        drawing.picture.resize(needed);
        drawing.result = draw(encoded.fontText.c_str(), encoded.humanReadable.c_str(), options,
                              drawing.picture.data(), needed, &needed, nullptr, 0);
    }
    drawing.picture.resize(drawing.result == VexloDrawn ? needed : 0);
    drawing.note = note;
    return drawing;
}

// The first line of a note, without its line feed.
std::string FirstLine(const std::string& note) { return note.substr(0, note.find('\n')); }

// Writes the picture, or tells why it was not drawn; tells each warning
// the first time it comes in the run.
bool Write(const Drawing& drawing, const std::string& path, bool terminated, std::string* rejected) {
    static std::set<std::string> told;
    if (drawing.result != VexloDrawn) {
        Tell("cannot draw '" + path + "': " + FirstLine(drawing.note));
        return false;
    }
    for (size_t begin = 0, end; (end = drawing.note.find('\n', begin)) != std::string::npos; begin = end + 1)
        if (told.insert(drawing.note.substr(begin, end - begin)).second)
            Tell(drawing.note.substr(begin, end - begin));
    return WriteFile(path, drawing.picture.substr(0, drawing.picture.size() - (terminated ? 1 : 0)),
                     rejected);
}

}  // namespace

std::string PictureRefusal(const Encoded& encoded, const VexloPictureOptions* options,
                           const PictureFiles& files) {
    // Only a PNG has a pixel budget that the item's size can exceed.
    if (files.png.empty()) return "";
    const Drawing drawing = Draw(VexloDrawPng, encoded, options, 0);
    return drawing.result == VexloDrawn ? "" : FirstLine(drawing.note);
}

bool WritePictures(const Encoded& encoded, const VexloPictureOptions* options, const PictureFiles& files,
                   std::string* rejected) {
    if (!files.svg.empty() && !Write(Draw(VexloDrawSvg, encoded, options), files.svg, true, rejected))
        return false;
    if (files.png.empty() || Write(Draw(VexloDrawPng, encoded, options), files.png, false, rejected))
        return true;
    // An item refused for its PNG's name keeps no SVG either.
    if (rejected != nullptr && !rejected->empty() && !files.svg.empty()) unlink(files.svg.c_str());
    return false;
}

}  // namespace vexlo::tool
