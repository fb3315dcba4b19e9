#include "Layout.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <tuple>

#include "code128/SymbolPatterns.h"

namespace vexlo::render {
namespace {

using internal::symbolPatterns;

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

constexpr int32_t MicronsPerInch = 25400;

// Micrometres at `dpi`, rounded to the nearest whole dot.
int64_t Dots(int32_t microns, int32_t dpi) {
    return (2 * int64_t{microns} * dpi + MicronsPerInch) / (2 * MicronsPerInch);
}

// Dots from the option `inDots`, or, when `inMillimetres` is given, from
// that size at the resolution; 0, with the reason in `notes`, when that
// comes to none or more than `inDots` takes.
int32_t SizeInDots(const VexloPictureOptions& options, Option inDots, Option inMillimetres, const char* what,
                   int32_t dpi, std::string& notes) {
    const int32_t most = InfoOf(inDots).highest;
    if (!options.Given(inMillimetres)) return options.Value(inDots);
    const int32_t microns = options.Value(inMillimetres);
    const int64_t size = Dots(microns, dpi);
    if (size >= 1 && size <= most) return static_cast<int32_t>(size);
    char text[160];
    std::snprintf(text, sizeof text,
                  "the %s of %.3f mm is %.2f dots at %d dpi; it must come to 1 to %d dots\n", what,
                  microns / 1000.0, static_cast<double>(microns) * dpi / MicronsPerInch, dpi, most);
    notes = text;
    return 0;
}

bool DarkerThan(uint32_t a, uint32_t b) {
    const auto luminance = [](uint32_t c) {
        return 299 * (c >> 16) + 587 * ((c >> 8) & 0xFF) + 114 * (c & 0xFF);
    };
    return luminance(a) < luminance(b);
}

}  // namespace

bool IsFontCharacter(unsigned char c) { return patternIndexOfFontChar.index[c] >= 0; }

std::vector<int> BarWidthsOfFontText(const std::string& fontText) {
    std::vector<int> widths;
    for (unsigned char c : fontText) {
        const int index = patternIndexOfFontChar.index[c];
        if (index < 0) return {};
        for (const char* w = symbolPatterns[index].moduleWidths; *w != '\0'; ++w) widths.push_back(*w - '0');
    }
    return widths;
}

std::optional<PictureStyle> ResolveStyle(const VexloPictureOptions& options, std::string& notes) {
    notes.clear();
    const auto refuse = [&notes](const std::string& why) {
        notes = why + "\n";
        return std::nullopt;
    };
    const auto name = [&options](Option option) { return options.Name(option); };
    // Each size is given once, in dots or in millimetres, and millimetres
    // need the resolution.
    for (const auto& [inDots, inMillimetres, what] :
         {std::tuple{Option::ModuleWidth, Option::ModuleMm, "module width"},
          std::tuple{Option::Height, Option::HeightMm, "bar height"}}) {
        if (options.Given(inDots) && options.Given(inMillimetres))
            return refuse(std::string("give the ") + what + " once: " + name(inDots) + " in dots or " +
                          name(inMillimetres) + " in millimetres");
        if (options.Given(inMillimetres) && !options.Given(Option::Dpi))
            return refuse(name(inMillimetres) + " needs the printer's resolution: give " + name(Option::Dpi) +
                          " too");
    }
    PictureStyle style{};
    style.dpi = options.Given(Option::Dpi) ? options.Value(Option::Dpi) : 0;
    style.moduleDots =
        SizeInDots(options, Option::ModuleWidth, Option::ModuleMm, "module width", style.dpi, notes);
    if (style.moduleDots == 0) return std::nullopt;
    style.barDots = SizeInDots(options, Option::Height, Option::HeightMm, "bar height", style.dpi, notes);
    if (style.barDots == 0) return std::nullopt;
    style.quietZone = options.Value(Option::QuietZone);
    style.foreground = static_cast<uint32_t>(options.Value(Option::Foreground));
    style.background = static_cast<uint32_t>(options.Value(Option::Background));
    style.showText = options.Value(Option::Text) == 1;

    char text[200];
    const int32_t moduleMicrons = options.Given(Option::ModuleMm) ? options.Value(Option::ModuleMm) : 0;
    if (moduleMicrons > 0 && int64_t{moduleMicrons} * style.dpi % MicronsPerInch != 0) {
        std::snprintf(text, sizeof text,
                      "the X-dimension of %.3f mm is %.2f dots at %d dpi: drawn as %d dot%s, %.3f mm\n",
                      moduleMicrons / 1000.0, static_cast<double>(moduleMicrons) * style.dpi / MicronsPerInch,
                      style.dpi, style.moduleDots, style.moduleDots == 1 ? "" : "s",
                      style.moduleDots * 25.4 / style.dpi);
        notes += text;
    }
    if (style.quietZone < QuietZoneModules) {
        std::snprintf(text, sizeof text,
                      "a quiet zone of %d modules is less than the %d that Code 128 needs: scanners may not "
                      "find the symbol\n",
                      style.quietZone, QuietZoneModules);
        notes += text;
    }
    if (!DarkerThan(style.foreground, style.background))
        notes += "the bars are not darker than the background: scanners may not read them\n";
    return style;
}

Layout LayoutFor(const std::vector<int>& barWidths, const std::string& humanReadable,
                 const PictureStyle& style) {
    Layout layout{};
    for (unsigned char c : humanReadable)
        if (c >= 32 && c < 127) layout.text += static_cast<char>(c);
    const int64_t barModules = std::accumulate(barWidths.begin(), barWidths.end(), int64_t{0});
    const int64_t symbolWidth = (barModules + 2 * style.quietZone) * style.moduleDots;
    // A glyph pixel is a module wide, or narrower where the text would
    // otherwise run wider than the bars. Text that is wider even so widens
    // the picture, and the symbol is centred in it: the quiet zones only
    // grow, and no character is lost.
    const int64_t textUnits = static_cast<int64_t>(layout.text.size()) * GlyphAdvance - 1;
    const bool withText = style.showText && !layout.text.empty();
    layout.textScale = style.moduleDots;
    if (textUnits > 0 && textUnits * layout.textScale > barModules * style.moduleDots)
        layout.textScale = std::max<int64_t>(1, barModules * style.moduleDots / textUnits);
    const int64_t textWidth = withText ? (textUnits + 2) * layout.textScale : 0;
    layout.width = std::max(symbolWidth, textWidth);
    layout.barsLeft = style.quietZone * style.moduleDots + (layout.width - symbolWidth) / 2;
    layout.textTop = style.barDots + 2 * layout.textScale;
    layout.height = withText ? layout.textTop + (GlyphHeight + 2) * layout.textScale : style.barDots;
    return layout;
}

}  // namespace vexlo::render
