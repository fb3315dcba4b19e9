// VexloExplainRefusal through its C interface: the tool's words for every
// row of the shared refusal table, the byte concerned, and agreement with
// VexloEncode on which data it refuses.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EncodeCases.h"
#include "VexloSymbolTools.h"
#include "support/Repeat.h"
#include "support/TableFile.h"

namespace vexlo::test {
namespace {

struct Explained {
    int32_t reason, position, byte;
    std::string message;
};

Explained Explain(int16_t symbology, const std::string& data, int16_t tildeOption,
                  int16_t naming = VexloNameUtf8) {
    Explained e{0, -1, -1, ""};
    char message[VexloRefusalMessageSize];
    std::fill(std::begin(message), std::end(message), '\xA5');
    e.reason = VexloExplainRefusal(symbology, data.c_str(), tildeOption, naming, &e.position, &e.byte,
                                   message, sizeof message);
    e.message = std::string(message, strnlen(message, sizeof message));
    return e;
}

bool Encodes(int16_t symbology, const std::string& data, int16_t tildeOption) {
    std::vector<char> font(VexloTextBufferSize), human(VexloTextBufferSize);
    return VexloEncode(symbology, data.c_str(), tildeOption, font.data(), VexloTextBufferSize, human.data(),
                       VexloTextBufferSize) == 1;
}

struct Refused {
    int line;
    int16_t symbology;
    bool tilde;
    std::string data, message;
};

// Rows of refusals.tsv: symbology, "tilde" or "-", data, times repeated, message.
std::vector<Refused> RefusalTable() {
    std::vector<Refused> rows;
    for (const TableRow& row : ReadTable(VEXLO_REFUSAL_TABLE)) {
        const std::vector<std::string>& fields = row.fields;
        EXPECT_EQ(fields.size(), 5u) << "refusals.tsv line " << row.lineNumber;
        if (fields.size() != 5) continue;
        const int16_t symbology = SymbologyOfName(fields[0]);
        EXPECT_NE(symbology, 0) << "refusals.tsv line " << row.lineNumber << ": unknown symbology "
                                << fields[0];
        const std::string unit = Unescaped(fields[2]);
        rows.push_back({row.lineNumber, symbology, fields[1] == "tilde",
                        Repeat(unit, unit.size() * std::stoul(fields[3])), fields[4]});
    }
    return rows;
}

TEST(ExplainRefusal, GivesTheMessageOfEveryRowOfTheSharedTable) {
    const std::vector<Refused> rows = RefusalTable();
    ASSERT_FALSE(rows.empty());
    for (const Refused& row : rows) {
        const Explained e = Explain(row.symbology, row.data, row.tilde ? 1 : 0);
        EXPECT_EQ(e.message, row.message) << "refusals.tsv line " << row.line;
        EXPECT_GT(e.reason, 0) << "refusals.tsv line " << row.line;
        EXPECT_FALSE(Encodes(row.symbology, row.data, row.tilde ? 1 : 0) && !row.data.empty())
            << "refusals.tsv line " << row.line << ": VexloEncode takes the data";
    }
}

TEST(ExplainRefusal, NamesTheByteConcerned) {
    struct Case {
        int16_t symbology;
        const char* data;
        int16_t tilde, naming;
        int32_t reason, position, byte;
        const char* message;
    } cases[] = {
        {Code128Auto, "caf\xe9", 0, VexloNameUtf8, VexloRefusedNoSymbol, 4, 0xE9,
         "byte 0xE9 at position 4 has no Code 128 symbol"},
        {Code128Auto, "caf\xe9", 0, VexloNameLatin1, VexloRefusedNoSymbol, 4, 0xE9,
         "character U+00E9 at position 4 has no Code 128 symbol"},
        // Valid UTF-8: the position counts characters, the byte is the first of two.
        {Code128B, "\xc3\xa9t\xc3\xa9", 0, VexloNameUtf8, VexloRefusedNoSymbol, 1, 0xC3,
         "character U+00E9 at position 1 has no Code 128 symbol"},
        {Code128Auto, "\xc3\xa9t\xc3\xa9", 0, VexloNameLatin1, VexloRefusedNoSymbol, 1, 0xC3,
         "character U+00C3 at position 1 has no Code 128 symbol"},
        {Gtin14, "12)", 0, VexloNameUtf8, VexloRefusedBracketInElement, 3, ')',
         "')' at position 3 has no place in a GTIN-14 or SSCC-18"},
        {Sscc18, "1~d0002", 1, VexloNameUtf8, VexloRefusedZeroInElement, 2, 0,
         "a zero byte (~d000) has no place in a GTIN-14 or SSCC-18"},
        // A high byte is named before a parenthesis, wherever it is.
        {Gtin14, "(1\xff", 0, VexloNameUtf8, VexloRefusedNoSymbol, 3, 0xFF,
         "byte 0xFF at position 3 has no Code 128 symbol"},
        {Code128Auto, "", 0, VexloNameUtf8, VexloRefusedEmptyData, 0, 0, "empty data"},
        {Gtin14, "", 0, VexloNameUtf8, VexloRefusedEmptyData, 0, 0, "empty data"},
    };
    for (const Case& c : cases) {
        const Explained e = Explain(c.symbology, c.data, c.tilde, c.naming);
        EXPECT_EQ(e.reason, c.reason) << c.data;
        EXPECT_EQ(e.position, c.position) << c.data;
        EXPECT_EQ(e.byte, c.byte) << c.data;
        EXPECT_EQ(e.message, c.message) << c.data;
    }
}

TEST(ExplainRefusal, EveryCaseOfTheEncodeTableAgrees) {
    for (const VexloEncodeCase& c : VexloEncodeCases) {
        const Explained e = Explain(c.symbology, c.data, c.tildeOption);
        const bool empty = c.data[0] == '\0';
        EXPECT_EQ(e.reason != VexloNotRefused, c.result == 0 || empty) << c.name << ": " << e.message;
        EXPECT_EQ(e.message.empty(), e.reason == VexloNotRefused) << c.name;
    }
}

// Random data made of the bytes that decide refusals, at lengths around
// the text limits: VexloExplainRefusal finds a reason exactly when
// VexloEncode (or a host, for empty data) refuses.
TEST(ExplainRefusal, FindsAReasonExactlyWhenVexloEncodeRefuses) {
    std::mt19937 random(20261222);
    const std::string pieces[] = {"0",    "1",    "A",        "a",     "(",     ")",
                                  "\x01", "\x80", "\xc3\xa9", "~d000", "~d200", "~d04"};
    const size_t lengths[] = {0, 1, 2, 5, 17, 2040, 2046, 2047, 4094, 4095, 4096, 8191, 8192};
    const int16_t symbologies[] = {0, 100, 101, 102, 103, 104, 105, 106, 107, 108};
    for (int round = 0; round < 600; ++round) {
        const size_t length = lengths[random() % std::size(lengths)];
        // Mostly one piece repeated, so that long data stays encodable.
        const std::string& base = pieces[random() % 4];
        std::string data = Repeat(base, length);
        for (int k = random() % 3; k > 0 && !data.empty(); --k) {
            const std::string& piece = pieces[random() % std::size(pieces)];
            data.insert(random() % data.size(), piece);
        }
        const int16_t symbology = symbologies[random() % std::size(symbologies)];
        const int16_t tilde = random() % 2;
        const Explained e = Explain(symbology, data, tilde);
        EXPECT_EQ(e.reason != VexloNotRefused, data.empty() || !Encodes(symbology, data, tilde))
            << "symbology " << symbology << ", tilde " << tilde << ", length " << data.size() << ": "
            << e.message;
    }
}

TEST(ExplainRefusal, NullDataAndSmallBuffers) {
    int32_t position = 7;
    EXPECT_EQ(VexloExplainRefusal(Code128Auto, nullptr, 0, 0, &position, nullptr, nullptr, 0), -1);
    EXPECT_EQ(position, 7);
    // A message that does not fit is not written; the reason still comes.
    char message[8] = "unset";
    EXPECT_EQ(VexloExplainRefusal(Code128Auto, "\xff", 0, 0, nullptr, nullptr, message, sizeof message),
              VexloRefusedNoSymbol);
    EXPECT_STREQ(message, "unset");
    EXPECT_EQ(VexloExplainRefusal(Code128Auto, "ok", 0, 0, nullptr, nullptr, message, sizeof message),
              VexloNotRefused);
    EXPECT_STREQ(message, "");
}

}  // namespace
}  // namespace vexlo::test
