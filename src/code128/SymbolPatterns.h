// The bar-pattern list as a table: module widths and font character of every
// symbol value, then of the stop pattern.
#pragma once

namespace vexlo::internal {

struct SymbolPattern {
    const char* moduleWidths;  // "212222": bar, space, bar, ... in modules
    unsigned char fontChar;
};

inline constexpr SymbolPattern symbolPatterns[] = {
#include "code128/Code128Patterns.inc"
};

constexpr int StopPatternIndex = 106;
static_assert(sizeof symbolPatterns / sizeof symbolPatterns[0] == StopPatternIndex + 1);

}  // namespace vexlo::internal
