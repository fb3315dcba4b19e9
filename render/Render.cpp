#include "Render.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "code128/SymbolPatterns.h"

namespace vexlo::render {
namespace {

using internal::symbolPatterns;

constexpr const char* glyphs[] = {
#include "BitmapFont.inc"
};
constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int GlyphAdvance = GlyphWidth + 1;

// Index into symbolPatterns of each font character, or -1.
struct PatternIndexTable {
    int16_t index[256];
    bool distinct = true;  // no two patterns share a font character
    constexpr PatternIndexTable() : index() {
        for (int16_t& i : index) i = -1;
        for (int16_t i = 0; i <= internal::StopPatternIndex; ++i) {
            int16_t& slot = index[symbolPatterns[i].fontChar];
            distinct = distinct && slot < 0;
            slot = i;
        }
    }
};
constexpr PatternIndexTable patternIndexOfFontChar{};
static_assert(patternIndexOfFontChar.distinct, "two bar patterns share a font character");

// The picture's geometry, shared by both formats.
struct Layout {
    int modules;    // quiet zones included
    int width;      // modules * moduleWidth
    int textScale;  // pixels per glyph pixel
    int textTop;    // top of the text line
    int height;
};

Layout LayoutFor(const std::vector<int>& barWidths, const std::string& text, const PictureStyle& style) {
    Layout layout{};
    layout.modules = std::accumulate(barWidths.begin(), barWidths.end(), 2 * QuietZoneModules);
    layout.width = layout.modules * style.moduleWidth;
    layout.textScale = style.moduleWidth;
    layout.textTop = style.barHeight + 2 * layout.textScale;
    const bool withText = style.showText && !text.empty();
    layout.height = withText ? layout.textTop + (GlyphHeight + 2) * layout.textScale : style.barHeight;
    return layout;
}

// The human-readable text as drawn: printable ASCII only.
std::string PrintableText(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (c >= 32 && c < 127) out += static_cast<char>(c);
    return out;
}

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

// One byte per pixel, 1 for black.
struct Raster {
    int width;
    int height;
    std::vector<uint8_t> pixels;
    void Fill(int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h && y < height; ++y)
            for (int x = x0; x < x0 + w && x < width; ++x)
                if (x >= 0 && y >= 0) pixels[static_cast<size_t>(y) * width + x] = 1;
    }
};

void DrawText(Raster& raster, const std::string& text, int top, int scale) {
    const int textWidth = static_cast<int>(text.size()) * GlyphAdvance * scale - scale;
    int x = (raster.width - textWidth) / 2;
    for (unsigned char c : text) {
        const char* rows = glyphs[c - 32];  // rows of five pixels, space-separated
        for (int row = 0; row < GlyphHeight; ++row)
            for (int col = 0; col < GlyphWidth; ++col)
                if (rows[row * (GlyphWidth + 1) + col] == '#')
                    raster.Fill(x + col * scale, top + row * scale, scale, scale);
        x += GlyphAdvance * scale;
    }
}

uint32_t Crc32(const std::string& bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    AppendBigEndian(png, Crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks: bilevel pictures
// are small, and this needs no compression library.
std::string ZlibStored(const std::string& data) {
    std::string out("\x78\x01", 2);
    size_t offset = 0;
    do {
        const size_t length = std::min<size_t>(65535, data.size() - offset);
        const bool last = offset + length == data.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(data, offset, length);
        offset += length;
    } while (offset < data.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    AppendBigEndian(out, (b << 16) | a);
    return out;
}

// 1-bit greyscale PNG, where 0 is black.
std::string EncodePng(const Raster& raster) {
    std::string scanlines;
    const int rowBytes = (raster.width + 7) / 8;
    for (int y = 0; y < raster.height; ++y) {
        scanlines += '\0';  // filter type None
        std::string row(rowBytes, '\0');
        for (int x = 0; x < raster.width; ++x)
            if (raster.pixels[static_cast<size_t>(y) * raster.width + x] == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        scanlines += row;
    }
    std::string header;
    AppendBigEndian(header, static_cast<uint32_t>(raster.width));
    AppendBigEndian(header, static_cast<uint32_t>(raster.height));
    header += std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, greyscale, no interlace
    std::string png("\x89PNG\r\n\x1A\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", ZlibStored(scanlines));
    AppendChunk(png, "IEND", "");
    return png;
}

// Calls draw(first module, width in modules) for every bar, left to right.
template <typename DrawBar>
void ForEachBar(const std::vector<int>& barWidths, DrawBar draw) {
    int module = QuietZoneModules;
    for (size_t i = 0; i < barWidths.size(); ++i) {
        if (i % 2 == 0) draw(module, barWidths[i]);
        module += barWidths[i];
    }
}

}  // namespace

const char* BarPattern(int index) { return symbolPatterns[index].moduleWidths; }

std::vector<int> BarWidthsOfFontText(const std::string& fontText) {
    std::vector<int> widths;
    for (unsigned char c : fontText) {
        const int index = patternIndexOfFontChar.index[c];
        if (index < 0) return {};
        for (const char* w = symbolPatterns[index].moduleWidths; *w != '\0'; ++w) widths.push_back(*w - '0');
    }
    return widths;
}

std::string RenderSvg(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const PictureStyle& style) {
    const std::string text = PrintableText(humanReadable);
    const Layout layout = LayoutFor(barWidths, text, style);
    const std::string w = std::to_string(layout.width), h = std::to_string(layout.height);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                      "\" viewBox=\"0 0 " + w + " " + h + "\">\n<rect width=\"" + w + "\" height=\"" + h +
                      "\" fill=\"#fff\"/>\n<path fill=\"#000\" d=\"";
    ForEachBar(barWidths, [&](int module, int modules) {
        const std::string barWidth = std::to_string(modules * style.moduleWidth);
        svg += "M" + std::to_string(module * style.moduleWidth) + " 0h" + barWidth + "v" +
               std::to_string(style.barHeight) + "h-" + barWidth + "z";
    });
    svg += "\"/>\n";
    if (layout.height > style.barHeight)
        svg += "<text x=\"" + std::to_string(layout.width / 2) + "\" y=\"" +
               std::to_string(layout.textTop + GlyphHeight * layout.textScale) +
               "\" text-anchor=\"middle\" font-family=\"monospace\" font-size=\"" +
               std::to_string(9 * layout.textScale) + "\">" + XmlEscaped(text) + "</text>\n";
    return svg + "</svg>\n";
}

std::string RenderPng(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const PictureStyle& style) {
    const std::string text = PrintableText(humanReadable);
    const Layout layout = LayoutFor(barWidths, text, style);
    Raster raster{layout.width, layout.height,
                  std::vector<uint8_t>(static_cast<size_t>(layout.width) * layout.height, 0)};
    ForEachBar(barWidths, [&](int module, int modules) {
        raster.Fill(module * style.moduleWidth, 0, modules * style.moduleWidth, style.barHeight);
    });
    if (layout.height > style.barHeight) DrawText(raster, text, layout.textTop, layout.textScale);
    return EncodePng(raster);
}

}  // namespace vexlo::render
