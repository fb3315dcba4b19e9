// The symbologies every host takes, from tables/symbologies.tsv.
#pragma once

#include <cstdint>

namespace vexlo::internal {

struct SymbologyRow {
    int32_t code;
    const char* name;    // the vexlo tool's
    const char* header;  // the public header's
    bool gs1;
};

inline constexpr SymbologyRow SymbologyTable[] = {
#include "generated/Symbologies.inc"
};

// The row of `code`; null for a code that names no symbology.
const SymbologyRow* SymbologyOfCode(int32_t code);

// The row that `name` names: the tool's or the header's name in any case,
// or the digits of a code; null for none.
const SymbologyRow* SymbologyOfName(const char* name);

}  // namespace vexlo::internal
