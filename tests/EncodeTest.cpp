// VexloEncode through its C interface: the shared case table, the size-checked
// copy and the result rule.
#include <gtest/gtest.h>

#include "CaseCheck.h"

namespace vexlo::test {
namespace {

class EncodeCaseTest : public ::testing::TestWithParam<VexloEncodeCase> {};

TEST_P(EncodeCaseTest, GivesTheExpectedTextsAndLeavesTheDataAlone) {
    EXPECT_TRUE(MatchesCase(VexloEncode, GetParam()));
}

std::string CaseName(const ::testing::TestParamInfo<VexloEncodeCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, EncodeCaseTest,
                         ::testing::ValuesIn(VexloEncodeCases, VexloEncodeCases + VEXLO_ENCODE_CASE_COUNT),
                         CaseName);

// Each buffer is written exactly when its text and zero byte fit its size.
struct SizeCase {
    int16_t symbology;
    const char* data;
    int16_t tildeOption;
    size_t fontTextSize;
    size_t humanReadableSize;
    int16_t result;
    bool fontTextWritten;
    bool humanReadableWritten;
};

const SizeCase sizeCases[] = {
    {100, "12AB", 0, 8, 4096, 0, false, true},  // font text is 8 bytes long
    {100, "12AB", 0, 9, 4096, 1, true, true},
    {100, "12AB", 0, 4096, 4, 0, true, false},
    {100, "12AB", 0, 4096, 5, 1, true, true},
    {100, "12AB", 0, 0, 0, 0, false, false},
    {100, "12AB", 0, 8, 4, 0, false, false},
    {100, "12AB", 0, 65535, 65535, 1, true, true},
    {0, "12AB", 0, 0, 4096, 0, false, true},  // the empty font text needs one byte
    {0, "12AB", 0, 1, 5, 1, true, true},
    {100, "~d065", 1, 4, 4096, 0, false, true},
    {100, "~d065", 1, 5, 4096, 1, true, true},
    {100, "~d065", 1, 4096, 1, 0, true, false},
    {100, "~d065", 1, 4096, 2, 1, true, true},
    {100, "~d000", 1, 5, 1, 1, true, true},
    {106, "1234567890123", 0, 4096, 18, 0, true, false},
    {106, "1234567890123", 0, 4096, 19, 1, true, true},
    {107, "12345678901234567", 0, 4096, 22, 0, true, false},
    {107, "12345678901234567", 0, 4096, 23, 1, true, true},
};

TEST(EncodeSizes, EachBufferIsWrittenExactlyWhenItsTextFits) {
    for (const SizeCase& c : sizeCases) {
        SCOPED_TRACE(std::string(c.data) + " sizes " + std::to_string(c.fontTextSize) + "/" +
                     std::to_string(c.humanReadableSize));
        const Outcome ample = Encode(VexloEncode, c.symbology, c.data, c.tildeOption);
        ASSERT_EQ(ample.result, 1);
        const Outcome out =
            Encode(VexloEncode, c.symbology, c.data, c.tildeOption, c.fontTextSize, c.humanReadableSize);
        EXPECT_EQ(out.result, c.result);
        if (c.fontTextWritten)
            EXPECT_TRUE(out.fontText.Holds(ample.fontText.Text()));
        else
            EXPECT_TRUE(out.fontText.Untouched());
        if (c.humanReadableWritten)
            EXPECT_TRUE(out.humanReadable.Holds(ample.humanReadable.Text()));
        else
            EXPECT_TRUE(out.humanReadable.Untouched());
    }
}

TEST(EncodeNullPointers, NullDataWritesNothing) {
    Buffer font(64), human(64);
    EXPECT_EQ(VexloEncode(100, nullptr, 0, font.data(), font.size(), human.data(), human.size()), 0);
    EXPECT_EQ(VexloEncode(100, nullptr, 1, font.data(), font.size(), human.data(), human.size()), 0);
    EXPECT_TRUE(font.Untouched());
    EXPECT_TRUE(human.Untouched());
}

TEST(EncodeNullPointers, NullBufferHasNoRoomAndTheOtherIsStillWritten) {
    Buffer font(64), human(64);
    EXPECT_EQ(VexloEncode(100, "12AB", 0, nullptr, 64, human.data(), human.size()), 0);
    EXPECT_TRUE(human.Holds("12AB"));
    EXPECT_EQ(VexloEncode(100, "12AB", 0, font.data(), font.size(), nullptr, 64), 0);
    EXPECT_TRUE(font.Holds(FromHex("CA C5 2C C6 41 42 25 CC")));
    EXPECT_EQ(VexloEncode(106, "1234567890123", 0, nullptr, 64, nullptr, 64), 0);
}

}  // namespace
}  // namespace vexlo::test
