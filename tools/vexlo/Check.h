// vexlo --check and --strict: the GS1 check of VexloSymbolTools, one problem a
// line as a label clerk reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexlo::tool {

// Whether the GS1 check applies to the symbology (gs1, gs1-bracketed,
// gtin14, sscc18, gtin, sscc: the GS1 symbologies of tables/symbologies.tsv).
bool IsGs1Symbology(int16_t symbology);

// Their names, as a sentence lists them: "gs1, gs1-bracketed, ... or sscc".
std::string Gs1SymbologyNames(const char* lastJoint);

struct CheckOutcome {
    // One a problem, e.g. "position 18, (01): error: the check digit is 3, ... [csum]",
    // the kind of the problem in brackets at the end.
    std::vector<std::string> problems;
    int errors = 0;
    std::string refusal;  // why the check could not run (memory ran out); empty when it ran
};

// Checks `data`, which holds no zero byte (VexloEncodeItem refuses one), as
// VexloEncodeItem(symbology, data, flags) would encode it (VexloTildeEscapes,
// VexloCompactSymbol).
CheckOutcome CheckGs1Data(int16_t symbology, int32_t flags, const std::string& data);

}  // namespace vexlo::tool
