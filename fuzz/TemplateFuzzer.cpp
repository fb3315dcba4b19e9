// The tool's picture-name templates on any template, header and row: a name
// that Expand gives never leads out of the folder the template names, and
// NormalPath gives the same form again.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Templates.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t end; (end = text.find(separator, begin)) != std::string::npos; begin = end + 1)
        parts.push_back(text.substr(begin, end - begin));
    parts.push_back(text.substr(begin));
    return parts;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

// The input: the template, a zero byte, the header's fields and a zero
// byte, then the row's fields, each separated by a line feed. The first
// byte gives the item's number, the data column, and whether there is a
// header at all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char*>(input + 1), size - 1);
    const std::vector<std::string> parts = Split(rest, '\0');
    const std::string text = parts[0];
    const bool csv = input[0] & 1;
    const std::vector<std::string> header = Split(parts.size() > 1 ? parts[1] : "", '\n');
    const std::vector<std::string> row = Split(parts.size() > 2 ? parts[2] : "", '\n');
    const size_t dataColumn = (input[0] >> 1) % 4;
    const long number = static_cast<long>(input[0]) * 1000003L;

    vexlo::tool::NameTemplate name;
    std::string error;
    if (!name.Parse(text, csv ? &header : nullptr, dataColumn, error)) {
        if (error.empty()) Fail("a template refused without a reason");
        return 0;
    }
    std::string expanded, reason;
    if (!name.Expand(number, row, expanded, reason)) {
        if (reason.empty()) Fail("a name refused without a reason");
        return 0;
    }
    // The folder is the template's text up to the last '/' before its first field.
    const std::string literal = text.substr(0, text.find('{'));
    const std::string folder = literal.substr(0, literal.rfind('/') + 1);
    if (expanded.compare(0, folder.size(), folder) != 0)
        Fail("'" + expanded + "' is not in '" + folder + "'");
    if (folder.empty() && expanded.compare(0, 1, "/") == 0) Fail("'" + expanded + "' begins at the root");
    for (const std::string& component : Split(expanded.substr(folder.size()), '/'))
        if (component == "..") Fail("'" + expanded + "' leads out of '" + folder + "'");
    const std::string normal = vexlo::tool::NormalPath(expanded);
    if (vexlo::tool::NormalPath(normal) != normal) Fail("NormalPath of '" + expanded + "' changes again");
    return 0;
}
