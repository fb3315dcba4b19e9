// The pictures of one item, drawn by the companion library and written to
// files.
#pragma once

#include <string>

#include "Item.h"
#include "VexloSymbolTools.h"

namespace vexlo::tool {

struct PictureFiles {
    std::string png, svg;  // empty: not drawn
};

// Why the item's pictures cannot be drawn, or "" when they can.
std::string PictureRefusal(const Encoded& encoded, const VexloPictureOptions* options,
                           const PictureFiles& files);

// Draws the item's pictures and writes them; false (told) when a write
// fails. Each warning about the pictures is told the first time it comes.
// Where `rejected` is given, a name the file system rejects is not told but
// said in `*rejected`, and the item keeps none of its pictures.
bool WritePictures(const Encoded& encoded, const VexloPictureOptions* options, const PictureFiles& files,
                   std::string* rejected = nullptr);

}  // namespace vexlo::tool
