// The bytes of data as a message names them for the user who typed them.
#pragma once

#include <cstdint>
#include <string>

#include "code128/Symbol.h"

namespace vexlo::internal {

// How bytes 128-255 are named: as the tool does (the characters, counted as
// characters, when the data is valid UTF-8; otherwise the bytes), or as the
// Latin-1 character each byte is, for hosts whose strings hold bytes as
// characters.
enum class ByteNaming : int16_t { Utf8 = 0, Latin1 = 1 };

class DataNames {
  public:
    DataNames(const Byte* data, int32_t count, ByteNaming naming);

    // The position, from 1, of the byte at `at` (from 0; `count` for the
    // end of the data): the number of the character it is in, or at + 1.
    int32_t Position(int32_t at) const;
    // How many positions the `length` bytes from `at` cover, at least 1.
    int32_t Span(int32_t at, int32_t length) const;
    // The character whose first byte is at `at`, or -1 where bytes are named.
    int32_t CodePoint(int32_t at) const;
    // The byte 128-255 at `at`: "character U+00C4" or "byte 0xC3".
    std::string Name(int32_t at) const;
    // The `length` bytes from `at` in single quotes: printable ASCII as it
    // is, a character beyond it as \uXXXX (\UXXXXXXXX beyond U+FFFF), any
    // other byte as \xNN. A character cut at either end is shown whole.
    std::string Quoted(int32_t at, int32_t length) const;

  private:
    // The length of the character at `at` and its code point; 0 where
    // bytes are named or `at` is inside a character.
    int32_t Character(int32_t at, uint32_t& codePoint) const;

    const Byte* data_;
    int32_t count_;
    bool characters_;  // positions count characters, which messages name
    bool utf8_;        // ... of valid UTF-8; otherwise Latin-1
};

}  // namespace vexlo::internal
