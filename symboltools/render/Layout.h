// The geometry that the SVG and PNG writers share.
#pragma once

#include <string>
#include <vector>

#include "Render.h"

namespace vexlo::render {

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int GlyphAdvance = GlyphWidth + 1;

struct Layout {
    std::string text;  // the human-readable text as drawn: printable ASCII only
    int width;         // in dots, quiet zones included
    int barsLeft;      // where the first bar begins
    int textScale;     // dots per glyph pixel
    int textTop;       // top of the text line
    int height;
};

Layout LayoutFor(const std::vector<int>& barWidths, const std::string& humanReadable,
                 const PictureStyle& style);

// Calls draw(first dot, width in dots) for every bar, left to right.
template <typename DrawBar>
void ForEachBar(const std::vector<int>& barWidths, const Layout& layout, const PictureStyle& style,
                DrawBar draw) {
    int x = layout.barsLeft;
    for (size_t i = 0; i < barWidths.size(); ++i) {
        if (i % 2 == 0) draw(x, barWidths[i] * style.moduleDots);
        x += barWidths[i] * style.moduleDots;
    }
}

}  // namespace vexlo::render
