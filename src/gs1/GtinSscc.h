// GTIN-14 and SSCC-18: one element string "(01)" or "(00)" with a computed
// modulo-10 check digit, encoded as bracketed GS1-128.
#pragma once

#include "code128/Symbol.h"

namespace vexlo::internal {

// Writes exactly `targetLength` characters and a zero byte: the first
// `targetLength` of `source`, or `source` padded on the left with '0'.
void FitToLength(const Byte* source, int32_t sourceLength, Byte* destination, int32_t targetLength);

// GS1 modulo-10 check digit: weights 3, 1, 3, ... from the rightmost
// character. Non-digits count as their code minus '0', so a negative sum can
// give 11-19.
int32_t Mod10CheckDigit(const Byte* characters, int32_t count);

// "(00)", 17 characters and the check digit.
constexpr int32_t LongestElementString = 22;

// Both write the element string as the human-readable text and its symbol as
// the font text. The data must hold no zero byte, '(' or ')'.
void EncodeGtin14(const Byte* data, int32_t length, Byte* output, Byte* humanReadable);
void EncodeSscc18(const Byte* data, int32_t length, Byte* output, Byte* humanReadable);

}  // namespace vexlo::internal
