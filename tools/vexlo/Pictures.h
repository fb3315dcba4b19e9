// The pictures of one item, drawn with the renderer and written to files.
#pragma once

#include <string>

#include "Item.h"
#include "Render.h"

namespace vexlo::tool {

struct PictureFiles {
    std::string png, svg;  // empty: not drawn
};

// Why the item's pictures cannot be drawn, or "" when they can.
std::string PictureRefusal(const Encoded& encoded, const render::PictureStyle& style,
                           const PictureFiles& files);

// Draws the item's pictures and writes them; false (told) when a write fails.
bool WritePictures(const Encoded& encoded, const render::PictureStyle& style, const PictureFiles& files);

}  // namespace vexlo::tool
