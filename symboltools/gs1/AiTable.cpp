#include "AiTable.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vexlo::internal::gs1check {
namespace {

#include "generated/Gs1Tables.inc"

template <size_t Count>
bool InCodeList(const std::string_view (&codes)[Count], std::string_view code) {
    return std::binary_search(std::begin(codes), std::end(codes), code);
}

}  // namespace

const AiEntry* FindAi(std::string_view digits) {
    const auto* end = std::end(AiTable);
    const auto* found =
        std::lower_bound(std::begin(AiTable), end, digits,
                         [](const AiEntry& entry, std::string_view key) { return entry.ai < key; });
    return found != end && found->ai == digits ? found : nullptr;
}

int32_t PredefinedValueLength(const char* digits, int32_t count) {
    if (count < 2 || count > 4) return -1;
    uint32_t number = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return -1;
        number = 10 * number + static_cast<uint32_t>(digits[i] - '0');
    }
    // Most AIs are of variable length, and most of the others have two
    // digits: both told by the first two digits.
    const PredefinedLengthPrefix& prefix = PredefinedLengthPrefixes[count == 2   ? number
                                                                    : count == 3 ? number / 10
                                                                                 : number / 100];
    if (prefix.aiDigits != count) return -1;
    if (count == 2) return prefix.twoDigitValueLength;
    const uint32_t key = static_cast<uint32_t>(count) * 10000 + number;
    const auto* end = std::end(PredefinedLengthAis);
    const auto* found = std::lower_bound(std::begin(PredefinedLengthAis), end, key,
                                         [](const PredefinedLengthAi& ai, uint32_t k) { return ai.key < k; });
    return found != end && found->key == key ? found->valueLength : -1;
}

const AiEntry* AiTableBegin() { return std::begin(AiTable); }
const AiEntry* AiTableEnd() { return std::end(AiTable); }

int32_t FixedValueLength(const AiEntry& entry) {
    int32_t total = 0;
    for (int i = 0; i < entry.componentCount; ++i) {
        const Component& c = entry.components[i];
        if (c.optional || c.minLength != c.maxLength) return -1;
        total += c.maxLength;
    }
    return total;
}

int32_t MaxValueLength(const AiEntry& entry) {
    int32_t total = 0;
    for (int i = 0; i < entry.componentCount; ++i) total += entry.components[i].maxLength;
    return total;
}

bool IsCountryNumericCode(std::string_view code) { return InCodeList(CountryNumericCodes, code); }
bool IsCountryAlpha2Code(std::string_view code) { return InCodeList(CountryAlpha2Codes, code); }
bool IsCurrencyNumericCode(std::string_view code) { return InCodeList(CurrencyNumericCodes, code); }
bool IsPackageTypeCode(std::string_view code) { return InCodeList(PackageTypeCodes, code); }
bool IsMediaTypeCode(std::string_view code) { return InCodeList(MediaTypeCodes, code); }

}  // namespace vexlo::internal::gs1check
