// The encoders' font characters, checked at compile time against the
// bar-pattern list that the renderer and the font are made from.
#include "code128/SymbolPatterns.h"

#include "code128/Symbol.h"

namespace vexlo::internal {
namespace {

constexpr bool FontCharsMatchPatternList() {
    for (int32_t value = 0; value < StopPatternIndex; ++value)
        if (fontChars.chars[value] != symbolPatterns[value].fontChar) return false;
    return StopChar == symbolPatterns[StopPatternIndex].fontChar;
}
static_assert(FontCharsMatchPatternList(), "Symbol.h and Code128Patterns.inc disagree on a font character");

}  // namespace
}  // namespace vexlo::internal
