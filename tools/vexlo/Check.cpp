#include "Check.h"

#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

namespace vexlo::tool {
bool IsGs1Symbology(int16_t symbology) { return symbology >= Gs1128 && symbology <= Sscc18; }

CheckOutcome CheckGs1Data(int16_t symbology, int16_t tildeOption, const std::string& data,
                          const std::string& context) {
    CheckOutcome outcome;
    // The library takes zero-terminated data, so a zero byte is told here.
    const size_t zero = data.find('\0');
    if (zero != std::string::npos) {
        outcome.lines = context + "position " + std::to_string(zero + 1) +
                        ": error: a zero byte in the data (write it as ~d000 with --tilde)\n";
        outcome.problems = outcome.errors = 1;
        return outcome;
    }
    uint32_t needed = 0;
    VexloCheckGs1(symbology, data.c_str(), tildeOption, nullptr, 0, &needed);
    std::string report(needed, '\0');
    outcome.problems = VexloCheckGs1(symbology, data.c_str(), tildeOption, report.data(), needed, &needed);
    if (outcome.problems < 0) {
        outcome.lines = context + "position 1: error: the GS1 check could not run (out of memory)\n";
        outcome.problems = outcome.errors = 1;
        return outcome;
    }
    report.resize(needed - 1);
    // "18\t01\terror\tthe check digit ..." -> "position 18, (01): error: the check digit ..."
    for (size_t begin = 0; begin < report.size();) {
        const size_t end = report.find('\n', begin);
        const size_t aiAt = report.find('\t', begin) + 1;
        const size_t severityAt = report.find('\t', aiAt) + 1;
        const size_t messageAt = report.find('\t', severityAt) + 1;
        const std::string ai = report.substr(aiAt, severityAt - 1 - aiAt);
        const std::string severity = report.substr(severityAt, messageAt - 1 - severityAt);
        outcome.lines += context + "position " + report.substr(begin, aiAt - 1 - begin) +
                         (ai.empty() ? "" : ", (" + ai + ")") + ": " + severity + ": " +
                         report.substr(messageAt, end - messageAt) + "\n";
        if (severity == "error") ++outcome.errors;
        begin = end + 1;
    }
    return outcome;
}

}  // namespace vexlo::tool
