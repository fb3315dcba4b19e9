// The font sizes at which one module of the font (1/25 em) is a whole number
// of printer dots, so that every bar and space prints at its true width.
#pragma once

#include <cstdio>

namespace vexlo::tool {

constexpr int LargestSizePoints = 72;

// Prints, for a printer of `dpi` dots per inch, every such size up to
// LargestSizePoints with its dots and millimetres per module.
void PrintSizes(std::FILE* out, int dpi);

}  // namespace vexlo::tool
