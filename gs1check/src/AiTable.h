// The GS1 Application Identifiers, their components and pairings, and the
// ISO country and currency codes, as generated from the GS1 Barcode Syntax
// Dictionary and Debian's iso-codes at build time.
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

// The entry of the AI `digits`, or null.
const AiEntry* FindAi(std::string_view digits);

// Fixed total length of the AI's value, or -1 when it can vary.
int32_t FixedValueLength(const AiEntry& entry);
// Longest value the AI takes.
int32_t MaxValueLength(const AiEntry& entry);

// Three-digit ISO 3166-1 country code, two-letter ISO 3166-1 code, and
// three-digit ISO 4217 currency code.
bool IsCountryNumericCode(const char* digits);
bool IsCountryAlpha2Code(const char* letters);
bool IsCurrencyNumericCode(const char* digits);

}  // namespace vexlo::internal::gs1check
