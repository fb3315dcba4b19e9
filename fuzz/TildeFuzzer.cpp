// DecodeTildeEscapes against the escape rules as the tests read them, with
// every capacity from 0 up: count, bytes written, and nothing past them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "entry/TildeEscapes.h"
#include "support/Code128Reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 1) return 0;
    std::string text(reinterpret_cast<const char*>(input + 1), size - 1);
    text.resize(std::strlen(text.c_str()));
    const auto decoded = vexlo::test::TildeDecoded(text);
    const size_t full = decoded ? decoded->size() : 0;
    // Capacities around the decoded length, and the one the entry passes.
    const int32_t capacity = input[0] == 255 ? static_cast<int32_t>(text.size() + 1)
                                             : static_cast<int32_t>(full) + 1 - (input[0] % 4);
    constexpr unsigned char sentinel = 0x5A;
    std::vector<unsigned char> output(text.size() + 16, sentinel);
    const int32_t count = vexlo::internal::DecodeTildeEscapes(
        reinterpret_cast<const unsigned char*>(text.c_str()), output.data(), capacity);

    const bool fits = decoded && capacity > 0 && full <= static_cast<size_t>(capacity - 1);
    const size_t written = fits ? full : (capacity > 1 && decoded ? capacity - 1 : 0);
    bool ok = count == (fits ? static_cast<int32_t>(full) : 0);
    if (decoded) ok = ok && std::memcmp(output.data(), decoded->data(), std::min(written, full)) == 0;
    for (size_t i = written; i < output.size(); ++i) ok = ok && output[i] == sentinel;
    if (!ok) {
        std::fprintf(stderr, "%zu bytes of text, capacity %d: count %d, expected %zu\n", text.size(),
                     capacity, count, fits ? full : 0);
        std::abort();
    }
    return 0;
}
