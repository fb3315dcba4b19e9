// Pictures of a Code 128 symbol drawn from its font text: SVG and PNG, with
// quiet zones and an optional human-readable line under the bars, sized in
// dots or, for a printer, in micrometres rounded to whole dots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PictureOptions.h"

namespace vexlo::render {

// Code 128 asks for at least this many modules of quiet zone on each side.
constexpr int32_t QuietZoneModules = 10;
// SVG sizes without a resolution are in CSS pixels of 1/96 inch.
constexpr int32_t CssDpi = 96;
// A picture's width and height in dots, as a PNG header can hold them.
constexpr int64_t MaxPictureDots = INT32_MAX;

// Whether a font character has the byte `c`.
bool IsFontCharacter(unsigned char c);

// Bar and space widths in modules, alternating from a bar, of the symbol that
// `fontText` draws; empty when it holds a byte that no font character has.
std::vector<int> BarWidthsOfFontText(const std::string& fontText);

// The options worked out in dots.
struct PictureStyle {
    int32_t moduleDots;
    int32_t barDots;
    int32_t dpi;  // 0 for none
    int32_t quietZone;
    uint32_t foreground;
    uint32_t background;
    bool showText;
};

// The style for `options`, or nothing when they cannot be drawn. `notes`
// receives one sentence a line: the reason, or warnings about the picture.
std::optional<PictureStyle> ResolveStyle(const VexloPictureOptions& options, std::string& notes);

std::string RenderSvg(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const PictureStyle& style);

// PNG pictures are drawn line by line, so memory grows with the width only;
// the pixel count bounds the time and what a viewer has to hold.
constexpr int64_t PngPixelBudget = 100'000'000;
// A 1-bit PNG with the two colours as its palette, deflated as Deflate.h says.
std::string RenderPng(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const PictureStyle& style);

}  // namespace vexlo::render
