// Pictures of a Code 128 symbol drawn from its font text: SVG and PNG, with
// quiet zones and an optional human-readable line under the bars.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexlo::render {

constexpr int QuietZoneModules = 10;

// Bar and space widths in modules, alternating from a bar, of the symbol that
// `fontText` draws; empty when it holds a byte that no font character has.
std::vector<int> BarWidthsOfFontText(const std::string& fontText);

struct PictureStyle {
    int moduleWidth = 2;  // pixels (PNG) or user units (SVG) per module
    int barHeight = 60;   // in the same units
    bool showText = true;
};

std::string RenderSvg(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const PictureStyle& style);
// PNG pictures are drawn line by line, so memory grows with the width only;
// the pixel count bounds the time and what a viewer has to hold.
constexpr int64_t PngPixelBudget = 100'000'000;
int64_t PngPixels(const std::vector<int>& barWidths, const std::string& humanReadable,
                  const PictureStyle& style);
// A 1-bit greyscale PNG, deflated with zlib.
std::string RenderPng(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const PictureStyle& style);

}  // namespace vexlo::render
