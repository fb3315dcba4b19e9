// File-name templates for the pictures of a batch: "labels/{n:04}.png" names
// each item's picture from its number, its data or, with CSV input, any of
// its columns.
#pragma once

#include <string>
#include <vector>

namespace vexlo::tool {

class NameTemplate {
  public:
    // Parses `text`: {n} is the item's number, {n:0W} the number zero-padded
    // to W digits, {data} the data and {NAME} the column NAME of `header`
    // (null without CSV input); `dataColumn` is the data's index in a row.
    // False, with `error` saying why, for a field it does not know.
    bool Parse(const std::string& text, const std::vector<std::string>* header, size_t dataColumn,
               std::string& error);

    // The name for item `number` with the fields `row`. Characters that
    // cannot be in a file name become '_'; false, with `reason` saying why,
    // when the name would lead out of the folder the template names.
    bool Expand(long number, const std::vector<std::string>& row, std::string& name,
                std::string& reason) const;

  private:
    struct Part {
        enum Kind { Literal, Number, Column } kind;
        std::string text;   // Literal
        int width = 0;      // Number: zero-padded to this many digits
        size_t column = 0;  // Column
    };
    std::vector<Part> parts_;
    std::string folder_;  // the literal text up to the last '/' before the first field
};

// A lexical form of a path, for telling whether two names are one file:
// empty and "." components left out.
std::string NormalPath(const std::string& path);

}  // namespace vexlo::tool
