// "~dNNN" escapes: five characters that stand for the byte NNN.
#pragma once

#include <cstdint>

#include "code128/Symbol.h"

namespace vexlo::internal {

// Decodes the zero-terminated `input` into `output`, writing at most
// outputCapacity - 1 bytes and no terminator. Returns the number of bytes
// written, or 0 for empty input or when the decoded bytes do not fit.
int32_t DecodeTildeEscapes(const Byte* input, Byte* output, int32_t outputCapacity);

}  // namespace vexlo::internal
