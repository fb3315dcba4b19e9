// The GS1 Application Identifiers, their components and pairings, and the
// code lists of their content rules, as generated at build time from the GS1
// Barcode Syntax Dictionary and the lists in symboltools/gs1/data.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexlo::internal::gs1check {

constexpr int MaxLinters = 3;
constexpr int MaxComponents = 5;

struct Component {
    char characterSet;  // 'N' digits, 'X' GS1 set 82, 'Y' GS1 set 39, 'Z' base64url
    uint8_t minLength;  // equal to maxLength for a fixed length
    uint8_t maxLength;
    bool optional;
    const char* linters[MaxLinters];  // names of content checks, unused ones null
};

struct AiEntry {
    const char* ai;
    bool predefinedLength;  // needs no FNC1 separator after it
    uint8_t componentCount;
    Component components[MaxComponents];
    // "req=" and "ex=" lists: groups separated by ' ', alternatives by ',',
    // AIs of an alternative by '+'; 'n' in a pattern stands for any digit.
    const char* required;
    const char* excluded;
};

// An AI of predefined length (flagged '*' in the dictionary): a reader knows
// where its element string ends, so no FNC1 needs to follow it.
struct PredefinedLengthAi {
    uint32_t key;  // the number of the AI's digits times 10000, plus its number
    int32_t valueLength;
};

// The AIs of predefined length that begin with two digits: how many digits
// they have (0 for none), and the length of the value of the two-digit one.
struct PredefinedLengthPrefix {
    uint8_t aiDigits;
    uint8_t twoDigitValueLength;
};

// The length of the value of the AI `digits` when it is of predefined
// length, otherwise (for any other text too) -1.
int32_t PredefinedValueLength(const char* digits, int32_t count);

// The entry of the AI `digits`, or null.
const AiEntry* FindAi(std::string_view digits);

// The whole table, sorted by AI.
const AiEntry* AiTableBegin();
const AiEntry* AiTableEnd();

// Fixed total length of the AI's value, or -1 when it can vary.
int32_t FixedValueLength(const AiEntry& entry);
// Longest value the AI takes.
int32_t MaxValueLength(const AiEntry& entry);

// Three-digit ISO 3166-1 country code, two-letter ISO 3166-1 code,
// three-digit ISO 4217 currency code, package type code (UN/ECE
// Recommendation 21 and GS1's own), AIDC media type code.
bool IsCountryNumericCode(std::string_view code);
bool IsCountryAlpha2Code(std::string_view code);
bool IsCurrencyNumericCode(std::string_view code);
bool IsPackageTypeCode(std::string_view code);
bool IsMediaTypeCode(std::string_view code);

}  // namespace vexlo::internal::gs1check
