#include "AiTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace vexlo::internal::gs1check {
namespace {

#include "Gs1Tables.inc"

template <size_t Width, size_t Count>
bool InCodeList(const char (&codes)[Count][Width], const char* code) {
    return std::binary_search(std::begin(codes), std::end(codes), code,
                              [](const char* a, const char* b) { return std::strncmp(a, b, Width - 1) < 0; });
}

}  // namespace

const AiEntry* FindAi(std::string_view digits) {
    const auto* end = std::end(AiTable);
    const auto* found =
        std::lower_bound(std::begin(AiTable), end, digits,
                         [](const AiEntry& entry, std::string_view key) { return entry.ai < key; });
    return found != end && found->ai == digits ? found : nullptr;
}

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

bool IsCountryNumericCode(const char* digits) { return InCodeList(CountryNumericCodes, digits); }
bool IsCountryAlpha2Code(const char* letters) { return InCodeList(CountryAlpha2Codes, letters); }
bool IsCurrencyNumericCode(const char* digits) { return InCodeList(CurrencyNumericCodes, digits); }

}  // namespace vexlo::internal::gs1check
