#include "Check.h"

#include <algorithm>

#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

namespace vexlo::tool {
namespace {

struct SymbologyRow {
    int32_t code;
    const char* name;
    const char* header;
    bool gs1;
};

constexpr SymbologyRow symbologies[] = {
#include "Symbologies.inc"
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

CheckOutcome CheckGs1Data(int16_t symbology, int16_t tildeOption, const std::string& data) {
    CheckOutcome outcome;
    // The library takes zero-terminated data, so a zero byte is told here.
    const size_t zero = data.find('\0');
    if (zero != std::string::npos) {
        outcome.problems = {"position " + std::to_string(zero + 1) +
                            ": error: a zero byte in the data (write it as ~d000 with --tilde) [zerobyte]"};
        outcome.errors = 1;
        return outcome;
    }
    uint32_t needed = 0;
    VexloCheckGs1(symbology, data.c_str(), tildeOption, nullptr, 0, &needed);
    std::string report(needed, '\0');
    if (VexloCheckGs1(symbology, data.c_str(), tildeOption, report.data(), needed, &needed) < 0) {
        outcome.problems = {"position 1: error: the GS1 check could not run (out of memory) [memory]"};
        outcome.errors = 1;
        return outcome;
    }
    report.resize(needed - 1);
    // "18\t01\terror\tthe check digit ...\tcsum" -> "position 18, (01): error: the check digit ... [csum]"
    for (size_t begin = 0; begin < report.size();) {
        const size_t end = report.find('\n', begin);
        size_t fieldEnd[5];
        for (size_t i = 0, at = begin; i < 5; at = fieldEnd[i++] + 1)
            fieldEnd[i] = std::min(report.find_first_of("\t\n", at), end);
        const auto field = [&](int i) {
            const size_t from = i == 0 ? begin : fieldEnd[i - 1] + 1;
            return report.substr(from, fieldEnd[i] - from);
        };
        const std::string ai = field(1), severity = field(2);
        outcome.problems.push_back("position " + field(0) + (ai.empty() ? "" : ", (" + ai + ")") + ": " +
                                   severity + ": " + field(3) + " [" + field(4) + "]");
        if (severity == "error") ++outcome.errors;
        begin = end + 1;
    }
    return outcome;
}

}  // namespace vexlo::tool
