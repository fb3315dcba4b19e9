// The host rules and refusal reasons through the C interface: the shared
// tables of refusals and symbology spellings, what VexloEncodeItem reports
// of each refusal, and that VexloExplainRefusal and VexloEncodeItem agree
// with VexloEncode on every input.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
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

struct Encoded {
    int16_t result;
    std::string fontText, humanReadable;
};

// VexloEncode, or with `compact` VexloEncodeCompact.
Encoded Encode(int16_t symbology, const std::string& data, int16_t tildeOption, bool compact = false) {
    std::vector<char> font(VexloTextBufferSize), human(VexloTextBufferSize);
    const int16_t result =
        (compact ? VexloEncodeCompact : VexloEncode)(symbology, data.c_str(), tildeOption, font.data(),
                                                     VexloTextBufferSize, human.data(), VexloTextBufferSize);
    return {result, result == 1 ? font.data() : "", result == 1 ? human.data() : ""};
}

struct Item {
    int32_t result;
    VexloRefusal refusal;
    std::string fontText, humanReadable;
};

// VexloEncodeItem with buffers of VexloTextBufferSize and a refusal whose
// fields start out as none of the values it may be given.
Item EncodeItem(int32_t symbology, const std::string& data, int32_t flags) {
    Item item{};
    std::memset(&item.refusal, 0xA5, sizeof item.refusal);
    item.refusal.structSize = sizeof item.refusal;
    std::vector<char> font(VexloTextBufferSize, '\xA5'), human(VexloTextBufferSize, '\xA5');
    item.result =
        VexloEncodeItem(symbology, data.data(), static_cast<uint32_t>(data.size()), flags, font.data(),
                        VexloTextBufferSize, human.data(), VexloTextBufferSize, &item.refusal);
    if (item.result == VexloNotRefused) {
        item.fontText = font.data();
        item.humanReadable = human.data();
    } else {
        EXPECT_EQ(font[0], '\xA5') << "a refused item's font text buffer was written";
        EXPECT_EQ(human[0], '\xA5') << "a refused item's human-readable buffer was written";
    }
    return item;
}

int32_t SymbologyCode(const std::string& name, std::string* message = nullptr) {
    char text[VexloRefusalMessageSize] = "unset";
    const int32_t code = VexloSymbologyCode(name.c_str(), text, sizeof text);
    if (message != nullptr) *message = text;
    return code;
}

struct Refused {
    int line;
    std::string symbology;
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
        const std::string unit = Unescaped(fields[2]);
        rows.push_back({row.lineNumber, fields[0], fields[1] == "tilde",
                        Repeat(unit, unit.size() * std::stoul(fields[3])), fields[4]});
    }
    return rows;
}

bool IsHostRule(int32_t reason) {
    return reason == VexloRefusedEmptyData || reason == VexloRefusedZeroByte ||
           reason == VexloRefusedUnknownSymbology;
}

TEST(EncodeItem, RefusesEveryRowOfTheSharedTableWithItsMessage) {
    const std::vector<Refused> rows = RefusalTable();
    ASSERT_FALSE(rows.empty());
    for (const Refused& row : rows) {
        const int32_t code = SymbologyCode(row.symbology);
        ASSERT_GT(code, 0) << "refusals.tsv line " << row.line << ": unknown symbology " << row.symbology;
        const int16_t tilde = row.tilde ? 1 : 0;
        const Item item = EncodeItem(code, row.data, row.tilde ? VexloTildeEscapes : 0);
        EXPECT_GT(item.result, 0) << "refusals.tsv line " << row.line;
        EXPECT_EQ(item.refusal.reason, item.result) << "refusals.tsv line " << row.line;
        EXPECT_EQ(item.refusal.message, row.message) << "refusals.tsv line " << row.line;
        // VexloExplainRefusal gives VexloEncode's refusals, in the same words.
        if (IsHostRule(item.result) || row.data.find('\0') != std::string::npos) continue;
        const Explained e = Explain(static_cast<int16_t>(code), row.data, tilde);
        EXPECT_EQ(e.reason, item.result) << "refusals.tsv line " << row.line;
        EXPECT_EQ(e.message, row.message) << "refusals.tsv line " << row.line;
        EXPECT_EQ(Encode(static_cast<int16_t>(code), row.data, tilde).result, 0)
            << "refusals.tsv line " << row.line << ": VexloEncode takes the data";
    }
}

// What the message says about the byte concerned, and how the fields name it.
TEST(EncodeItem, NamesTheByteOrCharacterConcerned) {
    constexpr int32_t Tilde = VexloTildeEscapes, Latin1 = VexloBytesAsLatin1;
    const std::string unknown =
        "': use auto, a, b, c, gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc, or a code 100-107 or "
        "110-111";
    struct Case {
        int32_t symbology;
        std::string data;
        int32_t flags, reason, position, byte, character;
        std::string message;
    } cases[] = {
        {99, "12AB", 0, VexloRefusedUnknownSymbology, 0, 0, -1, "unknown symbology '99" + unknown},
        {108, "12AB", 0, VexloRefusedUnknownSymbology, 0, 0, -1, "unknown symbology '108" + unknown},
        {-1, "12AB", 0, VexloRefusedUnknownSymbology, 0, 0, -1, "unknown symbology '-1" + unknown},
        // The code is judged first: it decides what the data may be.
        {0, "", 0, VexloRefusedUnknownSymbology, 0, 0, -1, "unknown symbology '0" + unknown},
        {100, "", 0, VexloRefusedEmptyData, 0, 0, -1, "empty data"},
        {106, "", 0, VexloRefusedEmptyData, 0, 0, -1, "empty data"},
        {100, "", Tilde, VexloRefusedEmptyWithTilde, 0, 0, -1,
         "empty data cannot be encoded with the tilde option"},
        {100, std::string("A\0B", 3), 0, VexloRefusedZeroByte, 2, 0, -1,
         "a zero byte at position 2 would end the data: write it as ~d000 with the tilde option"},
        // A zero byte is in the data as given, before escapes are decoded.
        {100, std::string("~d065\0", 6), Tilde, VexloRefusedZeroByte, 6, 0, -1,
         "a zero byte at position 6 would end the data: write it as ~d000 with the tilde option"},
        // Counted in characters in valid UTF-8, in bytes in Latin-1 and otherwise.
        {100, std::string("\xc3\xa9\0", 3), 0, VexloRefusedZeroByte, 2, 0, -1,
         "a zero byte at position 2 would end the data: write it as ~d000 with the tilde option"},
        {100, std::string("\xc3\xa9\0", 3), Latin1, VexloRefusedZeroByte, 3, 0, -1,
         "a zero byte at position 3 would end the data: write it as ~d000 with the tilde option"},
        {100, std::string("\xe9\0", 2), 0, VexloRefusedZeroByte, 2, 0, -1,
         "a zero byte at position 2 would end the data: write it as ~d000 with the tilde option"},
        // A zero byte is named before a byte without a symbol.
        {100, std::string("\xff\0", 2), 0, VexloRefusedZeroByte, 2, 0, -1,
         "a zero byte at position 2 would end the data: write it as ~d000 with the tilde option"},
        {100, "caf\xe9", 0, VexloRefusedNoSymbol, 4, 0xE9, -1,
         "byte 0xE9 at position 4 has no Code 128 symbol"},
        {100, "caf\xe9", Latin1, VexloRefusedNoSymbol, 4, 0xE9, 0xE9,
         "character U+00E9 at position 4 has no Code 128 symbol"},
        {102, "na\xc3\xafve", 0, VexloRefusedNoSymbol, 3, 0xC3, 0xEF,
         "character U+00EF at position 3 has no Code 128 symbol"},
        {102, "na\xc3\xafve", Latin1, VexloRefusedNoSymbol, 3, 0xC3, 0xC3,
         "character U+00C3 at position 3 has no Code 128 symbol"},
        {100, "x\xe2\x82\xac", 0, VexloRefusedNoSymbol, 2, 0xE2, 0x20AC,
         "character U+20AC at position 2 has no Code 128 symbol"},
        {100, "\xf0\x9f\x98\x80!", 0, VexloRefusedNoSymbol, 1, 0xF0, 0x1F600,
         "character U+1F600 at position 1 has no Code 128 symbol"},
        // Bytes that escapes make are named as UTF-8, Latin-1 host or not.
        {100, "~d099~d195~d169", Tilde | Latin1, VexloRefusedNoSymbol, 2, 0xC3, 0xE9,
         "character U+00E9 at position 2 of the decoded data has no Code 128 symbol"},
        {100, "~d099~d200", Tilde | Latin1, VexloRefusedNoSymbol, 2, 0xC8, -1,
         "byte 0xC8 at position 2 of the decoded data has no Code 128 symbol"},
        {106, "12)", 0, VexloRefusedBracketInElement, 3, ')', ')',
         "')' at position 3 has no place in a GTIN-14 or SSCC-18"},
        {107, "1~d0002", Tilde, VexloRefusedZeroInElement, 2, 0, -1,
         "a zero byte (~d000) has no place in a GTIN-14 or SSCC-18"},
        {100, "12AB", 0, VexloNotRefused, 0, 0, -1, ""},
    };
    for (const Case& c : cases) {
        const Item item = EncodeItem(c.symbology, c.data, c.flags);
        const std::string name =
            std::to_string(c.symbology) + " '" + c.data + "' flags " + std::to_string(c.flags);
        EXPECT_EQ(item.result, c.reason) << name;
        EXPECT_EQ(item.refusal.reason, c.reason) << name;
        EXPECT_EQ(item.refusal.position, c.position) << name;
        EXPECT_EQ(item.refusal.byteValue, c.byte) << name;
        EXPECT_EQ(item.refusal.character, c.character) << name;
        EXPECT_EQ(item.refusal.message, c.message) << name;
    }
}

TEST(EncodeItem, EncodesTheLengthGivenAsVexloEncodesItsData) {
    const Item item = EncodeItem(Gtin14, "1234567890123", 0);
    EXPECT_EQ(item.result, VexloNotRefused);
    EXPECT_EQ(item.fontText, "\xcb\xc8!,BXnz,?j\xcc");
    EXPECT_EQ(item.humanReadable, "(01)12345678901231");
    // Only `dataLength` bytes are read: no zero byte need follow them.
    char font[32], human[32];
    EXPECT_EQ(VexloEncodeItem(Code128Auto, "12AB", 2, 0, font, sizeof font, human, sizeof human, nullptr),
              VexloNotRefused);
    EXPECT_STREQ(human, "12");
    EXPECT_EQ(std::string(font), Encode(Code128Auto, "12", 0).fontText);
    const Item decoded = EncodeItem(Code128Auto, "A~d000B", VexloTildeEscapes);
    EXPECT_EQ(decoded.fontText,
              "\xca"
              "A\xc7`\xc6"
              "Bg\xcc");
    EXPECT_EQ(decoded.humanReadable, "A");
}

TEST(EncodeItem, RefusesDataTooLongToCountWithoutReadingIt) {
    VexloRefusal refusal{};
    refusal.structSize = sizeof refusal;
    char font[8], human[8];
    const char data[] = "A";  // the length given runs far past it
    EXPECT_EQ(
        VexloEncodeItem(Code128Auto, data, 0x80000000u, 0, font, sizeof font, human, sizeof human, &refusal),
        VexloRefusedDataLong);
    EXPECT_STREQ(refusal.message, "data too long: 2147483647 bytes or more");
}

TEST(EncodeItem, BuffersFlagsAndStructSizes) {
    char font[VexloTextBufferSize], human[VexloTextBufferSize];
    // A buffer too small for its text: -1, each text written where it fits.
    std::strcpy(font, "old");
    std::strcpy(human, "old");
    EXPECT_EQ(VexloEncodeItem(Code128Auto, "12AB", 4, 0, font, 8, human, sizeof human, nullptr), -1);
    EXPECT_STREQ(font, "old");
    EXPECT_STREQ(human, "12AB");
    EXPECT_EQ(VexloEncodeItem(Code128Auto, "12AB", 4, 0, font, sizeof font, human, 4, nullptr), -1);
    EXPECT_STREQ(human, "12AB");
    EXPECT_EQ(VexloEncodeItem(Code128Auto, "12AB", 4, 0, nullptr, 0, nullptr, 0, nullptr), -1);
    // Refused data needs no buffers.
    EXPECT_EQ(VexloEncodeItem(Code128Auto, "\xff", 1, 0, nullptr, 0, nullptr, 0, nullptr),
              VexloRefusedNoSymbol);
    EXPECT_EQ(VexloEncodeItem(Code128Auto, nullptr, 0, 0, font, sizeof font, human, sizeof human, nullptr),
              -1);
    // Flags this library does not take are refused, not ignored.
    for (int32_t flag : {int32_t{16}, INT32_MIN})
        EXPECT_EQ(
            VexloEncodeItem(Code128Auto, "12AB", 4, flag, font, sizeof font, human, sizeof human, nullptr),
            -1)
            << flag;

    // A caller's older, shorter struct: only the fields its size covers.
    struct Shorter {
        VexloRefusal refusal;
        char after[8];
    } shorter;
    std::memset(&shorter, 0x5A, sizeof shorter);
    shorter.refusal.structSize = offsetof(VexloRefusal, character);
    EXPECT_EQ(VexloEncodeItem(Code128Auto, "A\xe9", 2, VexloBytesAsLatin1, font, sizeof font, human,
                              sizeof human, &shorter.refusal),
              VexloRefusedNoSymbol);
    EXPECT_EQ(shorter.refusal.reason, VexloRefusedNoSymbol);
    EXPECT_EQ(shorter.refusal.position, 2);
    EXPECT_EQ(shorter.refusal.byteValue, 0xE9);
    EXPECT_EQ(shorter.refusal.character, 0x5A5A5A5A);
    EXPECT_EQ(shorter.refusal.message[0], 0x5A);
    EXPECT_EQ(shorter.after[0], 0x5A);
    // A newer, longer one: the fields this library knows.
    shorter.refusal.structSize = sizeof shorter;
    EXPECT_EQ(VexloEncodeItem(Code128Auto, "A\xe9", 2, VexloBytesAsLatin1, font, sizeof font, human,
                              sizeof human, &shorter.refusal),
              VexloRefusedNoSymbol);
    EXPECT_STREQ(shorter.refusal.message, "character U+00E9 at position 2 has no Code 128 symbol");
    EXPECT_EQ(shorter.after[0], 0x5A);
}

// Rows of symbology-spellings.tsv: the spelling, and its code or "-".
TEST(SymbologyCode, TakesEverySpellingOfTheSharedTableAsItSays) {
    const std::vector<TableRow> rows = ReadTable(VEXLO_SPELLING_TABLE);
    ASSERT_FALSE(rows.empty());
    for (const TableRow& row : rows) {
        ASSERT_EQ(row.fields.size(), 2u) << "symbology-spellings.tsv line " << row.lineNumber;
        const std::string spelling = Unescaped(row.fields[0]);
        std::string message;
        const int32_t code = SymbologyCode(spelling, &message);
        if (row.fields[1] == "-") {
            EXPECT_EQ(code, -1) << "'" << spelling << "'";
            EXPECT_EQ(message.rfind("unknown symbology '", 0), 0u) << message;
            // An unknown code is refused in the same words by VexloEncodeItem.
            if (!spelling.empty() && spelling.find_first_not_of("-0123456789") == std::string::npos &&
                spelling.size() < 9 && std::to_string(std::stoi(spelling)) == spelling) {
                EXPECT_EQ(EncodeItem(std::stoi(spelling), "12", 0).refusal.message, message);
            }
        } else {
            EXPECT_EQ(code, std::stoi(row.fields[1])) << "'" << spelling << "'";
            EXPECT_EQ(message, "");
            EXPECT_EQ(EncodeItem(code, "12", 0).result, VexloNotRefused) << spelling;
        }
    }
}

TEST(SymbologyCode, QuotesTheNameGivenReadably) {
    const std::string use =
        "': use auto, a, b, c, gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc, or a code 100-107 or "
        "110-111";
    const std::string many = Repeat("abcdefghijkl", 24);  // as many characters as are shown
    const std::string wide = Repeat("\xe2\x82\xac", 3 * 24);
    struct Case {
        std::string name, quoted;
    } cases[] = {
        {"code39", "code39"},
        {"", ""},
        {"tab\there\x7f", "tab?here?"},
        {"\xc3\xa4uto", "\xc3\xa4uto"},
        {many, many},
        {many + "m", many + "..."},
        // Characters are counted, not bytes, and never cut.
        {wide, wide},
        {wide + "\xc3\xa9", wide + "..."},
        {Repeat("x", 500), Repeat("x", 24) + "..."},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(SymbologyCode(c.name, &message), -1) << c.name;
        EXPECT_EQ(message, "unknown symbology '" + c.quoted + use);
        EXPECT_LT(message.size(), static_cast<size_t>(VexloRefusalMessageSize));
    }
    // No room for the message: it is not written, and the answer stays.
    char small[8] = "unset";
    EXPECT_EQ(VexloSymbologyCode("code39", small, sizeof small), -1);
    EXPECT_STREQ(small, "unset");
    EXPECT_EQ(VexloSymbologyCode("gtin14", nullptr, 0), Gtin14);
    EXPECT_EQ(VexloSymbologyCode(nullptr, nullptr, 0), -1);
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
        // Valid UTF-8: the message counts characters, the position bytes.
        {Code128B, "t\xc3\xa9t\xc3\xa9", 0, VexloNameUtf8, VexloRefusedNoSymbol, 2, 0xC3,
         "character U+00E9 at position 2 has no Code 128 symbol"},
        {Code128B, "\xc3\xa9\xc3\xa9", 0, VexloNameUtf8, VexloRefusedNoSymbol, 1, 0xC3,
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
        // VexloEncode encodes empty data, and codes outside its table.
        {Code128Auto, "", 0, VexloNameUtf8, VexloNotRefused, 0, 0, ""},
        {Gtin14, "", 0, VexloNameUtf8, VexloNotRefused, 0, 0, ""},
        {99, "\xff", 0, VexloNameUtf8, VexloNotRefused, 0, 0, ""},
        {Code128Auto, "", 1, VexloNameUtf8, VexloRefusedEmptyWithTilde, 0, 0,
         "empty data cannot be encoded with the tilde option"},
        {99, "", 1, VexloNameUtf8, VexloRefusedEmptyWithTilde, 0, 0,
         "empty data cannot be encoded with the tilde option"},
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
        EXPECT_EQ(e.reason != VexloNotRefused, c.result == 0) << c.name << ": " << e.message;
        EXPECT_EQ(e.message.empty(), e.reason == VexloNotRefused) << c.name;
    }
}

// Random data made of the bytes that decide refusals, at lengths around
// the text limits, for every kind of code: VexloExplainRefusal finds a
// reason exactly when VexloEncode refuses, and VexloEncodeItem encodes what
// VexloEncode (or VexloEncodeCompact) does or refuses it in
// VexloExplainRefusal's words.
TEST(EncodeItem, AgreesWithVexloEncodeAndVexloExplainRefusal) {
    std::mt19937 random(20261222);
    const std::string pieces[] = {"0",    "1",        "A",     "a",     "(",    ")",         "\x01",
                                  "\x80", "\xc3\xa9", "~d000", "~d200", "~d04", "~d195~d169"};
    const size_t lengths[] = {0, 1, 2, 5, 17, 2040, 2046, 2047, 4094, 4095, 4096, 8191, 8192};
    const int16_t symbologies[] = {-1, 0, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108};
    for (int round = 0; round < 1500; ++round) {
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
        const bool latin1 = random() % 2, compact = random() % 2;
        const std::string name = "symbology " + std::to_string(symbology) + ", tilde " +
                                 std::to_string(tilde) + ", compact " + std::to_string(compact) +
                                 ", length " + std::to_string(data.size());
        const Encoded encoded = Encode(symbology, data, tilde);
        const Explained e =
            Explain(symbology, data, tilde, latin1 && !tilde ? VexloNameLatin1 : VexloNameUtf8);
        EXPECT_EQ(e.reason != VexloNotRefused, encoded.result == 0) << name << ": " << e.message;

        const Item item = EncodeItem(symbology, data,
                                     (tilde ? VexloTildeEscapes : 0) | (latin1 ? VexloBytesAsLatin1 : 0) |
                                         (compact ? VexloCompactSymbol : 0));
        const Encoded expected = compact ? Encode(symbology, data, tilde, true) : encoded;
        if (symbology < 100 || symbology > 107) {
            EXPECT_EQ(item.result, VexloRefusedUnknownSymbology) << name;
        } else if (data.empty() && !tilde) {
            EXPECT_EQ(item.result, VexloRefusedEmptyData) << name;
        } else {
            // The shortest symbol may fit where VexloEncode's does not.
            if (!compact || (item.result == VexloNotRefused) == (e.reason == VexloNotRefused)) {
                EXPECT_EQ(item.result, e.reason) << name;
                EXPECT_EQ(item.refusal.message, e.message) << name;
            }
            EXPECT_EQ(item.result == VexloNotRefused, expected.result == 1)
                << name << ": " << item.refusal.message;
            EXPECT_EQ(item.fontText, expected.fontText) << name;
            EXPECT_EQ(item.humanReadable, expected.humanReadable) << name;
        }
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
