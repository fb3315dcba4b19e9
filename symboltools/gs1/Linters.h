// Content checks of one component of an element string's value, named as in
// the GS1 Barcode Syntax Dictionary ("csum", "yymmd0", "iso3166", ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::internal::gs1check {

struct Finding {
    int32_t offset;  // from the start of the component
    std::string message;
};

// Checks a component whose character set and length are already right.
using Linter = std::optional<Finding> (*)(std::string_view value);

// The check of that name, or null for a check this version does not have.
Linter FindLinter(std::string_view name);

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// GS1 character set 82, in the order of the values csumalpha gives them.
inline constexpr std::string_view Cset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

// GS1 character set 64: base64url, and '=' for its padding.
inline constexpr std::string_view Cset64 =
    "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz=";

// GS1 modulo-10 check digit of `digits`, the same as the encoder writes.
int32_t CheckDigit(std::string_view digits);

// `text` in single quotes, with bytes outside printable ASCII as \xNN.
std::string Quoted(std::string_view text);

// "1 digit", "2 digits": `count` and the noun, plural unless the count is 1.
std::string Counted(int64_t count, std::string_view noun);

}  // namespace vexlo::internal::gs1check
