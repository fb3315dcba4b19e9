#include "Formats.h"

#include <strings.h>

#include <cstdio>

namespace vexlo::tool {
namespace {

const struct {
    const char* name;
    Format format;
} formatNames[] = {
    {"text", Format::Text}, {"raw", Format::Raw}, {"hex", Format::Hex},
    {"tsv", Format::Tsv},   {"csv", Format::Csv},
};

// Font characters are Latin-1 bytes; office software and the font see
// 0xC0-0xCC as the characters U+00C0-U+00CC.
std::string Utf8FromLatin1(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char byte[4];
        std::snprintf(byte, sizeof byte, out.empty() ? "%02X" : " %02X", c);
        out += byte;
    }
    return out;
}

// The fields joined as a CSV record or a tab-separated line.
std::string Joined(Format format, const std::vector<std::string>& fields, char delimiter) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += format == Format::Csv ? delimiter : '\t';
        line += format == Format::Csv ? CsvField(fields[i], delimiter) : LineField(fields[i]);
    }
    return line + (format == Format::Csv ? "\r\n" : "\n");
}

// The lines as one text, one a line.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

bool FormatOfName(const char* name, Format& format) {
    for (const auto& f : formatNames) {
        if (strcasecmp(name, f.name) == 0) {
            format = f.format;
            return true;
        }
    }
    return false;
}

std::string LineField(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

std::string CsvField(const std::string& text, char delimiter) {
    if (text.find_first_of("\"\r\n") == std::string::npos && text.find(delimiter) == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string HeaderLine(Format format, const std::vector<std::string>* inputHeader, bool gs1Column,
                       char delimiter) {
    if (format != Format::Csv && (format != Format::Tsv || inputHeader == nullptr)) return "";
    std::vector<std::string> names = inputHeader != nullptr ? *inputHeader : std::vector<std::string>{"data"};
    names.insert(names.end(), {"font_text", "human_readable"});
    if (format == Format::Csv) {
        names.push_back("error");
        if (gs1Column) names.push_back("gs1_problems");
    }
    return Joined(format, names, delimiter);
}

std::string RowLine(Format format, const std::vector<std::string>& columns, const Encoded& encoded,
                    bool gs1Column, char delimiter) {
    const std::string readable = LineField(encoded.humanReadable);
    switch (format) {
        case Format::Text:
            return Utf8FromLatin1(encoded.fontText) + "\t" + readable + "\n";
        case Format::Raw:
            return encoded.fontText + "\t" + readable + "\n";
        case Format::Hex:
            return Hex(encoded.fontText) + "\t" + readable + "\n";
        case Format::Tsv:
        case Format::Csv:
            break;
    }
    std::vector<std::string> fields = columns;
    fields.insert(fields.end(), {Utf8FromLatin1(encoded.fontText), encoded.humanReadable});
    if (format == Format::Csv) {
        fields.push_back(encoded.reason);
        if (gs1Column) fields.push_back(Lines(encoded.problems));
    }
    return Joined(format, fields, delimiter);
}

}  // namespace vexlo::tool
