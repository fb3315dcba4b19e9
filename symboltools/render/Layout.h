// The geometry that the SVG and PNG writers share, in dots. It is worked
// out in 64 bits: a long human-readable text widens a picture without
// bound, and the drawing functions refuse what no picture can hold.
#pragma once

#include <string>
#include <vector>

#include "Render.h"

namespace vexlo::render {

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int GlyphAdvance = GlyphWidth + 1;

struct Layout {
    std::string text;   // the human-readable text as drawn: printable ASCII only
    int64_t width;      // quiet zones included
    int64_t barsLeft;   // where the first bar begins
    int64_t textScale;  // dots per glyph pixel
    int64_t textTop;    // top of the text line
    int64_t height;
};

Layout LayoutFor(const std::vector<int>& barWidths, const std::string& humanReadable,
                 const PictureStyle& style);

// Calls draw(first dot, width in dots) for every bar, left to right.
template <typename DrawBar>
void ForEachBar(const std::vector<int>& barWidths, const Layout& layout, const PictureStyle& style,
                DrawBar draw) {
    int64_t x = layout.barsLeft;
    for (size_t i = 0; i < barWidths.size(); ++i) {
        const int64_t width = int64_t{barWidths[i]} * style.moduleDots;
        if (i % 2 == 0) draw(x, width);
        x += width;
    }
}

}  // namespace vexlo::render
