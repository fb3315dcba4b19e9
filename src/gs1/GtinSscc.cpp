#include "gs1/GtinSscc.h"

#include <cstring>

#include "code128/AutoEncoder.h"
#include "code128/ByteWords.h"

namespace vexlo::internal {
namespace {

constexpr int32_t PrefixLength = 4;  // "(01)" or "(00)"

// Bracketed GS1-128 makes the "(AI)" of the element string an FNC1 and the
// identifier's digit pair; the rest, which holds no parenthesis, it encodes as
// GS1-128 does any data.
inline int32_t EncodeElementString(const Byte* data, int32_t length, Byte* output, Byte* humanReadable,
                                   int32_t textLength) {
    BuildElementString(data, length, humanReadable, textLength);
    const Byte* fitted = humanReadable + PrefixLength;
    EncoderState state = StartSymbol(output, SetC);
    EmitSymbol(state, output, Fnc1Value);
    EmitSymbol(state, output, 10 * (humanReadable[1] - '0') + (humanReadable[2] - '0'));
    // The usual number, all digits, is an even count of them: pairs to the end.
    const int32_t count = textLength - PrefixLength;
    if (AnyWord(fitted, count, [](uint64_t word) { return !AllDigits(word); }))
        return ContinueAutoEncoding(fitted, count, state, output);
    for (int32_t i = 0; i < count; i += 2)
        EmitSymbol(state, output, 10 * (fitted[i] - '0') + (fitted[i + 1] - '0'));
    return FinishSymbol(state, output);
}

}  // namespace

void FitToLength(const Byte* source, int32_t sourceLength, Byte* destination, int32_t targetLength) {
    // Separate branches, so that the usual full-length copy has a fixed size.
    if (sourceLength >= targetLength) {
        std::memcpy(destination, source, targetLength);
    } else {
        const int32_t padding = targetLength - sourceLength;
        std::memset(destination, '0', padding);
        std::memcpy(destination + padding, source, sourceLength);
    }
    destination[targetLength] = 0;
}

int32_t Mod10CheckDigit(const Byte* characters, int32_t count) {
    // Weight 3 for the rightmost character, then 1, 3, 1, ... leftwards.
    int32_t sum = 0;
    for (int32_t i = count - 1; i >= 0; i -= 2) sum += 3 * (characters[i] - '0');
    for (int32_t i = count - 2; i >= 0; i -= 2) sum += characters[i] - '0';
    const int32_t r = sum % 10;  // truncates toward zero: negative for a negative sum
    return r == 0 ? 0 : 10 - r;
}

void BuildElementString(const Byte* data, int32_t length, Byte* elementString, int32_t textLength) {
    std::memcpy(elementString, textLength == Gtin14TextLength ? "(01)" : "(00)", PrefixLength);
    Byte* fitted = elementString + PrefixLength;
    const int32_t kept = textLength - PrefixLength - 1;
    FitToLength(data, length, fitted, kept);
    fitted[kept] = static_cast<Byte>('0' + Mod10CheckDigit(fitted, kept));
    fitted[kept + 1] = 0;
}

int32_t EncodeGtin14(const Byte* data, int32_t length, Byte* output, Byte* humanReadable) {
    return EncodeElementString(data, length, output, humanReadable, Gtin14TextLength);
}

int32_t EncodeSscc18(const Byte* data, int32_t length, Byte* output, Byte* humanReadable) {
    return EncodeElementString(data, length, output, humanReadable, Sscc18TextLength);
}

}  // namespace vexlo::internal
