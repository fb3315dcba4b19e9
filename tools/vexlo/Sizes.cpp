#include "Sizes.h"

namespace vexlo::tool {
namespace {

constexpr int ModulesPerEm = 25;
constexpr int PointsPerInch = 72;
constexpr double MillimetresPerInch = 25.4;

}  // namespace

void PrintSizes(std::FILE* out, int dpi) {
    std::fprintf(out, "Font sizes at which a module (1/25 em) is a whole number of dots at %d dpi:\n", dpi);
    // n dots per module: n / dpi inch = size / 25 points = size / (25 * 72) inch.
    if (ModulesPerEm * PointsPerInch > LargestSizePoints * dpi) {
        std::fprintf(out, "none up to %d pt: a dot is wider than a module\n", LargestSizePoints);
        return;
    }
    std::fprintf(out, "dots/module  size (pt)  module (mm)\n");
    // At one dot a module, a dot of ink spread or lost changes a bar by a
    // whole module: such sizes scan only now and then.
    for (int dots = 1; dots * ModulesPerEm * PointsPerInch <= LargestSizePoints * dpi; ++dots)
        std::fprintf(out, "%11d  %9.2f  %11.3f%s\n", dots,
                     static_cast<double>(dots) * ModulesPerEm * PointsPerInch / dpi,
                     dots * MillimetresPerInch / dpi, dots == 1 ? "  too thin: one dot per module" : "");
}

}  // namespace vexlo::tool
