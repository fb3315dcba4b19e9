#include "Pictures.h"

#include <cstdint>
#include <vector>

#include "Output.h"

namespace vexlo::tool {

std::string PictureRefusal(const Encoded& encoded, const render::PictureStyle& style,
                           const PictureFiles& files) {
    if (files.png.empty()) return "";
    const int64_t pixels =
        render::PngPixels(render::BarWidthsOfFontText(encoded.fontText), encoded.humanReadable, style);
    if (pixels <= render::PngPixelBudget) return "";
    return "the PNG would have " + std::to_string(pixels) + " pixels, more than the " +
           std::to_string(render::PngPixelBudget) + " allowed (use a smaller --module-width or --height)";
}

bool WritePictures(const Encoded& encoded, const render::PictureStyle& style, const PictureFiles& files) {
    const std::vector<int> bars = render::BarWidthsOfFontText(encoded.fontText);
    if (!files.svg.empty() && !WriteFile(files.svg, render::RenderSvg(bars, encoded.humanReadable, style)))
        return false;
    return files.png.empty() || WriteFile(files.png, render::RenderPng(bars, encoded.humanReadable, style));
}

}  // namespace vexlo::tool
