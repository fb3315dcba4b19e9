// What VexloDrawSvg and VexloDrawPng share: the font text and the options
// checked, and the picture and notes copied out where they fit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Render.h"
#include "VexloSymbolTools.h"

namespace vexlo::symboltools {

struct PictureWriter {
    std::string (*render)(const std::vector<int>& barWidths, const std::string& humanReadable,
                          const render::PictureStyle& style);
    bool pixelBudget;  // drawn pixel by pixel, within render::PngPixelBudget
    bool terminated;   // text, followed by a zero byte
};

int32_t DrawPicture(const PictureWriter& writer, const char* fontText, const char* humanReadable,
                    const VexloPictureOptions* options, char* picture, uint32_t pictureSize,
                    uint32_t* pictureNeeded, char* note, uint32_t noteSize);

// The notes, cut to the buffer where they do not fit, always terminated.
void WriteNote(const std::string& text, char* note, uint32_t noteSize);

}  // namespace vexlo::symboltools
