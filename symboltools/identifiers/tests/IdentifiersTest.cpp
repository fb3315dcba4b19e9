// Reading GTINs and SSCCs: the shared table of identifiers as people hold
// them, and every single wrong digit refused.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Identifiers.h"
#include "VexloFontEncoder.h"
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

TEST(IdentifierTable, EachIdentifierIsReadOrRefusedAsTheTableSays) {
    const std::vector<TableRow> rows = ReadTable(VEXLO_IDENTIFIER_CASES);
    ASSERT_GT(rows.size(), 20u);
    for (const TableRow& row : rows) {
        SCOPED_TRACE("identifiers.tsv line " + std::to_string(row.lineNumber));
        ASSERT_EQ(row.fields.size(), 6u);
        const Kind kind = row.fields[0] == "gtin" ? Kind::Gtin : Kind::Sscc;
        const std::string data = Unescaped(row.fields[1]), human = row.fields[2];
        const Reading reading = Read(kind, data);
        if (human != "-") {
            ASSERT_EQ(reading.fault, Fault::None) << internal::identifiers::Message(kind, reading, "");
            EXPECT_EQ((kind == Kind::Gtin ? "(01)" : "(00)") + reading.full, human);
            continue;
        }
        ASSERT_NE(reading.fault, Fault::None);
        EXPECT_EQ(std::to_string(reading.position), row.fields[3]);
        const std::string named = reading.fault == Fault::NotDigit
                                      ? "'" + std::string(1, static_cast<char>(reading.byte)) +
                                            "' at position " + std::to_string(reading.position)
                                      : "";
        EXPECT_EQ(internal::identifiers::Message(kind, reading, named), row.fields[4]);
    }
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
