#include "Symbologies.h"

#include <cstring>
#include <new>
#include <string>

#include "Refusal.h"
#include "VexloSymbolTools.h"

namespace vexlo::internal {
namespace {

// ASCII case folding: the names are ASCII, and the user's locale must not
// change which names match.
bool SameIgnoringCase(const char* a, const char* b) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (; *a != '\0' && lower(*a) == lower(*b); ++a, ++b) {
    }
    return *a == '\0' && *b == '\0';
}

}  // namespace

const SymbologyRow* SymbologyOfCode(int32_t code) {
    for (const SymbologyRow& row : SymbologyTable)
        if (row.code == code) return &row;
    return nullptr;
}

const SymbologyRow* SymbologyOfName(const char* name) {
    for (const SymbologyRow& row : SymbologyTable)
        if (SameIgnoringCase(name, row.name) || SameIgnoringCase(name, row.header) ||
            std::to_string(row.code) == name)
            return &row;
    return nullptr;
}

}  // namespace vexlo::internal

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloSymbologyCode(const char* name, char* message,
                                                                 uint32_t messageSize) {
    using namespace vexlo::internal;
    if (name == nullptr) name = "";
    try {
        const SymbologyRow* row = SymbologyOfName(name);
        const std::string text = row == nullptr ? UnknownSymbologyMessage(name) : std::string();
        if (message != nullptr && text.size() < messageSize)
            std::memcpy(message, text.c_str(), text.size() + 1);
        return row == nullptr ? -1 : row->code;
    } catch (const std::bad_alloc&) {
        return -2;
    }
}
