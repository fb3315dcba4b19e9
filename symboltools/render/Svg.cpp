#include <cstdio>

#include "Layout.h"

namespace vexlo::render {
namespace {

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Colour(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
    return text;
}

// A length of `dots` at `dpi` in millimetres, to a ten-thousandth, rounded
// half to even as printf rounds, but in whole numbers: floating point gives
// another last digit on some platforms (x87 on 32-bit Windows), and every
// platform is to draw the same SVG.
std::string Millimetres(int64_t dots, int dpi) {
    const int64_t exact = dots * 254000, whole = exact / dpi, rest = exact % dpi;
    const int64_t tenThousandths = whole + (2 * rest > dpi || (2 * rest == dpi && whole % 2 == 1) ? 1 : 0);
    const std::string fraction = std::to_string(10000 + tenThousandths % 10000).substr(1);
    return std::to_string(tenThousandths / 10000) + "." + fraction + "mm";
}

}  // namespace

std::string RenderSvg(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const PictureStyle& style) {
    const Layout layout = LayoutFor(barWidths, humanReadable, style);
    const int dpi = style.dpi > 0 ? style.dpi : CssDpi;
    const std::string w = std::to_string(layout.width), h = std::to_string(layout.height);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Millimetres(layout.width, dpi) +
                      "\" height=\"" + Millimetres(layout.height, dpi) + "\" viewBox=\"0 0 " + w + " " + h +
                      "\">\n<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" +
                      Colour(style.background) + "\"/>\n<path fill=\"" + Colour(style.foreground) + "\" d=\"";
    ForEachBar(barWidths, layout, style, [&](int64_t x, int64_t width) {
        svg += "M" + std::to_string(x) + " 0h" + std::to_string(width) + "v" + std::to_string(style.barDots) +
               "h-" + std::to_string(width) + "z";
    });
    svg += "\"/>\n";
    if (layout.height > style.barDots)
        svg += "<text x=\"" + std::to_string(layout.width / 2) + "\" y=\"" +
               std::to_string(layout.textTop + GlyphHeight * layout.textScale) + "\" fill=\"" +
               Colour(style.foreground) + "\" text-anchor=\"middle\" font-family=\"monospace\" font-size=\"" +
               std::to_string(9 * layout.textScale) + "\">" + XmlEscaped(layout.text) + "</text>\n";
    return svg + "</svg>\n";
}

}  // namespace vexlo::render
