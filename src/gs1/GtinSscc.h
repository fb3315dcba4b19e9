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

// Element strings: "(01)", 13 characters and the check digit; "(00)", 17 and
// the check digit.
constexpr int32_t Gtin14TextLength = 18;
constexpr int32_t Sscc18TextLength = 22;
constexpr int32_t LongestElementString = Sscc18TextLength;

// Bytes a font text of an element string can take, its zero byte included:
// Start C, FNC1 and the identifier's pair, at most two symbols for each
// character after "(0x)", check and stop characters.
constexpr int32_t LongestElementFontText(int32_t textLength) { return 3 + 2 * (textLength - 4) + 2 + 1; }

// Writes the element string of `textLength` (Gtin14TextLength or
// Sscc18TextLength) characters for the data, and a zero byte.
void BuildElementString(const Byte* data, int32_t length, Byte* elementString, int32_t textLength);

// Both write the element string as the human-readable text and its symbol as
// the font text, and return the font text's length. The data must hold no
// zero byte, '(' or ')'.
int32_t EncodeGtin14(const Byte* data, int32_t length, Byte* output, Byte* humanReadable);
int32_t EncodeSscc18(const Byte* data, int32_t length, Byte* output, Byte* humanReadable);

}  // namespace vexlo::internal
