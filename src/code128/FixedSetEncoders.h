// Code 128 held in one code set. Data the set cannot carry is handed whole to
// EncodeCode128Auto, which then writes the font text from index 0.
#pragma once

#include "code128/Symbol.h"

namespace vexlo::internal {

void EncodeCode128A(const Byte* data, int32_t count, Byte* output);
void EncodeCode128B(const Byte* data, int32_t count, Byte* output);
// Digit pairs in set C; the last byte of an odd count goes to set B.
void EncodeCode128C(const Byte* data, int32_t count, Byte* output);

}  // namespace vexlo::internal
