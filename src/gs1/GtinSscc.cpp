#include "gs1/GtinSscc.h"

#include <cstring>

#include "gs1/Gs1128.h"

namespace vexlo::internal {
namespace {

constexpr int32_t PrefixLength = 4;  // "(01)" or "(00)"

// Element string "(AI)" + `digits` characters of the data + check digit,
// built in place in the human-readable area and encoded from there.
void EncodeElementString(const Byte* data, int32_t length, Byte* output, Byte* humanReadable,
                         const char* prefix, int32_t digits) {
    std::memcpy(humanReadable, prefix, PrefixLength);
    Byte* fitted = humanReadable + PrefixLength;
    FitToLength(data, length, fitted, digits);
    fitted[digits] = static_cast<Byte>('0' + Mod10CheckDigit(fitted, digits));
    fitted[digits + 1] = 0;
    EncodeGs1128Bracketed(humanReadable, PrefixLength + digits + 1, output);
}

}  // namespace

void FitToLength(const Byte* source, int32_t sourceLength, Byte* destination, int32_t targetLength) {
    const int32_t kept = sourceLength < targetLength ? sourceLength : targetLength;
    const int32_t padding = targetLength - kept;
    std::memset(destination, '0', padding);
    std::memcpy(destination + padding, source, kept);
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

void EncodeGtin14(const Byte* data, int32_t length, Byte* output, Byte* humanReadable) {
    EncodeElementString(data, length, output, humanReadable, "(01)", 13);
}

void EncodeSscc18(const Byte* data, int32_t length, Byte* output, Byte* humanReadable) {
    EncodeElementString(data, length, output, humanReadable, "(00)", 17);
}

}  // namespace vexlo::internal
