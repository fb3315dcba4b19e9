// The output formats: how an encoded item is printed as a line or a CSV
// record. The font text is always printed exactly; it holds only the bytes
// 0x21-0x7E and 0xC0-0xCC.
#pragma once

#include <string>
#include <vector>

#include "Item.h"

namespace vexlo::tool {

enum class Format { Text, Raw, Hex, Tsv, Csv };

// The format named `name` ("text", "raw", "hex", "tsv", "csv", in any case);
// false for another name.
bool FormatOfName(const char* name, Format& format);

// A text as one field of a line: tab, line feed and carriage return, which
// would end the field or the line, as \x09, \x0A and \x0D; every other
// byte, '\' included, as it is.
std::string LineField(const std::string& text);

// A text as one CSV field (RFC 4180): in double quotes, each quote doubled,
// when it holds the delimiter, a quote or a line break.
std::string CsvField(const std::string& text, char delimiter);

// The header line of the output, or "" when the format has none: csv has
// one always, tsv when the input is CSV. `inputHeader` is the input's header
// (null for line input, whose one column is the data); `gs1Column` adds the
// GS1 check's problems. csv fields are separated by `delimiter`.
std::string HeaderLine(Format format, const std::vector<std::string>* inputHeader, bool gs1Column,
                       char delimiter);

// The output line of one item, its line end included: `columns` are the
// input row's fields (the data alone for line input).
std::string RowLine(Format format, const std::vector<std::string>& columns, const Encoded& encoded,
                    bool gs1Column, char delimiter);

}  // namespace vexlo::tool
