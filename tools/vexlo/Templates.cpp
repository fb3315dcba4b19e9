#include "Templates.h"

#include <cstdio>
#include <cstring>

namespace vexlo::tool {
namespace {

constexpr int LargestWidth = 20;

// '/' and '\\' separate folders on Linux and Windows, and Windows allows
// none of the others; control bytes have no place in a name either.
std::string FileNameSafe(const std::string& value) {
    std::string out = value;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127 || std::strchr("/\\:*?\"<>|", c) != nullptr)
            c = '_';
    return out;
}

// The width of "n:0W", or 0 for "n"; -1 when `field` is neither.
int NumberWidth(const std::string& field) {
    if (field == "n") return 0;
    if (field.size() < 4 || field.compare(0, 3, "n:0") != 0) return -1;
    int width = 0;
    for (size_t i = 3; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9' || width > LargestWidth) return -1;
        width = width * 10 + (field[i] - '0');
    }
    return width >= 1 && width <= LargestWidth ? width : -1;
}

}  // namespace

bool NameTemplate::Parse(const std::string& text, const std::vector<std::string>* header, size_t dataColumn,
                         std::string& error) {
    parts_.clear();
    folder_.clear();
    bool fieldSeen = false;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('{', at);
        if (open != at) {
            const std::string literal = text.substr(at, open - at);
            parts_.push_back({Part::Literal, literal, 0, 0});
            if (!fieldSeen && literal.rfind('/') != std::string::npos)
                folder_ = text.substr(0, at + literal.rfind('/') + 1);
            if (open == std::string::npos) break;
        }
        const size_t close = text.find('}', open);
        if (close == std::string::npos) {
            error = "'{' without a closing '}'";
            return false;
        }
        const std::string field = text.substr(open + 1, close - open - 1);
        const int width = NumberWidth(field);
        Part part{Part::Column, "", 0, 0};
        if (width >= 0) {
            part = {Part::Number, "", width, 0};
        } else if (field == "data") {
            part.column = dataColumn;
        } else {
            size_t column = 0;
            while (header != nullptr && column < header->size() && (*header)[column] != field) ++column;
            if (header == nullptr || column == header->size()) {
                error = "unknown field {" + field + "}: use {n}, {n:04}, {data}" +
                        (header != nullptr ? " or a column of the CSV header" : " (columns need --csv)");
                return false;
            }
            part.column = column;
        }
        parts_.push_back(part);
        fieldSeen = true;
        at = close + 1;
    }
    return true;
}

bool NameTemplate::Expand(long number, const std::vector<std::string>& row, std::string& name,
                          std::string& reason) const {
    name.clear();
    for (const Part& part : parts_) {
        if (part.kind == Part::Literal) {
            name += part.text;
        } else if (part.kind == Part::Number) {
            char digits[32];
            std::snprintf(digits, sizeof digits, "%0*ld", part.width, number);
            name += digits;
        } else if (part.column < row.size()) {
            name += FileNameSafe(row[part.column]);
        }
    }
    // A field holds no '/' now, but it may make a whole component "..", or
    // an empty field may begin the name with the '/' after it.
    bool leaves = folder_.empty() && name.compare(0, 1, "/") == 0;
    for (size_t begin = folder_.size(); !leaves && begin <= name.size();) {
        size_t end = name.find('/', begin);
        if (end == std::string::npos) end = name.size();
        leaves = name.compare(begin, end - begin, "..") == 0;
        begin = end + 1;
    }
    if (!leaves) return true;
    reason = "the picture's name '" + name + "' leads out of the folder '" +
             (folder_.empty() ? "." : folder_) + "'";
    return false;
}

std::string NormalPath(const std::string& path) {
    std::string out = path.compare(0, 1, "/") == 0 ? "/" : "";
    for (size_t begin = 0; begin <= path.size();) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(begin, end - begin);
        if (!component.empty() && component != ".") out += (out.empty() || out == "/" ? "" : "/") + component;
        begin = end + 1;
    }
    return out;
}

}  // namespace vexlo::tool
