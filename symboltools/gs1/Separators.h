// Where the shortest symbol of bracketed GS1 data writes an FNC1. A reader
// knows where an element string of predefined length ends (AI 01 and its 14
// digits, ...), so the FNC1 of the '(' that follows one is left out: only when
// its value has that length, so that the reader splits the data where the
// brackets do. Every other byte reads as BracketWalker reads it: each '('
// opens an AI, the first ')' after it closes the AI, and every other byte,
// a ')' that closes nothing included, is data.
#pragma once

#include "AiTable.h"
#include "code128/ByteWords.h"

namespace vexlo::internal::gs1check {

// The index of the first '(' in data[from, count), or of the first '(' or
// ')' with `orClosing`; count when there is none.
template <bool orClosing>
inline int32_t FindBracket(const Byte* data, int32_t from, int32_t count) {
    int32_t i = from;
    for (; i + 8 <= count; i += 8) {
        // '(' and ')' differ only in their lowest bit.
        const uint64_t word = Load64(data + i);
        const uint64_t x = orClosing ? (word | EveryByte(1)) ^ EveryByte(')') : word ^ EveryByte('(');
        // Exact for the lowest zero byte, the one wanted.
        const uint64_t found = (x - EveryByte(1)) & ~x & EveryByte(0x80);
        if (found != 0) return i + __builtin_ctzll(found) / 8;
    }
    while (i < count && data[i] != '(' && !(orClosing && data[i] == ')')) ++i;
    return i;
}

// Reads `count` bytes of bracketed data a run at a time, as the shortest
// symbol carries them: sink.Data(from, length) for each run of bytes that
// it carries as they are, and sink.Fnc1(at) for each '(' that gives an FNC1,
// in the order of the data. The runs leave out the brackets.
template <typename Sink>
void WalkSeparated(const Byte* data, int32_t count, Sink&& sink) {
    // The value length of the AI read last when it is of predefined length,
    // else -1, which no run length equals.
    int32_t fixedLength = -1;
    int32_t i = 0;
    for (;;) {
        // A value, up to the next '(' (a ')' in it is data).
        int32_t start = i;
        i = FindBracket<false>(data, i, count);
        sink.Data(start, i - start);
        if (i == count) return;
        if (i - start != fixedLength) sink.Fnc1(i);
        // The AI, up to the ')' that closes it; each '(' before that gives
        // an FNC1 and opens the AI again.
        for (;;) {
            start = ++i;
            i = FindBracket<true>(data, i, count);
            sink.Data(start, i - start);
            if (i == count) return;
            if (data[i] == ')') break;
            sink.Fnc1(i);
        }
        fixedLength = PredefinedValueLength(reinterpret_cast<const char*>(data + start), i - start);
        ++i;
    }
}

}  // namespace vexlo::internal::gs1check
