// Tests on eight data bytes at a time. Data is short as a rule, so the words
// overlap at the end rather than ending in a loop over single bytes.
#pragma once

#include <cstring>

#include "code128/Symbol.h"

namespace vexlo::internal {

constexpr uint64_t EveryByte(Byte byte) { return 0x0101010101010101u * byte; }

inline uint64_t Load64(const Byte* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline uint64_t Load32(const Byte* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Exact whatever the other bytes hold: a borrow only runs on from a zero byte.
constexpr bool HasZeroByte(uint64_t word) { return ((word - EveryByte(1)) & ~word & EveryByte(0x80)) != 0; }

// True when `test` holds for one of the words that together hold the bytes
// data[0, count), some of them twice. Shorter data is made up with '0'
// bytes, which no test may look for.
template <typename Test>
[[gnu::always_inline]] inline bool AnyWord(const Byte* data, int32_t count, Test test) {
    if (count >= 8) {
        bool found = false;
        for (int32_t i = 0; i < count - 8; i += 8) found |= test(Load64(data + i));
        return found || test(Load64(data + count - 8));
    }
    if (count >= 4) return test(Load32(data) | Load32(data + count - 4) << 32);
    if (count == 0) return false;
    return test((EveryByte('0') << 24) | data[0] | data[count / 2] << 8 | uint64_t{data[count - 1]} << 16);
}

// Bytes 128-255 have no Code 128 symbol.
constexpr bool HasHighByte(uint64_t word) { return (word & EveryByte(0x80)) != 0; }

// The bitwise or of the words that AnyWord would test.
inline uint64_t OrOfWords(const Byte* data, int32_t count) {
    uint64_t seen = 0;
    AnyWord(data, count, [&seen](uint64_t word) {
        seen |= word;
        return false;
    });
    return seen;
}

// Every byte is a digit. Exact for any bytes: the lowest byte that is not a
// digit gets no carry or borrow from the digits below it, and sets a top bit
// in one of the two results itself.
constexpr bool AllDigits(uint64_t word) {
    return (((word + EveryByte(0x7F - '9')) | (word - EveryByte('0'))) & EveryByte(0x80)) == 0;
}

}  // namespace vexlo::internal
