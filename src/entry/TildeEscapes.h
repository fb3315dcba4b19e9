// "~dNNN" escapes: five characters that stand for the byte NNN.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "code128/Symbol.h"

namespace vexlo::internal {

// Decodes the `inputLength` bytes of `input` into `output`, writing at most
// outputCapacity - 1 bytes and no terminator. Returns the number of bytes
// written, or 0 for empty input or when the decoded bytes do not fit.
int32_t DecodeTildeEscapes(const Byte* input, size_t inputLength, Byte* output, int32_t outputCapacity);

// The same for the zero-terminated `input`, for callers that have not
// measured it.
inline int32_t DecodeTildeEscapes(const Byte* input, Byte* output, int32_t outputCapacity) {
    return DecodeTildeEscapes(input, std::strlen(reinterpret_cast<const char*>(input)), output,
                              outputCapacity);
}

}  // namespace vexlo::internal
