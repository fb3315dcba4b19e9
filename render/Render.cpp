#include "Render.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <new>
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

void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t bodyStart = png.size();
    png.append(type, 4);
    png += data;
    const auto* body = reinterpret_cast<const Bytef*>(png.data() + bodyStart);
    AppendBigEndian(png, static_cast<uint32_t>(crc32(0L, body, static_cast<uInt>(png.size() - bodyStart))));
}

// A zlib stream fed one line at a time.
class Deflater {
  public:
    Deflater() {
        if (deflateInit(&stream_, Z_BEST_COMPRESSION) != Z_OK) throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Add(const std::vector<uint8_t>& bytes) { Run(bytes.data(), bytes.size(), Z_NO_FLUSH); }
    std::string Finish() {
        Run(nullptr, 0, Z_FINISH);
        return std::move(out_);
    }

  private:
    void Run(const uint8_t* bytes, size_t count, int flush) {
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = static_cast<uInt>(count);
        int result;
        do {
            Bytef buffer[16384];
            stream_.next_out = buffer;
            stream_.avail_out = sizeof buffer;
            result = deflate(&stream_, flush);
            out_.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream_.avail_out);
        } while (stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
    z_stream stream_{};
    std::string out_;
};

// One line of the picture, a bit per pixel with 1 for white, as a 1-bit
// greyscale PNG stores it.
struct PixelLine {
    explicit PixelLine(int width) : width(width), bytes((static_cast<size_t>(width) + 7) / 8) {}
    void Clear() { std::fill(bytes.begin(), bytes.end(), 0xFF); }
    void Black(int x0, int count) {
        for (int x = std::max(x0, 0); x < x0 + count && x < width; ++x)
            bytes[x / 8] = static_cast<uint8_t>(bytes[x / 8] & ~(0x80 >> (x % 8)));
    }
    int width;
    std::vector<uint8_t> bytes;
};

// Glyph row `row` (0 to GlyphHeight - 1) of the centred text.
void DrawTextRow(PixelLine& line, const std::string& text, int row, int scale) {
    const int textWidth = static_cast<int>(text.size()) * GlyphAdvance * scale - scale;
    int x = (line.width - textWidth) / 2;
    for (unsigned char c : text) {
        const char* rows = glyphs[c - 32];  // rows of five pixels, space-separated
        for (int col = 0; col < GlyphWidth; ++col)
            if (rows[row * (GlyphWidth + 1) + col] == '#') line.Black(x + col * scale, scale);
        x += GlyphAdvance * scale;
    }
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

int64_t PngPixels(const std::vector<int>& barWidths, const std::string& humanReadable,
                  const PictureStyle& style) {
    const Layout layout = LayoutFor(barWidths, PrintableText(humanReadable), style);
    return static_cast<int64_t>(layout.width) * layout.height;
}

std::string RenderPng(const std::vector<int>& barWidths, const std::string& humanReadable,
                      const PictureStyle& style) {
    const std::string text = PrintableText(humanReadable);
    const Layout layout = LayoutFor(barWidths, text, style);
    std::string header;
    AppendBigEndian(header, static_cast<uint32_t>(layout.width));
    AppendBigEndian(header, static_cast<uint32_t>(layout.height));
    header += std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, greyscale, no interlace
    std::string png("\x89PNG\r\n\x1A\n", 8);
    AppendChunk(png, "IHDR", header);

    // Only a few kinds of line exist: the bars, blank lines and the seven
    // glyph rows of the text. Each is drawn when it first appears, and every
    // line is stored with the Up filter, so a repeated line is all zeros.
    enum { Bars = -1, Blank = -2, Nothing = -3 };
    const int textLines = layout.height > style.barHeight ? GlyphHeight * layout.textScale : 0;
    PixelLine line(layout.width), above(layout.width);
    std::fill(above.bytes.begin(), above.bytes.end(), 0);  // what the Up filter sees above the top line
    std::vector<uint8_t> filtered(1 + line.bytes.size());
    filtered[0] = 2;  // filter type Up
    Deflater deflater;
    int drawn = Nothing;
    for (int y = 0; y < layout.height; ++y) {
        const int textRow = y - layout.textTop;
        const int kind = y < style.barHeight                   ? Bars
                         : textRow >= 0 && textRow < textLines ? textRow / layout.textScale
                                                               : Blank;
        if (kind != drawn) {
            line.Clear();
            if (kind == Bars)
                ForEachBar(barWidths, [&](int module, int modules) {
                    line.Black(module * style.moduleWidth, modules * style.moduleWidth);
                });
            else if (kind != Blank)
                DrawTextRow(line, text, kind, layout.textScale);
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
