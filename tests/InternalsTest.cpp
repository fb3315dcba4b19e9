// Internals that the entry cannot reach with every argument: the tilde
// decoder with small capacities and the modulo-10 check digit alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "entry/TildeEscapes.h"
#include "gs1/GtinSscc.h"

namespace vexlo::internal {
namespace {

struct TildeCase {
    const char* input;
    int32_t capacity;
    int32_t count;
    const char* written;  // the bytes written, also when the count is 0
};

const TildeCase tildeCases[] = {
    {"ABC", 4, 3, "ABC"},   {"ABC", 3, 0, "AB"},    {"~d065", 2, 1, "A"},          {"~d065", 1, 0, ""},
    {"~d065", 0, 0, ""},    {"A~d065", 3, 2, "AA"}, {"A~d065", 2, 0, "A"},         {"", 1, 0, ""},
    {"~d06", 5, 4, "~d06"}, {"~~d065", 7, 2, "~A"}, {"~d126d065", 10, 5, "~d065"},
};

TEST(DecodeTildeEscapes, StopsAtCapacityAndReportsOverflowAsZero) {
    for (const TildeCase& c : tildeCases) {
        SCOPED_TRACE(std::string(c.input) + " capacity " + std::to_string(c.capacity));
        unsigned char output[16];
        std::memset(output, 0xA5, sizeof output);
        const auto* input = reinterpret_cast<const Byte*>(c.input);
        EXPECT_EQ(DecodeTildeEscapes(input, output, c.capacity), c.count);
        const size_t written = std::strlen(c.written);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(output), written), c.written);
        EXPECT_EQ(output[written], 0xA5) << "wrote past the decoded bytes";
    }
}

TEST(DecodeTildeEscapes, DecodesAZeroByteAndCountsIt) {
    unsigned char output[8];
    EXPECT_EQ(DecodeTildeEscapes(reinterpret_cast<const Byte*>("A~d000B"), output, 8), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(output), 3), std::string("A\0B", 3));
}

TEST(Mod10CheckDigit, GivesTheGs1CheckDigit) {
    const struct {
        const char* characters;
        int32_t digit;
    } cases[] = {
        {"1234567890123", 1}, {"0000000000000", 0}, {"ABCDEFGHIJKLM", 9}, {"00246813579024680", 3}, {"", 0},
        {"   ", 12}};
    for (const auto& c : cases) {
        const auto* characters = reinterpret_cast<const Byte*>(c.characters);
        EXPECT_EQ(Mod10CheckDigit(characters, static_cast<int32_t>(std::strlen(c.characters))), c.digit)
            << c.characters;
    }
}

}  // namespace
}  // namespace vexlo::internal
