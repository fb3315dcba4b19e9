// Data around and beyond the 4096-byte work areas: a text of 4096 bytes or
// more never fits, the other text is still written, nothing overflows.
#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "support/Code128Reader.h"
#include "support/Repeat.h"

namespace vexlo::test {
namespace {

struct LongCase {
    const char* name;
    int16_t symbology;
    Bytes unit;                                    // repeated to the length
    std::function<size_t(size_t)> fontTextLength;  // expected, without zero byte
};

size_t PairedDigits(size_t n, size_t lead) { return n % 2 == 0 ? n / 2 + lead : (n - 1) / 2 + lead + 2; }

const LongCase longCases[] = {
    {"digits auto", 100, "0123456789", [](size_t n) { return PairedDigits(n, 4); }},
    {"digits set C", 103, "0123456789", [](size_t n) { return PairedDigits(n, 3); }},
    {"letters set B", 102, "abcXYZ", [](size_t n) { return n + 3; }},
    {"letters set A", 101, "ABCXYZ", [](size_t n) { return n + 3; }},
    {"controls auto", 100, "\x01\x02\x1F", [](size_t n) { return n + 3; }},
    {"letter-control auto", 100, "A\x01", [](size_t n) { return 2 * n + 2; }},
    {"letter-control gs1", 104, "A\x01", [](size_t n) { return 2 * n + 4; }},
    {"letter-control bracketed", 105, "A\x01", [](size_t n) { return 2 * n + 3; }},
    {"digits gtin", 106, "0123456789", [](size_t) { return size_t{12}; }},
};

TEST(LongData, TextsOfWorkAreaSizeOrMoreAreNeverWritten) {
    std::vector<size_t> lengths;
    for (size_t n = 2040; n <= 2050; ++n) lengths.push_back(n);
    for (size_t n : {4095, 4096, 4097, 8185, 8186, 8191, 8192, 8193, 100000}) lengths.push_back(n);

    for (const LongCase& c : longCases) {
        for (size_t n : lengths) {
            SCOPED_TRACE(std::string(c.name) + " length " + std::to_string(n));
            const Bytes data = Repeat(c.unit, n);
            const Outcome out = Encode(VexloEncode, c.symbology, data, 0, 65535, 65535);
            const bool fontFits = c.fontTextLength(n) < 4096;
            const bool humanFits = c.symbology >= 106 || n < 4096;
            EXPECT_EQ(out.result, fontFits && humanFits ? 1 : 0);
            if (fontFits) {
                EXPECT_EQ(out.fontText.Text().size(), c.fontTextLength(n));
                EXPECT_EQ(ReadFontText(out.fontText.Text()).error, "");
                EXPECT_TRUE(out.fontText.Holds(out.fontText.Text()));
            } else {
                EXPECT_TRUE(out.fontText.Untouched());
            }
            if (c.symbology < 106) {
                EXPECT_TRUE(humanFits ? out.humanReadable.Holds(data) : out.humanReadable.Untouched());
            }
        }
    }
}

TEST(LongData, AnEarlyDecodedZeroKeepsTheHumanReadableTextShort) {
    const Bytes data = "AB~d000" + Repeat("xyz", 100000);
    const Outcome out = Encode(VexloEncode, 100, data, 1, 65535, 65535);
    EXPECT_EQ(out.result, 0);
    EXPECT_TRUE(out.fontText.Untouched());
    EXPECT_TRUE(out.humanReadable.Holds("AB"));
}

}  // namespace
}  // namespace vexlo::test
