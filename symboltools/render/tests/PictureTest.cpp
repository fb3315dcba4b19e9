// VexloDrawSvg and VexloDrawPng through their C interface: the geometry in
// whole dots measured from the pixels, the resolution carried by each
// format, colours, notes, and the buffer rules.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "VexloSymbolTools.h"

namespace vexlo::test {
namespace {

// GTIN-14 (01)12345678901231: 11 symbols of 11 modules and the stop's 13.
const char* const FontText = "\xCB\xC8\x21\x2C\x42\x58\x6E\x7A\x2C\x3F\x6A\xCC";
constexpr int SymbolModules = 11 * 11 + 13;

struct Drawn {
    int32_t result;
    std::string picture, note;
};

using DrawFunction = int32_t(VEXLO_CALL*)(const char*, const char*, const VexloPictureOptions*, char*,
                                          uint32_t, uint32_t*, char*, uint32_t);

Drawn Draw(DrawFunction draw, const VexloPictureOptions& options, const char* text = "(01)12345678901231") {
    Drawn d{};
    uint32_t needed = 0;
    char note[512] = "";
    d.result = draw(FontText, text, &options, nullptr, 0, &needed, note, sizeof note);
    if (d.result == VexloDrawn) {
        std::vector<char> picture(needed);
        EXPECT_EQ(draw(FontText, text, &options, picture.data(), needed, &needed, nullptr, 0), VexloDrawn);
        d.picture.assign(picture.data(), needed);
    }
    d.note = note;
    return d;
}

VexloPictureOptions Defaults() {
    VexloPictureOptions options;
    VexloDefaultPictureOptions(&options);
    return options;
}

VexloPictureOptions AtDpi(int dpi, int moduleMicrons, int heightMicrons) {
    VexloPictureOptions options = Defaults();
    options.dpi = dpi;
    options.moduleMicrons = moduleMicrons;
    options.heightMicrons = heightMicrons;
    return options;
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A PNG's chunks by type, and its pixels as 0 (first palette entry) and 1.
struct Png {
    std::vector<std::pair<std::string, std::string>> chunks;
    uint32_t width = 0, height = 0;
    std::vector<std::vector<int>> pixels;

    const std::string* Chunk(const std::string& type) const {
        for (const auto& [t, data] : chunks)
            if (t == type) return &data;
        return nullptr;
    }
};

Png Parse(const std::string& file) {
    Png png;
    EXPECT_EQ(file.compare(0, 8, std::string("\x89PNG\r\n\x1A\n", 8)), 0);
    std::string compressed;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = BigEndian(file, at);
        png.chunks.emplace_back(file.substr(at + 4, 4), file.substr(at + 8, length));
        if (png.chunks.back().first == "IDAT") compressed += png.chunks.back().second;
        at += 12 + length;
    }
    const std::string* header = png.Chunk("IHDR");
    if (header == nullptr) return png;
    png.width = BigEndian(*header, 0);
    png.height = BigEndian(*header, 4);
    const size_t stride = (png.width + 7) / 8;
    std::vector<unsigned char> raw(png.height * (stride + 1));
    uLongf size = raw.size();
    EXPECT_EQ(
        uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
        Z_OK);
    std::vector<unsigned char> above(stride, 0);
    for (uint32_t y = 0; y < png.height; ++y) {
        const unsigned char* line = &raw[y * (stride + 1)];
        EXPECT_EQ(line[0], 2) << "every line is stored with the Up filter";
        std::vector<int> row(png.width);
        for (size_t i = 0; i < stride; ++i) above[i] = static_cast<unsigned char>(above[i] + line[1 + i]);
        for (uint32_t x = 0; x < png.width; ++x) row[x] = (above[x / 8] >> (7 - x % 8)) & 1;
        png.pixels.push_back(row);
    }
    return png;
}

// Runs of equal pixels along a row: widths, starting with the first run.
std::vector<int> Runs(const std::vector<int>& row) {
    std::vector<int> runs;
    for (size_t x = 0; x < row.size(); ++x) {
        if (x == 0 || row[x] != row[x - 1]) runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

TEST(Picture, PngAtAResolutionHasWholeDotsAndCarriesIt) {
    // 0.338 mm at 300 dpi is 3.99 dots: drawn with 4, and said so.
    const Drawn d = Draw(VexloDrawPng, AtDpi(300, 338, 15000));
    ASSERT_EQ(d.result, VexloDrawn) << d.note;
    EXPECT_NE(d.note.find("the X-dimension of 0.338 mm is 3.99 dots at 300 dpi: drawn as 4 dots, 0.339 mm"),
              std::string::npos)
        << d.note;
    EXPECT_EQ(Draw(VexloDrawSvg, AtDpi(300, 100, 5000)).note,
              "the X-dimension of 0.100 mm is 1.18 dots at 300 dpi: drawn as 1 dot, 0.085 mm\n");
    const Png png = Parse(d.picture);
    const std::string* phys = png.Chunk("pHYs");
    ASSERT_NE(phys, nullptr);
    EXPECT_EQ(BigEndian(*phys, 0), 11811u);
    EXPECT_EQ(BigEndian(*phys, 4), 11811u);
    EXPECT_EQ((*phys)[8], 1);
    EXPECT_EQ(png.width, uint32_t((SymbolModules + 20) * 4));
    // 15 mm at 300 dpi is 177.2 dots: every row down to there is the bars.
    ASSERT_GT(png.height, 178u);
    EXPECT_EQ(png.pixels[176], png.pixels[0]);
    EXPECT_NE(png.pixels[177], png.pixels[0]);
    const std::vector<int> runs = Runs(png.pixels[0]);
    ASSERT_EQ(runs.size(), 11u * 6 + 7 + 2);  // six runs a symbol, seven the stop, two quiet zones
    EXPECT_EQ(runs.front(), 40);
    EXPECT_EQ(runs.back(), 40);
    for (int run : runs) EXPECT_EQ(run % 4, 0);
    // Start C is 211232 in modules.
    EXPECT_EQ(std::vector<int>(runs.begin() + 1, runs.begin() + 7), (std::vector<int>{8, 4, 4, 8, 12, 8}));
}

TEST(Picture, PngWithoutResolutionHasNoPhysAndKeepsItsPixelSizes) {
    VexloPictureOptions options = Defaults();
    options.moduleWidth = 3;
    options.barHeight = 40;
    options.showText = 0;
    const Drawn d = Draw(VexloDrawPng, options);
    ASSERT_EQ(d.result, VexloDrawn);
    EXPECT_EQ(d.note, "");
    const Png png = Parse(d.picture);
    EXPECT_EQ(png.Chunk("pHYs"), nullptr);
    EXPECT_EQ(png.width, uint32_t((SymbolModules + 20) * 3));
    EXPECT_EQ(png.height, 40u);
}

TEST(Picture, ColoursAreThePaletteAndTheQuietZoneIsChosen) {
    VexloPictureOptions options = Defaults();
    options.foreground = 0x102030;
    options.background = 0xFFEEDD;
    options.quietZone = 5;
    const Drawn d = Draw(VexloDrawPng, options);
    ASSERT_EQ(d.result, VexloDrawn);
    EXPECT_NE(d.note.find("a quiet zone of 5 modules is less than the 10 that Code 128 needs"),
              std::string::npos);
    const Png png = Parse(d.picture);
    ASSERT_NE(png.Chunk("PLTE"), nullptr);
    EXPECT_EQ(*png.Chunk("PLTE"), std::string("\x10\x20\x30\xFF\xEE\xDD", 6));
    EXPECT_EQ(Runs(png.pixels[0]).front(), 10);
    EXPECT_EQ(png.pixels[0][0], 1) << "the quiet zone is the background";
    EXPECT_EQ(png.pixels[0][10], 0) << "the start character begins with a bar";

    const Drawn pale = Draw(VexloDrawSvg, [] {
        VexloPictureOptions o = Defaults();
        o.foreground = 0xEEEEEE;
        o.background = 0x000000;
        return o;
    }());
    EXPECT_NE(pale.note.find("the bars are not darker than the background"), std::string::npos);
    EXPECT_NE(pale.picture.find("fill=\"#EEEEEE\""), std::string::npos);
}

TEST(Picture, SvgHasItsSizeInMillimetresAndAViewBoxInDots) {
    const Drawn d = Draw(VexloDrawSvg, AtDpi(600, 254, 10000));  // exactly 6 dots, 236.2 dots high
    ASSERT_EQ(d.result, VexloDrawn);
    EXPECT_EQ(d.note, "");
    ASSERT_EQ(d.picture.back(), '\0');
    const std::string svg = d.picture.substr(0, d.picture.size() - 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m,
                                  std::regex("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\" "
                                             "viewBox=\"0 0 ([0-9]+) ([0-9]+)\"")));
    const int width = std::stoi(m[3]), height = std::stoi(m[4]);
    EXPECT_EQ(width, (SymbolModules + 20) * 6);
    EXPECT_NEAR(std::stod(m[1]), width * 25.4 / 600, 0.0001);
    EXPECT_NEAR(std::stod(m[2]), height * 25.4 / 600, 0.0001);
    // Every bar starts and ends on a whole module of 6 dots, 236 dots high.
    const std::regex bar("M([0-9]+) 0h([0-9]+)v([0-9]+)");
    int bars = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), bar); it != std::sregex_iterator();
         ++it, ++bars) {
        EXPECT_EQ(std::stoi((*it)[1]) % 6, 0);
        EXPECT_EQ(std::stoi((*it)[2]) % 6, 0);
        EXPECT_EQ((*it)[3], "236");
    }
    EXPECT_EQ(bars, 11 * 3 + 4);
    // Without a resolution the millimetres are CSS pixels of 1/96 inch.
    const Drawn css = Draw(VexloDrawSvg, Defaults());
    EXPECT_NE(
        css.picture.find("width=\"" + std::to_string((SymbolModules + 20) * 2 * 25.4 / 96).substr(0, 6)),
        std::string::npos);
}

TEST(Picture, TextIsNeverCut) {
    VexloPictureOptions options = Defaults();
    options.barHeight = 20;
    // Far wider than 134 modules at one dot a glyph pixel: the picture widens
    // and the symbol keeps at least its quiet zones, centred.
    const std::string text(60, 'W');
    const Drawn d = Draw(VexloDrawPng, options, text.c_str());
    ASSERT_EQ(d.result, VexloDrawn);
    const Png png = Parse(d.picture);
    EXPECT_EQ(png.width, 60u * 6 + 1);
    const std::vector<int> runs = Runs(png.pixels[0]);
    EXPECT_GE(runs.front(), 20);
    EXPECT_LE(std::abs(runs.front() - runs.back()), 1);
    int marked = 0;
    for (uint32_t y = 20; y < png.height; ++y) {
        EXPECT_EQ(png.pixels[y].front(), 1);
        EXPECT_EQ(png.pixels[y].back(), 1);
        marked += static_cast<int>(std::count(png.pixels[y].begin(), png.pixels[y].end(), 0));
    }
    // A 'W' of the bitmap font marks 17 pixels.
    EXPECT_EQ(marked, 60 * 17);
}

TEST(Picture, RefusesWhatCannotBeDrawnAndSaysWhy) {
    struct Case {
        VexloPictureOptions options;
        const char* note;
    };
    const auto with = [](auto change) {
        VexloPictureOptions o = Defaults();
        change(o);
        return o;
    };
    const Case cases[] = {
        {with([](auto& o) { o.moduleWidth = 0; }), "the module width must be 1 to 100 dots"},
        {with([](auto& o) { o.barHeight = 10001; }), "the bar height must be 1 to 10000 dots"},
        {with([](auto& o) { o.dpi = -1; }), "the resolution must be 1 to 10000 dpi"},
        {with([](auto& o) { o.moduleMicrons = 300; }),
         "sizes in millimetres need the printer's resolution in dpi"},
        {AtDpi(300, 40, 0),
         "the module width of 0.040 mm is 0.47 dots at 300 dpi; it must come to 1 to 100 dots"},
        {with([](auto& o) { o.quietZone = -1; }), "the quiet zone must be 0 to 100 modules"},
        {with([](auto& o) { o.background = 0x1000000; }), "colours are RRGGBB values from 000000 to FFFFFF"},
        {with([](auto& o) { o.showText = 2; }), "the text is shown (1) or not (0)"},
    };
    for (const Case& c : cases) {
        for (DrawFunction draw : {VexloDrawSvg, VexloDrawPng}) {
            const Drawn d = Draw(draw, c.options);
            EXPECT_EQ(d.result, VexloDrawBadOptions) << c.note;
            EXPECT_EQ(d.note, std::string(c.note) + "\n");
        }
    }
    const Drawn unknown = [] {
        Drawn d{};
        char note[100] = "";
        d.result = VexloDrawSvg("\xCB\x01\xCC", "", nullptr, nullptr, 0, nullptr, note, sizeof note);
        d.note = note;
        return d;
    }();
    EXPECT_EQ(unknown.result, VexloDrawBadFontText);
    EXPECT_EQ(VexloDrawPng(nullptr, "", nullptr, nullptr, 0, nullptr, nullptr, 0), VexloDrawBadFontText);
    // 100 dots a module and 10000 high is 154 million pixels.
    VexloPictureOptions huge = Defaults();
    huge.moduleWidth = 100;
    huge.barHeight = 10000;
    EXPECT_EQ(Draw(VexloDrawPng, huge).result, VexloDrawTooLarge);
    EXPECT_EQ(Draw(VexloDrawSvg, huge).result, VexloDrawn);
}

TEST(Picture, WritesOnlyWhatFitsAndSaysWhatIsNeeded) {
    const VexloPictureOptions options = Defaults();
    for (DrawFunction draw : {VexloDrawSvg, VexloDrawPng}) {
        uint32_t needed = 0;
        ASSERT_EQ(draw(FontText, "", &options, nullptr, 0, &needed, nullptr, 0), VexloDrawn);
        std::vector<char> buffer(needed + 8, '\xA5');
        EXPECT_EQ(draw(FontText, "", &options, buffer.data(), needed - 1, nullptr, nullptr, 0), VexloDrawn);
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), '\xA5'), std::ptrdiff_t(buffer.size()));
        EXPECT_EQ(draw(FontText, "", &options, buffer.data(), needed, nullptr, nullptr, 0), VexloDrawn);
        EXPECT_EQ(std::count(buffer.begin() + needed, buffer.end(), '\xA5'), 8);
    }
    // A note is cut to its buffer and always ends in a zero byte.
    char note[10];
    const VexloPictureOptions bad = AtDpi(300, 40, 0);
    EXPECT_EQ(VexloDrawSvg(FontText, "", &bad, nullptr, 0, nullptr, note, sizeof note), VexloDrawBadOptions);
    EXPECT_STREQ(note, "the modul");
}

}  // namespace
}  // namespace vexlo::test
