// GTINs and SSCCs as people hold them, their check digit included: read,
// verified and made into the data that GTIN-14 and SSCC-18 encoding takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo::internal::identifiers {

enum class Kind { Gtin, Sscc };

// What stops data from being read as an identifier.
enum class Fault {
    None,
    NotDigit,    // a byte that is no digit, space or hyphen
    Length,      // too few or too many digits
    CheckDigit,  // the last digit is not the check digit of those before it
};

// GTIN-8, -12, -13 and -14 all are 14 digits with zeros in front; an SSCC is
// 18 digits. Both end in their check digit.
constexpr int32_t GtinDigits = 14;
constexpr int32_t SsccDigits = 18;
constexpr int32_t ShortestGtin = 8;

struct Reading {
    Fault fault = Fault::None;
    // The byte concerned, from 1: the byte that is no digit, the first digit
    // too many, the check digit; 1 for too few digits.
    int32_t position = 0;
    unsigned char byte = 0;           // the byte at `position` (NotDigit)
    int32_t digits = 0;               // how many digits the data has (up to the fault, for NotDigit)
    int32_t given = 0, computed = 0;  // the check digit given and the right one (CheckDigit)
    // When read: the identifier as 14 or 18 digits, zeros put in front of a
    // shorter GTIN.
    std::string full;
};

// Reads `data` as a `kind`. Spaces and hyphens, which people
// type to group the digits, are left out; every other byte must be a digit.
// A GTIN has 8 to 14 digits: GTIN-8, -12, -13 or -14, or one of them whose
// zeros in front a spreadsheet dropped (it keeps numbers, not digits).
Reading Read(Kind kind, std::string_view data);

// "GTIN" or "SSCC".
std::string_view NameOf(Kind kind);

// Why the reading failed, in words. `namedByte` names the byte of a NotDigit
// fault ("'X' at position 3", "character U+00E9 at position 4", as the host
// names bytes); the other faults name what they concern themselves.
std::string Message(Kind kind, const Reading& reading, std::string_view namedByte);

// The warning a GTIN of 9 to 11 digits gets: it is read with zeros put in
// front, which a spreadsheet may have dropped. Empty for any other reading.
std::string PaddingWarning(const Reading& reading);

}  // namespace vexlo::internal::identifiers
