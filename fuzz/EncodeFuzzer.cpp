// Drives VexloEncode with fuzzer-chosen symbology, tilde option, buffer sizes
// and data, and checks every rule of a call on each input: the result, which
// buffers are written and with what, and that the symbol reads back as the
// data it should carry; and, for short data, that font text buffers around
// the longest possible text give the same bytes as the largest one.
//
// The expectation and the call with the largest buffers are worked out once
// an input, and the invariants scan buffers block by block: the harness is
// most of the time an execution takes.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/Invariants.h"

namespace {

// Data up to this length also gets the buffer sizes around the longest font
// text: the paths they choose between do not depend on the length, and
// longer data only makes each try dearer.
constexpr size_t LongestPathCheckedData = 64;

// The buffer size that selector `s` picks, around the text length when known.
uint16_t PickSize(uint8_t s, size_t textLength, uint16_t arbitrary) {
    switch (s % 8) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return static_cast<uint16_t>(textLength);
        case 3:
            return static_cast<uint16_t>(textLength + 1);
        case 4:
            return 65535;
        case 5:
            return 4095;
        case 6:
            return 4096;
        default:
            return arbitrary;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 6) return 0;
    // Mostly the table's codes, sometimes any 16-bit value.
    const int16_t symbology = input[0] < 224 ? static_cast<int16_t>(100 + input[0] % 8)
                                             : static_cast<int16_t>(input[1] | (input[2] << 8));
    const int16_t tildeOptions[] = {0, 1, 2, -1};
    const int16_t tilde = tildeOptions[input[3] % 4];
    const uint16_t arbitrary = static_cast<uint16_t>(input[2] | (input[1] << 8));
    const uint8_t fontSelector = input[4], humanSelector = input[5];
    std::string data(reinterpret_cast<const char*>(input + 6), size - 6);
    data.resize(std::strlen(data.c_str()));  // the data ends at its first zero byte

    const vexlo::test::Expectation expected = vexlo::test::Expect(symbology, data, tilde);
    const vexlo::test::Reference reference = vexlo::test::ReferenceCall(symbology, data, tilde);
    // A text that is not written at the largest size counts as 4096 bytes long.
    const size_t fontLength = reference.written ? reference.fontText.size() : vexlo::test::LargestBuffer;
    const size_t humanLength = std::min(expected.humanReadable.size(), vexlo::test::LargestBuffer);
    const uint16_t fontSize = PickSize(fontSelector, fontLength, arbitrary);
    const uint16_t humanSize = PickSize(humanSelector, humanLength, arbitrary);
    std::string problem = vexlo::test::CheckCall(symbology, data, tilde, fontSize, humanSize, expected);
    if (problem.empty() && expected.dataCount <= LongestPathCheckedData)
        problem = vexlo::test::CheckPathsAgree(symbology, data, tilde, expected, reference);
    if (!problem.empty()) {
        std::fprintf(stderr, "symbology %d tilde %d sizes %u/%u, %zu bytes of data: %s\n", symbology, tilde,
                     fontSize, humanSize, data.size(), problem.c_str());
        std::abort();
    }
    return 0;
}
