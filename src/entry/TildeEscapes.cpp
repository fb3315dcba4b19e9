#include "entry/TildeEscapes.h"

#include <cstring>

namespace vexlo::internal {
namespace {

// The three characters after "~d" need not be digits: each counts as its
// signed byte value minus '0', and a result outside 0-255 becomes 255.
Byte EscapeValue(const Byte* digits) {
    const auto place = [&](int k) { return static_cast<int8_t>(digits[k]) - '0'; };
    const int32_t v = 100 * place(0) + 10 * place(1) + place(2);
    return static_cast<Byte>(v < 0 || v > 255 ? 255 : v);
}

}  // namespace

int32_t DecodeTildeEscapes(const Byte* input, Byte* output, int32_t outputCapacity) {
    const size_t inputLength = std::strlen(reinterpret_cast<const char*>(input));
    const int32_t limit = outputCapacity - 1;
    int32_t count = 0;
    size_t i = 0;
    while (i < inputLength) {
        // Once the output is full the result is 0 whatever follows.
        if (count >= limit) return 0;
        if (input[i] == '~' && i + 4 < inputLength && input[i + 1] == 'd') {
            output[count++] = EscapeValue(input + i + 2);
            i += 5;
        } else {
            output[count++] = input[i++];
        }
    }
    return count;
}

}  // namespace vexlo::internal
