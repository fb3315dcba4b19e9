// Drives VexloCheckGs1 and VexloCheckGs1Data with fuzzer-chosen symbology,
// flags, report size, struct size and data, and checks the rules of every
// call: the report is written exactly when it fits, never beyond its size,
// and reads as one well-formed line per problem, in the order of their
// positions inside the data; the list of problems is the report's, with
// either naming of bytes 128-255, each problem well formed, its line the
// tool's, and a caller's struct written only as far as its size says.
//
// Input: symbology (from 0xF4 on, one of 100-111), flags (bit 0 the tilde
// option, bit 1 VexloBytesAsLatin1, bit 2 a flag no release has, bits 3-5
// the struct size), the report size, then the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "VexloSymbolTools.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// POSITION <TAB> AI <TAB> error|warning <TAB> MESSAGE <TAB> KIND, for data of
// `length` bytes; returns the position.
long RequireWellFormed(const std::string& line, size_t length) {
    size_t fieldAt[5] = {0};
    for (int i = 1; i < 5; ++i) {
        const size_t tab = line.find('\t', fieldAt[i - 1]);
        Require(tab != std::string::npos);
        fieldAt[i] = tab + 1;
    }
    const auto field = [&](int i) {
        const size_t end = i == 4 ? line.size() : fieldAt[i + 1] - 1;
        return line.substr(fieldAt[i], end - fieldAt[i]);
    };
    const long position = std::strtol(line.c_str(), nullptr, 10);
    Require(position >= 1 && static_cast<size_t>(position) <= length + 1);
    const std::string ai = field(1);
    Require(ai.size() <= 4 && ai.find_first_not_of("0123456789") == std::string::npos);
    const std::string severity = field(2);
    Require(severity == "error" || severity == "warning");
    Require(!field(3).empty());
    const std::string kind = field(4);
    Require(!kind.empty() &&
            kind.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos);
    return position;
}

bool IsText(const char* text) {
    for (; *text != '\0'; ++text)
        if (*text < 0x20 || *text > 0x7E) return false;
    return true;
}

// The sizes a caller's VexloGs1Problem may have: each release's, field by field.
constexpr size_t StructSizes[] = {sizeof(VexloGs1Problem),
                                  offsetof(VexloGs1Problem, severity),
                                  offsetof(VexloGs1Problem, position),
                                  offsetof(VexloGs1Problem, length),
                                  offsetof(VexloGs1Problem, ai),
                                  offsetof(VexloGs1Problem, message),
                                  offsetof(VexloGs1Problem, line),
                                  sizeof(VexloGs1Problem) - 1};

// The list's problems, each well formed; as report lines where `report` is
// not null, which they must then be.
void RequireList(int32_t symbology, const std::string& data, int32_t flags, size_t structSize,
                 const std::string* report) {
    VexloGs1Problems* list = nullptr;
    const int32_t count = VexloCheckGs1Data(symbology, data.c_str(), flags, &list);
    const bool checkable =
        (symbology >= 104 && symbology <= 107) || symbology == VexloGtin || symbology == VexloSscc;
    if ((flags & ~15) != 0 || !checkable) {
        Require(count == -1 && list == nullptr);
        return;
    }
    Require(count >= 0 && VexloGs1ProblemCount(list) == count);
    const size_t length = std::strlen(data.c_str());
    std::string lines;
    int32_t previous = 0;
    for (int32_t i = 0; i < count; ++i) {
        VexloGs1Problem problem;
        std::memset(&problem, 0, sizeof problem);
        problem.structSize = sizeof problem;
        Require(VexloGetGs1Problem(list, i, &problem) == 0);
        Require(problem.severity == VexloGs1Error || problem.severity == VexloGs1Warning);
        Require(problem.position >= 1 && static_cast<size_t>(problem.position) <= length + 1);
        Require(problem.position >= previous && problem.length >= 1);
        previous = problem.position;
        const std::string ai = problem.ai, kind = problem.kind, message = problem.message;
        Require(ai.size() <= 4 && ai.find_first_not_of("0123456789") == std::string::npos);
        Require(!kind.empty() &&
                kind.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos);
        Require(!message.empty() && IsText(problem.message));
        const std::string severity = problem.severity == VexloGs1Error ? "error" : "warning";
        Require(problem.line == "position " + std::to_string(problem.position) +
                                    (ai.empty() ? "" : ", (" + ai + ")") + ": " + severity + ": " + message +
                                    " [" + kind + "]");
        lines += std::to_string(problem.position) + '\t' + ai + '\t' + severity + '\t' + message + '\t' +
                 kind + '\n';

        // An earlier, smaller struct: only the fields it has, each whole.
        std::vector<unsigned char> smaller(sizeof(VexloGs1Problem), 0xA5);
        VexloGs1Problem* old = reinterpret_cast<VexloGs1Problem*>(smaller.data());
        std::memcpy(smaller.data(), &structSize, sizeof(uint32_t));
        Require(VexloGetGs1Problem(list, i, old) == 0);
        const size_t kept = structSize < sizeof(uint32_t) ? sizeof(uint32_t) : structSize;
        size_t written = sizeof(uint32_t);
        for (const size_t end :
             {offsetof(VexloGs1Problem, position), offsetof(VexloGs1Problem, length),
              offsetof(VexloGs1Problem, ai), offsetof(VexloGs1Problem, kind),
              offsetof(VexloGs1Problem, message), offsetof(VexloGs1Problem, line), sizeof(VexloGs1Problem)})
            if (end <= kept) written = end;
        Require(std::memcmp(smaller.data() + sizeof(uint32_t),
                            reinterpret_cast<const unsigned char*>(&problem) + sizeof(uint32_t),
                            written - sizeof(uint32_t)) == 0);
        for (size_t b = written; b < smaller.size(); ++b) Require(smaller[b] == 0xA5);
    }
    VexloGs1Problem beyond;
    beyond.structSize = sizeof beyond;
    Require(VexloGetGs1Problem(list, count, &beyond) == -1);
    VexloFreeGs1Problems(list);
    if (report != nullptr) Require(lines == *report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 3) return 0;
    const auto symbology = static_cast<int16_t>(input[0] >= 0xF4 ? 100 + input[0] % 12 : 104 + input[0] % 4);
    const int16_t tildeOption = input[1] & 1;
    const int32_t flags = (tildeOption == 1 ? VexloTildeEscapes : 0) |
                          ((input[1] & 2) != 0 ? VexloBytesAsLatin1 : 0) | ((input[1] & 4) != 0 ? 16 : 0);
    const size_t structSize = StructSizes[(input[1] >> 3) % std::size(StructSizes)];
    const std::string data(reinterpret_cast<const char*>(input + 3), size - 3);  // up to its first zero byte

    uint32_t needed = 0;
    const int32_t problems = VexloCheckGs1(symbology, data.c_str(), tildeOption, nullptr, 0, &needed);
    if (symbology < 104 || symbology > 107) {
        Require(problems == -1);
        RequireList(symbology, data, flags, structSize, nullptr);
        return 0;
    }
    Require(problems >= 0 && needed >= 1);

    // A report size around the one needed: written whole, or not at all.
    constexpr char Sentinel = '\xA5';
    const uint32_t reportSize = needed - 1 + input[2] % 3;
    std::vector<char> report(reportSize + 16, Sentinel);
    uint32_t told = 0;
    Require(VexloCheckGs1(symbology, data.c_str(), tildeOption, report.data(), reportSize, &told) ==
            problems);
    Require(told == needed);
    const char* const end = report.data() + (reportSize >= needed ? needed : 0);
    for (const char* c = end; c != report.data() + report.size(); ++c) Require(*c == Sentinel);
    if (reportSize < needed) {
        RequireList(symbology, data, flags, structSize, nullptr);
        return 0;
    }
    Require(report[needed - 1] == '\0' && std::strlen(report.data()) == needed - 1);

    const std::string text(report.data(), needed - 1);
    int32_t lines = 0;
    long previous = 0;
    for (size_t begin = 0; begin < text.size(); ++lines) {
        const size_t newline = text.find('\n', begin);
        Require(newline != std::string::npos);
        const long position =
            RequireWellFormed(text.substr(begin, newline - begin), std::strlen(data.c_str()));
        Require(position >= previous);
        previous = position;
        begin = newline + 1;
    }
    Require(lines == problems);
    // The list is the report, named as the report names the data's bytes.
    RequireList(symbology, data, flags, structSize, (flags & ~VexloTildeEscapes) == 0 ? &text : nullptr);
    return 0;
}
