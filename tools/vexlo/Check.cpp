#include "Check.h"

#include <algorithm>
#include <iterator>

#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"
#include "generated/ToolMessages.inc"

namespace vexlo::tool {
namespace {

struct SymbologyRow {
    int32_t code;
    const char* name;
    const char* header;
    bool gs1;
};

constexpr SymbologyRow symbologies[] = {
#include "generated/Symbologies.inc"
};

}  // namespace

std::string Gs1SymbologyNames(const char* lastJoint) {
    std::vector<std::string> names;
    for (const SymbologyRow& row : symbologies)
        if (row.gs1) names.emplace_back(row.name);
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? lastJoint : ", ") + names[i];
    return text;
}

bool IsGs1Symbology(int16_t symbology) {
    return std::any_of(std::begin(symbologies), std::end(symbologies),
                       [symbology](const SymbologyRow& row) { return row.code == symbology && row.gs1; });
}

CheckOutcome CheckGs1Data(int16_t symbology, int32_t flags, const std::string& data) {
    CheckOutcome outcome;
    VexloGs1Problems* problems = nullptr;
    const int32_t count = VexloCheckGs1Data(symbology, data.c_str(), flags, &problems);
    if (count < 0) {
        outcome.refusal = messages::OutOfMemory();
        return outcome;
    }
    for (int32_t i = 0; i < count; ++i) {
        VexloGs1Problem problem{};
        problem.structSize = sizeof problem;
        VexloGetGs1Problem(problems, i, &problem);
        outcome.problems.emplace_back(problem.line);
        if (problem.severity == VexloGs1Error) ++outcome.errors;
    }
    VexloFreeGs1Problems(problems);
    return outcome;
}

}  // namespace vexlo::tool
