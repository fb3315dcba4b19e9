// VexloDrawSvg and VexloDrawPng through their C interface: the geometry in
// whole dots measured from the pixels, the resolution carried by each
// format, colours, notes, and the buffer rules; the picture options set by
// name as every host names them, with the limits of the project's table.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "VexloSymbolTools.h"
#include "support/TableFile.h"

namespace vexlo::test {
namespace {

// GTIN-14 (01)12345678901231: 11 symbols of 11 modules and the stop's 13.
const char* const FontText = "\xCB\xC8\x21\x2C\x42\x58\x6E\x7A\x2C\x3F\x6A\xCC";
constexpr int SymbolModules = 11 * 11 + 13;

struct FreeOptions {
    void operator()(VexloPictureOptions* options) const { VexloFreePictureOptions(options); }
};
using Options = std::unique_ptr<VexloPictureOptions, FreeOptions>;

// Options with the values given by their C names; each must be taken.
Options With(std::initializer_list<std::pair<const char*, const char*>> values) {
    Options options(VexloNewPictureOptions(VexloNamesC));
    EXPECT_NE(options, nullptr);
    for (const auto& [name, value] : values) {
        char message[VexloRefusalMessageSize] = "";
        EXPECT_EQ(VexloSetPictureOption(options.get(), name, value, message, sizeof message), VexloOptionSet)
            << name << "=" << value << ": " << message;
    }
    return options;
}

Options Defaults() { return With({}); }

Options AtDpi(const char* dpi, const char* moduleMm, const char* heightMm) {
    return With({{"dpi", dpi}, {"module_mm", moduleMm}, {"height_mm", heightMm}});
}

struct Drawn {
    int32_t result;
    std::string picture, note;
};

using DrawFunction = int32_t(VEXLO_CALL*)(const char*, const char*, const VexloPictureOptions*, char*,
                                          uint32_t, uint32_t*, char*, uint32_t);

Drawn Draw(DrawFunction draw, const Options& options, const char* text = "(01)12345678901231",
           const char* fontText = FontText) {
    Drawn d{};
    uint32_t needed = 0;
    char note[512] = "";
    d.result = draw(fontText, text, options.get(), nullptr, 0, &needed, note, sizeof note);
    if (d.result == VexloDrawn) {
        std::vector<char> picture(needed);
        EXPECT_EQ(draw(fontText, text, options.get(), picture.data(), needed, &needed, nullptr, 0),
                  VexloDrawn);
        d.picture.assign(picture.data(), needed);
    }
    d.note = note;
    return d;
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
    const Drawn d = Draw(VexloDrawPng, AtDpi("300", "0.338", "15"));
    ASSERT_EQ(d.result, VexloDrawn) << d.note;
    EXPECT_NE(d.note.find("the X-dimension of 0.338 mm is 3.99 dots at 300 dpi: drawn as 4 dots, 0.339 mm"),
              std::string::npos)
        << d.note;
    EXPECT_EQ(Draw(VexloDrawSvg, AtDpi("300", "0.1", "5")).note,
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
    const Drawn d = Draw(VexloDrawPng, With({{"module_width", "3"}, {"height", "40"}, {"text", "false"}}));
    ASSERT_EQ(d.result, VexloDrawn);
    EXPECT_EQ(d.note, "");
    const Png png = Parse(d.picture);
    EXPECT_EQ(png.Chunk("pHYs"), nullptr);
    EXPECT_EQ(png.width, uint32_t((SymbolModules + 20) * 3));
    EXPECT_EQ(png.height, 40u);
}

TEST(Picture, ColoursAreThePaletteAndTheQuietZoneIsChosen) {
    const Drawn d =
        Draw(VexloDrawPng, With({{"foreground", "102030"}, {"background", "#ffeedd"}, {"quiet_zone", "5"}}));
    ASSERT_EQ(d.result, VexloDrawn);
    EXPECT_NE(d.note.find("a quiet zone of 5 modules is less than the 10 that Code 128 needs"),
              std::string::npos);
    const Png png = Parse(d.picture);
    ASSERT_NE(png.Chunk("PLTE"), nullptr);
    EXPECT_EQ(*png.Chunk("PLTE"), std::string("\x10\x20\x30\xFF\xEE\xDD", 6));
    EXPECT_EQ(Runs(png.pixels[0]).front(), 10);
    EXPECT_EQ(png.pixels[0][0], 1) << "the quiet zone is the background";
    EXPECT_EQ(png.pixels[0][10], 0) << "the start character begins with a bar";

    const Drawn pale = Draw(VexloDrawSvg, With({{"foreground", "EEEEEE"}, {"background", "000000"}}));
    EXPECT_NE(pale.note.find("the bars are not darker than the background"), std::string::npos);
    EXPECT_NE(pale.picture.find("fill=\"#EEEEEE\""), std::string::npos);
}

TEST(Picture, SvgHasItsSizeInMillimetresAndAViewBoxInDots) {
    const Drawn d = Draw(VexloDrawSvg, AtDpi("600", "0.254", "10"));  // exactly 6 dots, 236.2 dots high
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
    const Options options = With({{"height", "20"}});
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
        Options options;
        const char* note;
    };
    const Case cases[] = {
        {With({{"module_mm", "0.3"}}), "module_mm needs the printer's resolution: give dpi too"},
        {With({{"height_mm", "10"}}), "height_mm needs the printer's resolution: give dpi too"},
        {AtDpi("300", "0.04", "10"),
         "the module width of 0.040 mm is 0.47 dots at 300 dpi; it must come to 1 to 100 dots"},
        {AtDpi("300", "0.3", "999"),
         "the bar height of 999.000 mm is 11799.21 dots at 300 dpi; it must come to 1 to 10000 dots"},
        {With({{"dpi", "300"}, {"module_width", "2"}, {"module_mm", "0.3"}}),
         "give the module width once: module_width in dots or module_mm in millimetres"},
        {With({{"dpi", "300"}, {"height", "50"}, {"height_mm", "10"}}),
         "give the bar height once: height in dots or height_mm in millimetres"},
    };
    for (const Case& c : cases) {
        for (DrawFunction draw : {VexloDrawSvg, VexloDrawPng}) {
            const Drawn d = Draw(draw, c.options);
            EXPECT_EQ(d.result, VexloDrawBadOptions) << c.note;
            EXPECT_EQ(d.note, std::string(c.note) + "\n");
        }
        char message[VexloRefusalMessageSize] = "";
        EXPECT_EQ(VexloCheckPictureOptions(c.options.get(), message, sizeof message), VexloDrawBadOptions);
        EXPECT_STREQ(message, c.note);
    }
    char message[VexloRefusalMessageSize] = "untouched";
    EXPECT_EQ(VexloCheckPictureOptions(AtDpi("300", "0.3", "10").get(), message, sizeof message), VexloDrawn);
    EXPECT_EQ(VexloCheckPictureOptions(nullptr, message, sizeof message), VexloDrawn);
    EXPECT_STREQ(message, "untouched");

    // 100 dots a module and 10000 high is 154 million pixels.
    const Options huge = With({{"module_width", "100"}, {"height", "10000"}, {"text", "false"}});
    const Drawn tooLarge = Draw(VexloDrawPng, huge);
    EXPECT_EQ(tooLarge.result, VexloDrawTooLarge);
    EXPECT_EQ(tooLarge.note,
              "the picture would have 154000000 pixels, more than the 100000000 allowed (use a smaller "
              "module_width or height)\n");
    EXPECT_EQ(Draw(VexloDrawSvg, huge).result, VexloDrawn);
}

// What VexloEncode can write, and nothing else, is a font text.
TEST(Picture, RefusesWhatIsNoFontText) {
    const std::string longest(VexloTextBufferSize - 1, '\xCA'), tooLong(VexloTextBufferSize, '\xCA');
    const std::string huge(3'580'000, '!');
    const struct {
        const char* fontText;
        const char* note;
    } cases[] = {
        {nullptr, "there is no font text"},
        {"", "the font text is empty"},
        {"\xCB\x01\xCC", "byte 0x01 at position 2 of the font text is no character of the font"},
        {"\xCB !", "byte 0x20 at position 2 of the font text is no character of the font"},
        {tooLong.c_str(), "the font text is longer than the 4095 bytes that VexloEncode writes at most"},
        {huge.c_str(), "the font text is longer than the 4095 bytes that VexloEncode writes at most"},
    };
    for (const auto& c : cases) {
        for (DrawFunction draw : {VexloDrawSvg, VexloDrawPng}) {
            char note[200] = "";
            uint32_t needed = 12345;
            EXPECT_EQ(draw(c.fontText, "", nullptr, nullptr, 0, &needed, note, sizeof note),
                      VexloDrawBadFontText);
            EXPECT_EQ(note, std::string(c.note) + "\n");
            EXPECT_EQ(needed, 12345u) << "nothing is said to be needed for what is not drawn";
        }
    }
    // The longest font text is drawn, its width whole: 4095 characters of
    // 11 modules, 2 dots each, and the quiet zones.
    const Drawn widest = Draw(VexloDrawPng, With({{"height", "1"}, {"text", "false"}}), "", longest.c_str());
    ASSERT_EQ(widest.result, VexloDrawn) << widest.note;
    EXPECT_EQ(Parse(widest.picture).width, uint32_t((4095 * 11 + 20) * 2));
}

// The human-readable text widens the picture without bound: what no
// picture can hold is refused before anything is drawn.
TEST(Picture, RefusesPicturesTooLargeForTheirFormat) {
    const std::string text(3'580'000, 'W');
    const Options options = With({{"height", "1"}});
    const Drawn png = Draw(VexloDrawPng, options, text.c_str());
    EXPECT_EQ(png.result, VexloDrawTooLarge);
    EXPECT_EQ(png.note.rfind("the picture would have 257760012 pixels, more than the 100000000 allowed", 0),
              0u)
        << png.note;
    // The SVG is text: drawn, as wide as the text.
    const Drawn svg = Draw(VexloDrawSvg, options, text.c_str());
    ASSERT_EQ(svg.result, VexloDrawn);
    EXPECT_NE(svg.picture.find("viewBox=\"0 0 21480001 12\""), std::string::npos)
        << svg.picture.substr(0, 200);
}

// Every option of the table, in every host's names: the values at its
// limits are taken, those beyond them refused with the same message, and a
// refused value leaves the option as it was.
TEST(PictureOptions, EveryHostGetsTheTablesLimitsAndMessages) {
    const std::vector<TableRow> rows = ReadTable(VEXLO_PICTURE_OPTIONS);
    ASSERT_GT(rows.size(), 5u);
    const std::vector<std::string> columns = rows[0].fields;
    const auto field = [&](const TableRow& row, const char* column) {
        return row.fields.at(size_t(std::find(columns.begin(), columns.end(), column) - columns.begin()));
    };
    const struct {
        int32_t naming;
        const char* column;
        const char* prefix;
    } namings[] = {
        {VexloNamesC, "c", ""}, {VexloNamesTool, "tool", "--"}, {VexloNamesJavaScript, "javascript", ""}};
    for (size_t i = 1; i < rows.size(); ++i) {
        const TableRow& row = rows[i];
        const std::string type = field(row, "type"), lowest = field(row, "lowest"),
                          highest = field(row, "highest");
        std::vector<std::string> taken{lowest, highest}, refused;
        if (type == "int") {
            refused = {std::to_string(std::stol(lowest) - 1),
                       std::to_string(std::stol(highest) + 1),
                       "2.5",
                       "",
                       "1 ",
                       "0x10",
                       "99999999999"};
        } else if (type == "mm") {
            taken.push_back("1e-3");
            taken.push_back("0.5E+1");
            refused = {"0.0004", "0", "-1", "1000.0001", "0,3", "nan", "inf", ".", "1e", "", "1e99999999"};
        } else if (type == "colour") {
            taken.push_back("#a1B2c3");
            refused = {"12345", "1234567", "#12345G", "red", "", "##123456"};
        } else {
            refused = {"True", "1", "yes", ""};
        }
        for (const auto& [naming, column, prefix] : namings) {
            const std::string name = field(row, column);
            SCOPED_TRACE(name);
            const Options options(VexloNewPictureOptions(naming));
            char message[VexloRefusalMessageSize];
            for (const std::string& value : taken)
                EXPECT_EQ(VexloSetPictureOption(options.get(), name.c_str(), value.c_str(), message,
                                                sizeof message),
                          VexloOptionSet)
                    << value;
            std::string first;
            for (const std::string& value : refused) {
                std::strcpy(message, "");
                EXPECT_EQ(VexloSetPictureOption(options.get(), name.c_str(), value.c_str(), message,
                                                sizeof message),
                          VexloOptionBadValue)
                    << value;
                EXPECT_EQ(std::string(message).rfind(prefix + name + " takes ", 0), 0u) << message;
                if (first.empty()) first = message;
                EXPECT_EQ(message, first) << "one message for every value refused";
            }
        }
    }
    // The message names the limits of the option.
    char message[VexloRefusalMessageSize];
    const Options tool(VexloNewPictureOptions(VexloNamesTool));
    EXPECT_EQ(VexloSetPictureOption(tool.get(), "module-width", "101", message, sizeof message),
              VexloOptionBadValue);
    EXPECT_STREQ(message, "--module-width takes a whole number of dots from 1 to 100");
    EXPECT_EQ(VexloSetPictureOption(tool.get(), "module-mm", "0.0004", message, sizeof message),
              VexloOptionBadValue);
    EXPECT_STREQ(message, "--module-mm takes a size in millimetres from 0.001 to 1000, such as 0.338");
    EXPECT_EQ(VexloSetPictureOption(tool.get(), "fg", "white", message, sizeof message), VexloOptionBadValue);
    EXPECT_STREQ(message, "--fg takes a colour as six hex digits RRGGBB, such as 1A2B3C");
    const Options js(VexloNewPictureOptions(VexloNamesJavaScript));
    EXPECT_EQ(VexloSetPictureOption(js.get(), "text", "1", message, sizeof message), VexloOptionBadValue);
    EXPECT_STREQ(message, "text takes true or false");
}

TEST(PictureOptions, NamesAreEachHostsOwn) {
    char message[VexloRefusalMessageSize];
    // "123456" is a whole number and a colour.
    const struct {
        int32_t naming;
        const char* name;
        int32_t result;
    } cases[] = {
        {VexloNamesC, "quiet_zone", VexloOptionBadValue},
        {VexloNamesC, "quietZone", VexloOptionUnknown},
        {VexloNamesC, "quiet-zone", VexloOptionUnknown},
        {VexloNamesTool, "quiet-zone", VexloOptionBadValue},
        {VexloNamesTool, "--quiet-zone", VexloOptionUnknown},
        {VexloNamesTool, "fg", VexloOptionSet},
        {VexloNamesTool, "foreground", VexloOptionUnknown},
        {VexloNamesJavaScript, "quietZone", VexloOptionBadValue},
        {VexloNamesJavaScript, "foreground", VexloOptionSet},
        {VexloNamesJavaScript, "QUIETZONE", VexloOptionUnknown},
        {VexloNamesJavaScript, "", VexloOptionUnknown},
        {VexloNamesJavaScript, nullptr, VexloOptionUnknown},
    };
    for (const auto& c : cases) {
        const Options options(VexloNewPictureOptions(c.naming));
        std::strcpy(message, "");
        EXPECT_EQ(VexloSetPictureOption(options.get(), c.name, "123456", message, sizeof message), c.result)
            << (c.name != nullptr ? c.name : "null");
        if (c.result == VexloOptionUnknown) {
            EXPECT_EQ(message,
                      "there is no picture option '" + std::string(c.name != nullptr ? c.name : "") + "'");
        }
    }
    EXPECT_EQ(VexloNewPictureOptions(3), nullptr);
    EXPECT_EQ(VexloNewPictureOptions(-1), nullptr);
}

TEST(PictureOptions, ARefusedValueLeavesTheOptionAsItWas) {
    const Options options = With({{"module_width", "3"}, {"text", "false"}});
    char message[VexloRefusalMessageSize];
    EXPECT_EQ(VexloSetPictureOption(options.get(), "module_width", "0", message, sizeof message),
              VexloOptionBadValue);
    EXPECT_EQ(VexloSetPictureOption(options.get(), "module_width", nullptr, message, sizeof message),
              VexloOptionBadValue);
    EXPECT_EQ(Parse(Draw(VexloDrawPng, options).picture).width, uint32_t((SymbolModules + 20) * 3));
}

// What is no handle of VexloNewPictureOptions is refused, not read as one;
// a message that does not fit is not written.
TEST(PictureOptions, HostileHandlesAndShortBuffers) {
    alignas(8) char notOptions[256] = {};
    const auto* fake = reinterpret_cast<const VexloPictureOptions*>(notOptions);
    char note[200] = "";
    EXPECT_EQ(VexloDrawSvg(FontText, "", fake, nullptr, 0, nullptr, note, sizeof note), VexloDrawBadOptions);
    EXPECT_STREQ(note, "the options are not picture options from VexloNewPictureOptions\n");
    EXPECT_EQ(VexloCheckPictureOptions(fake, nullptr, 0), VexloDrawBadOptions);
    char message[VexloRefusalMessageSize] = "";
    EXPECT_EQ(VexloSetPictureOption(reinterpret_cast<VexloPictureOptions*>(notOptions), "dpi", "300", message,
                                    sizeof message),
              VexloOptionBadValue);
    EXPECT_STREQ(message, "the options are not picture options from VexloNewPictureOptions");
    EXPECT_EQ(VexloSetPictureOption(nullptr, "dpi", "300", nullptr, 0), VexloOptionBadValue);
    EXPECT_EQ(std::count(notOptions, notOptions + sizeof notOptions, 0), std::ptrdiff_t(sizeof notOptions));
    VexloFreePictureOptions(nullptr);
    VexloFreePictureOptions(reinterpret_cast<VexloPictureOptions*>(notOptions));  // not freed: not a handle

    const Options options = Defaults();
    const std::string expected = "dpi takes a whole number of dots per inch from 1 to 10000";
    for (uint32_t size : {uint32_t(expected.size()), uint32_t(expected.size() + 1)}) {
        std::vector<char> buffer(expected.size() + 8, '\xA5');
        EXPECT_EQ(VexloSetPictureOption(options.get(), "dpi", "0", buffer.data(), size), VexloOptionBadValue);
        if (size > expected.size()) {
            EXPECT_EQ(std::string(buffer.data()), expected);
        } else {
            EXPECT_EQ(std::count(buffer.begin(), buffer.end(), '\xA5'), std::ptrdiff_t(buffer.size()));
        }
    }
}

TEST(Picture, WritesOnlyWhatFitsAndSaysWhatIsNeeded) {
    const Options options = Defaults();
    for (DrawFunction draw : {VexloDrawSvg, VexloDrawPng}) {
        uint32_t needed = 0;
        ASSERT_EQ(draw(FontText, "", options.get(), nullptr, 0, &needed, nullptr, 0), VexloDrawn);
        std::vector<char> buffer(needed + 8, '\xA5');
        EXPECT_EQ(draw(FontText, "", options.get(), buffer.data(), needed - 1, nullptr, nullptr, 0),
                  VexloDrawn);
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), '\xA5'), std::ptrdiff_t(buffer.size()));
        EXPECT_EQ(draw(FontText, "", options.get(), buffer.data(), needed, nullptr, nullptr, 0), VexloDrawn);
        EXPECT_EQ(std::count(buffer.begin() + needed, buffer.end(), '\xA5'), 8);
    }
    // A note is cut to its buffer and always ends in a zero byte.
    char note[10];
    const Options bad = AtDpi("300", "0.04", "10");
    EXPECT_EQ(VexloDrawSvg(FontText, "", bad.get(), nullptr, 0, nullptr, note, sizeof note),
              VexloDrawBadOptions);
    EXPECT_STREQ(note, "the modul");
}

// The font text and human-readable text may be in the buffers the picture
// and note are written to: both are read before anything is written.
TEST(Picture, BuffersMayHoldTheTexts) {
    const Options options = Defaults();
    uint32_t needed = 0;
    ASSERT_EQ(VexloDrawSvg(FontText, "AB", options.get(), nullptr, 0, &needed, nullptr, 0), VexloDrawn);
    std::vector<char> expected(needed);
    ASSERT_EQ(VexloDrawSvg(FontText, "AB", options.get(), expected.data(), needed, nullptr, nullptr, 0),
              VexloDrawn);
    std::vector<char> buffer(needed);
    std::strcpy(buffer.data(), FontText);
    std::strcpy(buffer.data() + 100, "AB");
    ASSERT_EQ(VexloDrawSvg(buffer.data(), buffer.data() + 100, options.get(), buffer.data(), needed, nullptr,
                           buffer.data() + 100, 50),
              VexloDrawn);
    EXPECT_EQ(std::string(buffer.data()), std::string(expected.data()).substr(0, std::strlen(buffer.data())));
    char note[VexloTextBufferSize];
    std::strcpy(note, "\xCB\x01\xCC");
    EXPECT_EQ(VexloDrawPng(note, note, nullptr, nullptr, 0, nullptr, note, sizeof note),
              VexloDrawBadFontText);
    EXPECT_STREQ(note, "byte 0x01 at position 2 of the font text is no character of the font\n");
}

}  // namespace
}  // namespace vexlo::test
