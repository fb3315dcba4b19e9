// The GS1 check's C interface: the problems as data behind a handle, and
// the text report made from the same list.
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Check.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

struct VexloGs1Problems {
    // Tells a list from other memory passed for one; cleared when freed.
    static constexpr uint32_t Mark = 0x56475031;  // "VGP1"
    struct Entry {
        int32_t severity, position, length;
        std::string ai, kind, message, line;
    };
    uint32_t mark = Mark;
    std::vector<Entry> entries;
};

namespace vexlo::internal::gs1check {
namespace {

constexpr int32_t KnownFlags = VexloTildeEscapes | VexloCompactSymbol | VexloBytesAsLatin1 | VexloStrictGs1;

bool IsEncoderCode(int32_t symbology) { return symbology >= Gs1128 && symbology <= Sscc18; }

bool IsChecked(int32_t symbology) {
    return IsEncoderCode(symbology) || symbology == VexloGtin || symbology == VexloSscc;
}

// The problem as the vexlo tool prints it, and as every host shows it.
std::string Line(const Problem& problem) {
    return "position " + std::to_string(problem.position) +
           (problem.ai.empty() ? "" : ", (" + problem.ai + ")") + ": " +
           (problem.error ? "error" : "warning") + ": " + problem.message + " [" + std::string(problem.kind) +
           "]";
}

VexloGs1Problems* ListOf(const std::vector<Problem>& problems) {
    auto list = std::make_unique<VexloGs1Problems>();
    for (const Problem& p : problems)
        list->entries.push_back({p.error ? VexloGs1Error : VexloGs1Warning, p.position, p.length, p.ai,
                                 std::string(p.kind), p.message, Line(p)});
    return list.release();
}

// POSITION <TAB> AI <TAB> SEVERITY <TAB> MESSAGE <TAB> KIND <LF>, a line a problem.
std::string Report(const VexloGs1Problems& list) {
    std::string report;
    for (const VexloGs1Problems::Entry& e : list.entries)
        report += std::to_string(e.position) + '\t' + e.ai + '\t' +
                  (e.severity == VexloGs1Error ? "error" : "warning") + '\t' + e.message + '\t' + e.kind +
                  '\n';
    return report;
}

bool IsList(const VexloGs1Problems* problems) {
    return problems != nullptr && problems->mark == VexloGs1Problems::Mark;
}

}  // namespace
}  // namespace vexlo::internal::gs1check

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloCheckGs1Data(int32_t symbology, const char* data,
                                                                int32_t flags, VexloGs1Problems** problems) {
    using namespace vexlo::internal::gs1check;
    if (problems == nullptr) return -1;
    *problems = nullptr;
    if (data == nullptr || !IsChecked(symbology) || (flags & ~KnownFlags) != 0) return -1;
    try {
        CheckSettings settings;
        settings.tildeEscapes = (flags & VexloTildeEscapes) != 0;
        settings.naming = (flags & VexloBytesAsLatin1) != 0 ? vexlo::internal::ByteNaming::Latin1
                                                            : vexlo::internal::ByteNaming::Utf8;
        settings.compact = (flags & VexloCompactSymbol) != 0;
        *problems = ListOf(CheckGs1(static_cast<int16_t>(symbology), data, settings));
        return static_cast<int32_t>((*problems)->entries.size());
    } catch (const std::bad_alloc&) {
        return -2;
    }
}

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloGs1ProblemCount(const VexloGs1Problems* problems) {
    return vexlo::internal::gs1check::IsList(problems) ? static_cast<int32_t>(problems->entries.size()) : 0;
}

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloGetGs1Problem(const VexloGs1Problems* problems,
                                                                 int32_t index, VexloGs1Problem* problem) {
    if (!vexlo::internal::gs1check::IsList(problems) || problem == nullptr || index < 0 ||
        static_cast<size_t>(index) >= problems->entries.size())
        return -1;
    const VexloGs1Problems::Entry& e = problems->entries[static_cast<size_t>(index)];
    const VexloGs1Problem full{
        sizeof(VexloGs1Problem), e.severity,        e.position,    e.length, e.ai.c_str(),
        e.kind.c_str(),          e.message.c_str(), e.line.c_str()};
    // Only the fields that the caller's struct has, each whole.
    const auto copy = [&](auto VexloGs1Problem::*field) {
        const auto end =
            reinterpret_cast<const char*>(&(full.*field) + 1) - reinterpret_cast<const char*>(&full);
        if (static_cast<size_t>(end) <= problem->structSize) problem->*field = full.*field;
    };
    copy(&VexloGs1Problem::severity);
    copy(&VexloGs1Problem::position);
    copy(&VexloGs1Problem::length);
    copy(&VexloGs1Problem::ai);
    copy(&VexloGs1Problem::kind);
    copy(&VexloGs1Problem::message);
    copy(&VexloGs1Problem::line);
    return 0;
}

extern "C" VEXLO_TOOLS_API void VEXLO_CALL VexloFreeGs1Problems(VexloGs1Problems* problems) {
    if (!vexlo::internal::gs1check::IsList(problems)) return;
    problems->mark = 0;
    delete problems;
}

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloCheckGs1(int16_t symbology, const char* data,
                                                            int16_t tildeOption, char* report,
                                                            uint32_t reportSize, uint32_t* reportNeeded) {
    if (!vexlo::internal::gs1check::IsEncoderCode(symbology)) return -1;
    VexloGs1Problems* checked = nullptr;
    const int32_t count =
        VexloCheckGs1Data(symbology, data, tildeOption == 1 ? VexloTildeEscapes : 0, &checked);
    if (count < 0) return count;
    const std::unique_ptr<VexloGs1Problems, void(VEXLO_CALL*)(VexloGs1Problems*)> problems(
        checked, VexloFreeGs1Problems);
    try {
        const std::string text = vexlo::internal::gs1check::Report(*problems);
        // Data beyond the checked length gives one short line, so this fits.
        const auto needed = static_cast<uint32_t>(text.size() + 1);
        if (report != nullptr && needed <= reportSize) std::memcpy(report, text.c_str(), needed);
        if (reportNeeded != nullptr) *reportNeeded = needed;
        return count;
    } catch (const std::bad_alloc&) {
        return -2;
    }
}
