// The shortest Code 128 symbol of the data: the fewest symbol characters
// that carry it, with the start character, code sets, code changes and Shift
// chosen by a shortest-path search.
#pragma once

#include <cstdint>

#include "code128/Symbol.h"

namespace vexlo::internal {

// How VexloEncodeCompact writes its font text (entry/EncodeEntry.h): the
// same data and refusals as VexloEncode's encoders, the shortest font text.
// Also false when memory for long data runs out.
struct ShortestFontText {
    static bool Write(int16_t symbology, const Byte* data, int32_t count, Byte* elementString, char* fontText,
                      uint16_t fontTextSize);
};

// The length of that font text without its zero byte, or WorkAreaSize when
// it would be as long or longer; -1 when memory runs out.
int32_t ShortestFontTextLength(int16_t symbology, const Byte* data, int32_t count);

}  // namespace vexlo::internal
