// vexlo --check and --strict: the GS1 check of VexloSymbolTools, one problem a
// line as a label clerk reads it.
#pragma once

#include <cstdint>
#include <string>

namespace vexlo::tool {

// Whether the GS1 check applies to the symbology (gs1, gs1-bracketed,
// gtin14, sscc18).
bool IsGs1Symbology(int16_t symbology);

struct CheckOutcome {
    std::string lines;  // one problem a line, each begun with `context`
    int problems = 0;
    int errors = 0;
};

// Checks `data` as VexloEncode(symbology, data, tildeOption) would encode it.
// Lines read "position 18, (01): error: the check digit is 3, ...".
CheckOutcome CheckGs1Data(int16_t symbology, int16_t tildeOption, const std::string& data,
                          const std::string& context);

}  // namespace vexlo::tool
