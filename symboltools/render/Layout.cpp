#include "Layout.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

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

// Dots from a size in dots or, with a resolution, in micrometres; 0, with
// the reason in `notes`, when that comes to none or more than `most`.
int32_t SizeInDots(int32_t dots, int32_t microns, int32_t dpi, int32_t most, const char* what,
                   std::string& notes) {
    const int64_t size = microns > 0 ? Dots(microns, dpi) : dots;
    if (size >= 1 && size <= most) return static_cast<int32_t>(size);
    char text[160];
    if (microns > 0)
        std::snprintf(text, sizeof text,
                      "the %s of %.3f mm is %.2f dots at %d dpi; it must come to 1 to %d dots\n", what,
                      microns / 1000.0, static_cast<double>(microns) * dpi / MicronsPerInch, dpi, most);
    else
        std::snprintf(text, sizeof text, "the %s must be 1 to %d dots\n", what, most);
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

VexloPictureOptions DefaultPictureOptions() {
    return {2, 60, 0, 0, 0, QuietZoneModules, 0x000000, 0xFFFFFF, 1};
}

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
    const int32_t dpi = options.dpi;
    if (dpi < 0 || dpi > MaxDpi)
        return refuse("the resolution must be 1 to " + std::to_string(MaxDpi) + " dpi");
    if (options.moduleMicrons < 0 || options.heightMicrons < 0)
        return refuse("sizes in millimetres must be positive");
    if (dpi == 0 && (options.moduleMicrons > 0 || options.heightMicrons > 0))
        return refuse("sizes in millimetres need the printer's resolution in dpi");
    PictureStyle style{};
    style.dpi = dpi;
    style.moduleDots =
        SizeInDots(options.moduleWidth, options.moduleMicrons, dpi, MaxModuleDots, "module width", notes);
    if (style.moduleDots == 0) return std::nullopt;
    style.barDots =
        SizeInDots(options.barHeight, options.heightMicrons, dpi, MaxBarHeightDots, "bar height", notes);
    if (style.barDots == 0) return std::nullopt;
    if (options.quietZone < 0 || options.quietZone > MaxQuietZone)
        return refuse("the quiet zone must be 0 to " + std::to_string(MaxQuietZone) + " modules");
    if (options.foreground < 0 || options.foreground > 0xFFFFFF || options.background < 0 ||
        options.background > 0xFFFFFF)
        return refuse("colours are RRGGBB values from 000000 to FFFFFF");
    if (options.showText != 0 && options.showText != 1) return refuse("the text is shown (1) or not (0)");
    style.quietZone = options.quietZone;
    style.foreground = static_cast<uint32_t>(options.foreground);
    style.background = static_cast<uint32_t>(options.background);
    style.showText = options.showText == 1;

    char text[200];
    if (options.moduleMicrons > 0 && int64_t{options.moduleMicrons} * dpi % MicronsPerInch != 0) {
        std::snprintf(text, sizeof text,
                      "the X-dimension of %.3f mm is %.2f dots at %d dpi: drawn as %d dot%s, %.3f mm\n",
                      options.moduleMicrons / 1000.0,
                      static_cast<double>(options.moduleMicrons) * dpi / MicronsPerInch, dpi,
                      style.moduleDots, style.moduleDots == 1 ? "" : "s", style.moduleDots * 25.4 / dpi);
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
    const int barModules = std::accumulate(barWidths.begin(), barWidths.end(), 0);
    const int symbolWidth = (barModules + 2 * style.quietZone) * style.moduleDots;
    // A glyph pixel is a module wide, or narrower where the text would
    // otherwise run wider than the bars. Text that is wider even so widens
    // the picture, and the symbol is centred in it: the quiet zones only
    // grow, and no character is lost.
    const int textUnits = static_cast<int>(layout.text.size()) * GlyphAdvance - 1;
    const bool withText = style.showText && !layout.text.empty();
    layout.textScale = style.moduleDots;
    if (textUnits > 0 && textUnits * layout.textScale > barModules * style.moduleDots)
        layout.textScale = std::max(1, barModules * style.moduleDots / textUnits);
    const int textWidth = withText ? (textUnits + 2) * layout.textScale : 0;
    layout.width = std::max(symbolWidth, textWidth);
    layout.barsLeft = style.quietZone * style.moduleDots + (layout.width - symbolWidth) / 2;
    layout.textTop = style.barDots + 2 * layout.textScale;
    layout.height = withText ? layout.textTop + (GlyphHeight + 2) * layout.textScale : style.barDots;
    return layout;
}

}  // namespace vexlo::render
