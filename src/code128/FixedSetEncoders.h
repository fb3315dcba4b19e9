// Code 128 held in one code set. Data the set cannot carry is handed whole to
// EncodeCode128Auto. Each checks the data before it writes, so that only one
// encoder writes the output: it may be the caller's buffer, where the rest of
// an abandoned longer text would stay behind a shorter one.
#pragma once

#include "code128/Symbol.h"

namespace vexlo::internal {

// Whether the encoder of `set` keeps the data in its set rather than handing
// it over: set A carries bytes 0-95, set B 32-127, set C digit pairs from the
// first byte on and a last byte of set B.
bool IsHeldInOneSet(CodeSet set, const Byte* data, int32_t count);

// Each returns the length of the font text it wrote.
int32_t EncodeCode128A(const Byte* data, int32_t count, Byte* output);
int32_t EncodeCode128B(const Byte* data, int32_t count, Byte* output);
// Digit pairs in set C; the last byte of an odd count goes to set B.
int32_t EncodeCode128C(const Byte* data, int32_t count, Byte* output);

}  // namespace vexlo::internal
