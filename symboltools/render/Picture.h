// What VexloDrawSvg and VexloDrawPng share: the options checked, the bars
// of the font text, and the picture and notes copied out where they fit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Render.h"
#include "VexloSymbolTools.h"

namespace vexlo::symboltools {

struct PictureWriter {
    // Draws the picture; `terminated` pictures are text and get a zero byte.
    std::string (*render)(const std::vector<int>& barWidths, const std::string& humanReadable,
                          const render::PictureStyle& style);
    // The pixels the picture would have, or null where there is no budget.
    int64_t (*pixels)(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const render::PictureStyle& style);
    bool terminated;
};

int32_t DrawPicture(const PictureWriter& writer, const char* fontText, const char* humanReadable,
                    const VexloPictureOptions* options, char* picture, uint32_t pictureSize,
                    uint32_t* pictureNeeded, char* note, uint32_t noteSize);

}  // namespace vexlo::symboltools
