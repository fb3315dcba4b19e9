// The shared tables of cases (tests/refusals.tsv, symboltools/gs1/tests/cases.tsv)
// as the C++ tests read them: tab-separated fields, '#' comment lines, data
// with \xNN and \\ escapes, symbologies by the names the vexlo tool takes.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VexloFontEncoder.h"

namespace vexlo::test {

// The parts of `text` between separators; a separator at the end gives an
// empty last part.
inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

// \xNN as the byte NN, \\ as one backslash, every other byte as it is.
inline std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\x") == 0 && i + 4 <= text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (text.compare(i, 2, "\\\\") == 0) {
            out += '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The code of a symbology by the tool's name, or 0 for another name.
inline int16_t SymbologyOfName(const std::string& name) {
    static const std::pair<const char*, int16_t> names[] = {
        {"auto", Code128Auto}, {"a", Code128A},   {"b", Code128B},
        {"c", Code128C},       {"gs1", Gs1128},   {"gs1-bracketed", Gs1128Bracketed},
        {"gtin14", Gtin14},    {"sscc18", Sscc18}};
    for (const auto& [n, code] : names)
        if (name == n) return code;
    return 0;
}

struct TableRow {
    int lineNumber;
    std::vector<std::string> fields;
};

// The rows of the table at `path`, each split into its fields.
inline std::vector<TableRow> ReadTable(const char* path) {
    std::ifstream file(path);
    std::vector<TableRow> rows;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
        if (!line.empty() && line[0] != '#') rows.push_back({number, Split(line, '\t')});
    return rows;
}

}  // namespace vexlo::test
