#include <algorithm>

#include "Deflate.h"
#include "Layout.h"

namespace vexlo::render {
namespace {

constexpr const char* glyphs[] = {
#include "BitmapFont.inc"
};

void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendRgb(std::string& out, uint32_t rgb) {
    for (int shift = 16; shift >= 0; shift -= 8) out += static_cast<char>((rgb >> shift) & 0xFF);
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t bodyStart = png.size();
    png.append(type, 4);
    png += data;
    AppendBigEndian(png,
                    Crc32(reinterpret_cast<const uint8_t*>(png.data() + bodyStart), png.size() - bodyStart));
}

// One line of the picture, a bit per pixel: 0 for the foreground, 1 for the
// background, the two entries of the palette.
struct PixelLine {
    explicit PixelLine(int64_t width) : width(width), bytes((static_cast<size_t>(width) + 7) / 8) {}
    void Clear() { std::fill(bytes.begin(), bytes.end(), 0xFF); }
    void Mark(int64_t x0, int64_t count) {
        for (int64_t x = std::max<int64_t>(x0, 0); x < x0 + count && x < width; ++x)
            bytes[x / 8] = static_cast<uint8_t>(bytes[x / 8] & ~(0x80 >> (x % 8)));
    }
    int64_t width;
    std::vector<uint8_t> bytes;
};

// Glyph row `row` (0 to GlyphHeight - 1) of the centred text.
void DrawTextRow(PixelLine& line, const std::string& text, int row, int64_t scale) {
    const int64_t textWidth = static_cast<int64_t>(text.size()) * GlyphAdvance * scale - scale;
    int64_t x = (line.width - textWidth) / 2;
    for (unsigned char c : text) {
        const char* rows = glyphs[c - 32];  // rows of five pixels, space-separated
        for (int col = 0; col < GlyphWidth; ++col)
            if (rows[row * (GlyphWidth + 1) + col] == '#') line.Mark(x + col * scale, scale);
        x += GlyphAdvance * scale;
    }
}

// Pixels per metre of `dpi`, as the pHYs chunk gives a resolution.
uint32_t PixelsPerMetre(int dpi) { return static_cast<uint32_t>((dpi * 10000LL + 127) / 254); }

}  // namespace

std::string RenderPng(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const PictureStyle& style) {
    const Layout layout = LayoutFor(barWidths, humanReadable, style);
    std::string header;
    AppendBigEndian(header, static_cast<uint32_t>(layout.width));
    AppendBigEndian(header, static_cast<uint32_t>(layout.height));
    header += std::string("\x01\x03\x00\x00\x00", 5);  // depth 1, palette, no interlace
    std::string png("\x89PNG\r\n\x1A\n", 8);
    AppendChunk(png, "IHDR", header);
    std::string palette;
    AppendRgb(palette, style.foreground);
    AppendRgb(palette, style.background);
    AppendChunk(png, "PLTE", palette);
    if (style.dpi > 0) {
        std::string resolution;
        AppendBigEndian(resolution, PixelsPerMetre(style.dpi));
        AppendBigEndian(resolution, PixelsPerMetre(style.dpi));
        resolution += '\x01';  // the unit is the metre
        AppendChunk(png, "pHYs", resolution);
    }

    // Only a few kinds of line exist: the bars, blank lines and the seven
    // glyph rows of the text. Each is drawn when it first appears, and every
    // line is stored with the Up filter, so a repeated line is all zeros.
    constexpr int64_t Bars = -1, Blank = -2, Nothing = -3;
    const int64_t textLines = layout.height > style.barDots ? GlyphHeight * layout.textScale : 0;
    PixelLine line(layout.width), above(layout.width);
    std::fill(above.bytes.begin(), above.bytes.end(), 0);  // what the Up filter sees above the top line
    std::vector<uint8_t> filtered(1 + line.bytes.size());
    filtered[0] = 2;  // filter type Up
    Deflater deflater;
    int64_t drawn = Nothing;
    for (int64_t y = 0; y < layout.height; ++y) {
        const int64_t textRow = y - layout.textTop;
        const int64_t kind = y < style.barDots                     ? Bars
                             : textRow >= 0 && textRow < textLines ? textRow / layout.textScale
                                                                   : Blank;
        if (kind != drawn) {
            line.Clear();
            if (kind == Bars)
                ForEachBar(barWidths, layout, style, [&](int64_t x, int64_t width) { line.Mark(x, width); });
            else if (kind != Blank)
                DrawTextRow(line, layout.text, static_cast<int>(kind), layout.textScale);
            drawn = kind;
        }
        for (size_t i = 0; i < line.bytes.size(); ++i)
            filtered[1 + i] = static_cast<uint8_t>(line.bytes[i] - above.bytes[i]);
        deflater.Add(filtered);
        above.bytes = line.bytes;
    }
    AppendChunk(png, "IDAT", deflater.Finish());
    AppendChunk(png, "IEND", "");
    return png;
}

}  // namespace vexlo::render
