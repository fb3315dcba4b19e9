// Drives VexloCheckGs1 with fuzzer-chosen symbology, tilde option, report
// size and data, and checks the rules of every call: the report is written
// exactly when it fits, never beyond its size, and reads as one well-formed
// line per problem, in the order of their positions inside the data.
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 3) return 0;
    const auto symbology = static_cast<int16_t>(104 + input[0] % 4);
    const int16_t tildeOption = input[1] & 1;
    const std::string data(reinterpret_cast<const char*>(input + 3), size - 3);  // up to its first zero byte

    uint32_t needed = 0;
    const int32_t problems = VexloCheckGs1(symbology, data.c_str(), tildeOption, nullptr, 0, &needed);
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
    if (reportSize < needed) return 0;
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
    return 0;
}
