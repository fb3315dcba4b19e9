#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Check.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

namespace vexlo::internal::gs1check {
namespace {

std::string Report(const std::vector<Problem>& problems) {
    std::string report;
    for (const Problem& p : problems)
        report += std::to_string(p.position) + '\t' + p.ai + '\t' + (p.error ? "error" : "warning") + '\t' +
                  p.message + '\t' + std::string(p.kind) + '\n';
    return report;
}

int32_t CheckAndReport(int16_t symbology, const char* data, int16_t tildeOption, char* report,
                       uint32_t reportSize, uint32_t* reportNeeded) {
    const std::vector<Problem> problems = CheckGs1(symbology, data, tildeOption == 1);
    const std::string text = Report(problems);
    // Data beyond the checked length gives one short line, so this fits.
    const auto needed = static_cast<uint32_t>(text.size() + 1);
    if (report != nullptr && needed <= reportSize) std::memcpy(report, text.c_str(), needed);
    if (reportNeeded != nullptr) *reportNeeded = needed;
    return static_cast<int32_t>(problems.size());
}

}  // namespace
}  // namespace vexlo::internal::gs1check

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloCheckGs1(int16_t symbology, const char* data,
                                                            int16_t tildeOption, char* report,
                                                            uint32_t reportSize, uint32_t* reportNeeded) {
    const bool identifier = symbology == VexloGtin || symbology == VexloSscc;
    if (data == nullptr || ((symbology < Gs1128 || symbology > Sscc18) && !identifier)) return -1;
    try {
        return vexlo::internal::gs1check::CheckAndReport(symbology, data, tildeOption, report, reportSize,
                                                         reportNeeded);
    } catch (const std::bad_alloc&) {
        return -2;
    }
}
