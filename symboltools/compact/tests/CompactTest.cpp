// VexloEncodeCompact through its C interface: its symbols carry the data
// (read back by the tests' own Code 128 reader), are as short as a search
// over every sequence of code sets finds, and differ from VexloEncode's only
// in their length; it takes and refuses what VexloEncode does.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CaseCheck.h"
#include "CompactCases.h"
#include "Refusal.h"
#include "TestSupport.h"
#include "VexloSymbolTools.h"
#include "support/Code128Reader.h"
#include "support/FewestSymbols.h"
#include "support/Repeat.h"

namespace vexlo::test {
namespace {

using internal::Byte;
using internal::ByteNaming;
using internal::ExplainRefusal;
using internal::Refusal;
using internal::RefusalReason;

Outcome Compact(int16_t symbology, const std::string& data, int16_t tildeOption = 0) {
    return Encode(VexloEncodeCompact, symbology, data, tildeOption);
}

Outcome Standard(int16_t symbology, const std::string& data, int16_t tildeOption = 0) {
    return Encode(VexloEncode, symbology, data, tildeOption);
}

// Symbols between the start and the check character.
int SymbolCount(const std::string& fontText) { return static_cast<int>(fontText.size()) - 3; }

// A symbology, how its data reads as content, and a byte that stands for an
// FNC1 in its data (0 for none).
struct Kind {
    int16_t symbology;
    char fnc1;
};

Content ContentOfKind(const Kind& kind, const std::string& data) {
    if (kind.symbology == Gs1128Bracketed) return BracketedContent(data);
    Content content = ContentOf(data);
    if (kind.symbology == Gs1128) content.insert(content.begin(), Fnc1);
    return content;
}

void ExpectShortest(const Kind& kind, const std::string& data) {
    SCOPED_TRACE(std::to_string(kind.symbology) + " '" + data + "'");
    const Outcome compact = Compact(kind.symbology, data);
    ASSERT_EQ(compact.result, 1);
    const Bytes fontText = compact.fontText.Text();
    const Reading reading = ReadFontText(fontText);
    ASSERT_EQ(reading.error, "") << ToHex(fontText);
    const Content content = ContentOfKind(kind, data);
    EXPECT_EQ(reading.content, content) << ToHex(fontText);
    EXPECT_EQ(SymbolCount(fontText), FewestSymbols(content)) << ToHex(fontText);
}

// Bytes of every class: a digit, bytes of both sets A and B, of set A only
// and of set B only, and in bracketed data '(' for an FNC1 (with no ')', so
// that each one is an FNC1).
const Kind kinds[] = {{Code128Auto, 0}, {Gs1128, 0}, {Gs1128Bracketed, '('}};

TEST(ShortestSymbol, HasAsFewSymbolsAsAnySequenceOfCodeSetsForEveryShortInput) {
    for (const Kind& kind : kinds) {
        std::string alphabet = "5A\ta";
        if (kind.fnc1 != 0) alphabet += kind.fnc1;
        const auto size = static_cast<int>(alphabet.size());
        for (int length = 1, inputs = size; length <= 6; ++length, inputs *= size) {
            for (int n = 0; n < inputs; ++n) {
                std::string data;
                for (int rest = n, i = 0; i < length; ++i, rest /= size) data += alphabet[rest % size];
                ExpectShortest(kind, data);
                if (HasFailure()) return;
            }
        }
    }
}

TEST(ShortestSymbol, HasAsFewSymbolsAsAnySequenceOfCodeSetsForRandomInputs) {
    // The bytes at the edges of the code sets too.
    const std::string alphabet = std::string("0123456789 AZ_`az~\x7F\t\x1F\x01", 22);
    std::mt19937 random(23);
    for (const Kind& kind : kinds) {
        const std::string bytes = kind.fnc1 != 0 ? alphabet + kind.fnc1 : alphabet;
        for (int n = 0; n < 2000; ++n) {
            std::string data(7 + random() % 4, ' ');
            // Runs of digits of every length, to give set C its chances.
            for (char& c : data)
                c = random() % 3 == 0 ? static_cast<char>('0' + random() % 10)
                                      : bytes[random() % bytes.size()];
            ExpectShortest(kind, data);
            if (HasFailure()) return;
        }
    }
}

TEST(ShortestSymbol, GivesTheFontTextsOfTheSharedCases) {
    for (const VexloEncodeCase& c : VexloCompactCases) EXPECT_TRUE(MatchesCase(VexloEncodeCompact, c));
}

// The content of a font text without its FNC1s, and how many it has.
Content WithoutFnc1(const Content& content) {
    Content rest;
    std::copy_if(content.begin(), content.end(), std::back_inserter(rest),
                 [](int item) { return item != Fnc1; });
    return rest;
}

// Random data of every kind: GS1 element strings, digits, letters, control
// bytes and the bytes no symbol has, a zero byte through an escape.
std::string RandomData(std::mt19937& random) {
    static const char* const pieces[] = {"(01)09506000134352",
                                         "(10)ABC",
                                         "(17)261231",
                                         "(3103)001250",
                                         "(21)",
                                         "(",
                                         ")",
                                         "0",
                                         "12",
                                         "123456",
                                         "A",
                                         "a",
                                         "\t",
                                         "~d000",
                                         "~d009",
                                         "\x7F",
                                         "\xC3\xA9",
                                         "~d233",
                                         "_",
                                         " "};
    std::string data;
    for (size_t n = random() % 8; n > 0; --n) data += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    return data;
}

TEST(ShortestSymbol, TakesAndRefusesWhatVexloEncodeDoesAndIsNeverLonger) {
    const int16_t codes[] = {Code128Auto, Code128A, Code128B, Code128C, Gs1128, Gs1128Bracketed,
                             Gtin14,      Sscc18,   0,        99,       108,    -1};
    std::mt19937 random(42);
    for (int n = 0; n < 20000; ++n) {
        const int16_t symbology = codes[random() % (sizeof codes / sizeof codes[0])];
        const int16_t tilde = static_cast<int16_t>(random() % 2);
        const std::string data = RandomData(random);
        SCOPED_TRACE(std::to_string(symbology) + " '" + data + "' tilde " + std::to_string(tilde));
        const Outcome compact = Compact(symbology, data, tilde), standard = Standard(symbology, data, tilde);
        ASSERT_EQ(compact.result, standard.result);
        ASSERT_EQ(compact.humanReadable.Text(), standard.humanReadable.Text());
        ASSERT_EQ(compact.fontText.Untouched(), standard.fontText.Untouched());
        const Bytes shortest = compact.fontText.Text(), usual = standard.fontText.Text();
        ASSERT_LE(shortest.size(), usual.size()) << ToHex(shortest) << " / " << ToHex(usual);
        if (shortest.empty()) continue;
        const Reading read = ReadFontText(shortest), expected = ReadFontText(usual);
        ASSERT_EQ(read.error, "") << ToHex(shortest);
        if (symbology == Gs1128Bracketed) {
            // Only FNC1s that a reader does not need may be left out.
            ASSERT_EQ(WithoutFnc1(read.content), WithoutFnc1(expected.content)) << ToHex(shortest);
            // The FNC1 that marks GS1 data stays.
            ASSERT_EQ(!read.content.empty() && read.content[0] == Fnc1,
                      !expected.content.empty() && expected.content[0] == Fnc1);
        } else {
            ASSERT_EQ(read.content, expected.content) << ToHex(shortest);
        }
        // Data held in one code set, and GTINs and SSCCs of digits, have no shorter symbol.
        const std::string bytes = tilde == 1 ? *TildeDecoded(data) : data;
        const auto all = [&](auto test) { return std::all_of(bytes.begin(), bytes.end(), test); };
        // VexloEncode's automatic code sets never start in set C.
        const bool held = (symbology == Code128A && all([](unsigned char c) { return c < 96; })) ||
                          (symbology == Code128B && all([](unsigned char c) { return c >= 32; })) ||
                          (symbology == Code128C && static_cast<unsigned char>(usual[0]) == 0xCB);
        const Bytes human = compact.humanReadable.Text();
        const bool digits =
            (symbology == Gtin14 || symbology == Sscc18) &&
            std::all_of(human.begin() + 4, human.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (held || digits) {
            ASSERT_EQ(ToHex(shortest), ToHex(usual));
        }
    }
}

TEST(ShortestSymbol, KeepsTheSymbolOfDataHeldInOneCodeSetAndShortensTheRest) {
    const struct {
        int16_t symbology;
        const char* data;
        bool held;
    } cases[] = {
        {Code128A, "HELLO WORLD", true},
        {Code128A, "\x01\x1F_", true},
        {Code128A, "HELLO world", false},
        {Code128B, "Hello World 123", true},
        {Code128B, "x\ty", false},
        {Code128C, "0123456789", true},
        {Code128C, "123", true},
        {Code128C, "12a", true},
        {Code128C, "12A4", false},
        {Code128C, "1", true},
        {Code128C, "", true},
        {Code128B, "1234567890", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.symbology) + " '" + c.data + "'");
        const Bytes compact = Compact(c.symbology, c.data).fontText.Text();
        EXPECT_EQ(ToHex(compact), ToHex(c.held ? Standard(c.symbology, c.data).fontText.Text()
                                               : Compact(Code128Auto, c.data).fontText.Text()));
    }
}

TEST(ShortestSymbol, WritesEachBufferOnlyWhenItsTextFits) {
    // "Hello" gives Start B, five symbols, check and stop.
    const std::string data = "Hello";
    for (size_t fontSize : {0, 7, 8, 9, 4096}) {
        for (size_t humanSize : {0, 5, 6}) {
            SCOPED_TRACE(std::to_string(fontSize) + " " + std::to_string(humanSize));
            const Outcome out = Encode(VexloEncodeCompact, Code128Auto, data, 0, fontSize, humanSize);
            const bool fontFits = fontSize >= 9, humanFits = humanSize >= 6;
            EXPECT_EQ(out.result, fontFits && humanFits ? 1 : 0);
            EXPECT_TRUE(fontFits ? out.fontText.Holds(FromHex("CA 48 65 6C 6C 6F 6C CC"))
                                 : out.fontText.Untouched());
            EXPECT_TRUE(humanFits ? out.humanReadable.Holds(data) : out.humanReadable.Untouched());
        }
    }
    char human[16];
    EXPECT_EQ(VexloEncodeCompact(Code128Auto, "Hello", 0, nullptr, 4096, human, sizeof human), 0);
    EXPECT_STREQ(human, "Hello");
    EXPECT_EQ(VexloEncodeCompact(Code128Auto, nullptr, 0, human, sizeof human, human, sizeof human), 0);
}

TEST(ShortestSymbol, EncodesDataInTheFontTextBuffer) {
    // The font text is written over the data, which must be read first.
    char buffer[64] = "0123456789";
    char human[64];
    ASSERT_EQ(VexloEncodeCompact(Code128Auto, buffer, 0, buffer, sizeof buffer, human, sizeof human), 1);
    EXPECT_EQ(ToHex(buffer), "CB 21 37 4D 63 79 69 CC");
    EXPECT_STREQ(human, "0123456789");
}

TEST(ShortestSymbol, MeasuresTheLongestFontTextOnTheShortestSymbol) {
    const struct {
        int16_t symbology;
        std::string data;
        int16_t tilde;
        bool compactFits, usualFits;
    } cases[] = {
        // Start B, 4092 symbols, check and stop: 4095 characters, the most there is room for.
        {Code128Auto, Repeat("a", 4092), 0, true, true},
        {Code128Auto, Repeat("a", 4093), 0, false, false},
        // VexloEncode changes to set C and back for each pair: four symbols for three bytes.
        {Code128Auto, Repeat("12a", 3300), 0, true, false},
        // After a zero byte the human-readable text is empty, so only the
        // font text limits the data: each "(20)12" after the first is two
        // symbols for six bytes. 2000 of them fit, 2047 do not.
        {Gs1128Bracketed, "~d000" + Repeat("(20)12", 6 * 2000), 1, true, false},
        {Gs1128Bracketed, "~d000" + Repeat("(20)12", 6 * 2047), 1, false, false},
        {Gs1128, "~d000" + Repeat("12", 2 * 4094), 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.symbology) + " " + std::to_string(c.data.size()) + " bytes");
        const Outcome compact = Compact(c.symbology, c.data, c.tilde);
        EXPECT_EQ(compact.result, c.compactFits ? 1 : 0);
        EXPECT_EQ(compact.fontText.Untouched(), !c.compactFits);
        EXPECT_EQ(Standard(c.symbology, c.data, c.tilde).result, c.usualFits ? 1 : 0);
        // The refusal is explained as it is made.
        const auto* bytes = reinterpret_cast<const Byte*>(c.data.data());
        for (const bool shortest : {true, false}) {
            const Refusal refusal =
                ExplainRefusal(c.symbology, bytes, c.data.size(), c.tilde, ByteNaming::Utf8, shortest);
            const bool fits = shortest ? c.compactFits : c.usualFits;
            EXPECT_EQ(refusal.reason, fits ? RefusalReason::None : RefusalReason::FontTextTooLong)
                << shortest;
        }
        if (!c.compactFits) continue;
        const Reading reading = ReadFontText(compact.fontText.Text());
        EXPECT_EQ(reading.error, "");
        EXPECT_LT(compact.fontText.Text().size(), static_cast<size_t>(VexloTextBufferSize));
    }
}

}  // namespace
}  // namespace vexlo::test
