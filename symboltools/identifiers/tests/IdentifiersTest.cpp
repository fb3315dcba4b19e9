// Reading GTINs and SSCCs: the shared table of identifiers as people hold
// them, and every single wrong digit refused.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "Identifiers.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"
#include "support/TableFile.h"

namespace vexlo::test {
namespace {

using internal::identifiers::Fault;
using internal::identifiers::Kind;
using internal::identifiers::Read;
using internal::identifiers::Reading;

// The font text VexloEncode gives the data for `symbology`.
std::string FontText(int16_t symbology, const std::string& data) {
    char font[VexloTextBufferSize], human[VexloTextBufferSize];
    EXPECT_EQ(VexloEncode(symbology, data.c_str(), 0, font, sizeof font, human, sizeof human), 1);
    return font;
}

struct Item {
    int32_t result;
    std::string font, human;
    VexloRefusal refusal;
};

Item EncodeItem(int32_t symbology, const std::string& data, int32_t flags) {
    char font[VexloTextBufferSize] = "", human[VexloTextBufferSize] = "";
    Item item{};
    item.refusal.structSize = sizeof item.refusal;
    item.result = VexloEncodeItem(symbology, data.data(), static_cast<uint32_t>(data.size()), flags, font,
                                  sizeof font, human, sizeof human, &item.refusal);
    item.font = font;
    item.human = human;
    return item;
}

// Through VexloEncodeItem, as every host encodes: the symbol is Gtin14's or
// Sscc18's of the digits before the check digit; a refusal says where and why.
TEST(IdentifierTable, EachIdentifierIsEncodedOrRefusedAsTheTableSays) {
    const std::vector<TableRow> rows = ReadTable(VEXLO_IDENTIFIER_CASES);
    ASSERT_GT(rows.size(), 20u);
    for (const TableRow& row : rows) {
        SCOPED_TRACE("identifiers.tsv line " + std::to_string(row.lineNumber));
        ASSERT_EQ(row.fields.size(), 6u);
        const bool gtin = row.fields[0] == "gtin";
        const std::string human = row.fields[2];
        const Item item = EncodeItem(gtin ? VexloGtin : VexloSscc, Unescaped(row.fields[1]), 0);
        if (human != "-") {
            ASSERT_EQ(item.result, VexloNotRefused) << item.refusal.message;
            EXPECT_EQ(item.human, human);
            EXPECT_EQ(item.font, FontText(gtin ? Gtin14 : Sscc18, human.substr(4, human.size() - 5)));
            continue;
        }
        EXPECT_EQ(item.result, VexloRefusedBadIdentifier);
        EXPECT_EQ(item.refusal.reason, VexloRefusedBadIdentifier);
        EXPECT_EQ(std::to_string(item.refusal.position), row.fields[3]);
        EXPECT_EQ(item.refusal.message, row.fields[4]);
    }
}

// With the tilde option the escapes are decoded first, and the message
// says where in the decoded data; in Latin-1 naming a byte is its character.
TEST(IdentifierItem, NamesTheByteAsTheHostHoldsIt) {
    const std::string onlyDigits =
        " is not a digit: a GTIN has digits only (spaces and hyphens between them are "
        "left out)";
    const struct {
        std::string data;
        int32_t flags;
        int32_t position, character;
        std::string message;
    } cases[] = {
        {"400638133393~d049", VexloTildeEscapes, 0, -1, ""},
        {"4006~d065", VexloTildeEscapes, 5, 'A', "'A' at position 5 of the decoded data" + onlyDigits},
        {"12\xE9", VexloBytesAsLatin1, 3, 0xE9, "character U+00E9 at position 3" + onlyDigits},
        {"12\xE9", 0, 3, -1, "byte 0xE9 at position 3" + onlyDigits},
        {"~d032", VexloTildeEscapes, 1, -1,
         "a GTIN has 8, 12, 13 or 14 digits with its check digit, but this has 0 digits"},
        {"", VexloTildeEscapes, 0, -1,
         "a GTIN has 8, 12, 13 or 14 digits with its check digit, but this has 0 digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const Item item = EncodeItem(VexloGtin, c.data, c.flags);
        if (c.message.empty()) {
            EXPECT_EQ(item.result, VexloNotRefused) << item.refusal.message;
            EXPECT_EQ(item.human, "(01)04006381333931");
            continue;
        }
        EXPECT_EQ(item.result, VexloRefusedBadIdentifier);
        EXPECT_EQ(item.refusal.position, c.position);
        EXPECT_EQ(item.refusal.character, c.character);
        EXPECT_EQ(item.refusal.message, c.message);
    }
}

// With VexloStrictGs1 a GS1 error refuses; a warning (a GTIN read with the
// zero a spreadsheet dropped put back) does not, nor data that is no GS1 data.
TEST(IdentifierItem, StrictRefusesGs1ErrorsOnly) {
    EXPECT_EQ(EncodeItem(VexloGtin, "36000291452", VexloStrictGs1).result, VexloNotRefused);
    const Item strict = EncodeItem(Gs1128Bracketed, "(01)09506000134353(17)251301", VexloStrictGs1);
    EXPECT_EQ(strict.result, VexloRefusedGs1Errors);
    EXPECT_STREQ(strict.refusal.message, "the GS1 check found 2 errors");
    EXPECT_EQ(EncodeItem(Gs1128Bracketed, "(01)09506000134353(17)251301", 0).result, VexloNotRefused);
    EXPECT_EQ(EncodeItem(Code128Auto, "(01)x", VexloStrictGs1).result, VexloNotRefused);
}

// The digits read are those gtin14 and sscc18 encode: the same symbol, with
// the check digit the identifier carries.
TEST(IdentifierReading, GivesTheDigitsThatGtin14AndSscc18EncodeAlike) {
    const Reading gtin = Read(Kind::Gtin, "0 36000 29145 2");
    ASSERT_EQ(gtin.fault, Fault::None);
    EXPECT_EQ(gtin.full, "00036000291452");
    EXPECT_EQ(FontText(Gtin14, gtin.full.substr(0, 13)), FontText(Gtin14, gtin.full));
    const Reading sscc = Read(Kind::Sscc, "106141411234567897");
    ASSERT_EQ(sscc.fault, Fault::None);
    EXPECT_EQ(FontText(Sscc18, sscc.full.substr(0, 17)), FontText(Sscc18, "10614141123456789"));
}

// The check digit finds every single wrong digit: each of random GTIN-13s
// and SSCCs with one digit changed is refused, the check digit named.
TEST(IdentifierReading, RefusesEverySingleWrongDigit) {
    std::mt19937 random(24);
    for (const auto& [kind, length] : {std::pair{Kind::Gtin, 13}, std::pair{Kind::Sscc, 18}}) {
        for (int round = 0; round < 200; ++round) {
            std::string digits;
            for (int i = 0; i < length - 1; ++i) digits += static_cast<char>('0' + random() % 10);
            for (int check = 0; check < 10; ++check) {
                const Reading reading = Read(kind, digits + static_cast<char>('0' + check));
                if (reading.fault == Fault::None) {
                    digits += static_cast<char>('0' + check);
                    break;
                }
                EXPECT_EQ(reading.fault, Fault::CheckDigit);
                EXPECT_EQ(reading.position, length);
            }
            ASSERT_EQ(static_cast<int>(digits.size()), length);
            for (int at = 0; at < length; ++at) {
                std::string wrong = digits;
                wrong[at] = static_cast<char>('0' + (wrong[at] - '0' + 1 + random() % 9) % 10);
                const Reading reading = Read(kind, wrong);
                EXPECT_EQ(reading.fault, Fault::CheckDigit) << wrong;
                // A wrong check digit is told with the right one; a wrong
                // digit before it, with the check digit given as it was.
                if (at == length - 1)
                    EXPECT_EQ(reading.computed, digits.back() - '0') << wrong;
                else
                    EXPECT_EQ(reading.given, digits.back() - '0') << wrong;
            }
        }
    }
}

}  // namespace
}  // namespace vexlo::test
