// How the shortest symbol reads bracketed GS1 data: unlike VexloEncode it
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

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");

// The top bit of each byte of data[at, at + 8) that is '(' or ')', exact for
// every byte; past `count` no byte is. `padded` data has 8 zero bytes after
// it.
template <bool padded>
inline uint64_t BracketsInWord(const Byte* data, int32_t at, int32_t count) {
    uint64_t word = 0;
    if (padded || at + 8 <= count)
        word = Load64(data + at);
    else
        for (int32_t k = 0; at + k < count; ++k) word |= uint64_t{data[at + k]} << (8 * k);
    // '(' and ')' differ only in their lowest bit; a byte of x is zero where
    // the data has either.
    const uint64_t x = (word | EveryByte(1)) ^ EveryByte(')');
    return ~(((x & EveryByte(0x7F)) + EveryByte(0x7F)) | x | EveryByte(0x7F));
}

// Reads `count` bytes of bracketed data as the shortest symbol carries them,
// a bracket at a time, in the order of the data: sink.Fnc1(at) for each '('
// that gives an FNC1, sink.LeftOut(at) for each bracket that gives nothing,
// and sink.Data(from, length) for each run of bytes between them that the
// symbol carries as they are (it may be empty).
template <bool padded = false, typename Sink>
void WalkSeparated(const Byte* data, int32_t count, Sink&& sink) {
    bool inAi = false;
    // The AI read last (none is of predefined length), and where the value
    // after it begins; the AI is looked up only where a '(' ends its value.
    int32_t aiStart = 0, aiLength = 0, valueStart = 0, runStart = 0;
    for (int32_t word = 0; word < count; word += 8) {
        for (uint64_t brackets = BracketsInWord<padded>(data, word, count); brackets != 0;
             brackets &= brackets - 1) {
            const int32_t at = word + __builtin_ctzll(brackets) / 8;
            if (data[at] == '(') {
                // Each '(' ends the value before it, or in an AI opens the AI again.
                sink.Data(runStart, at - runStart);
                if (inAi || at - valueStart != PredefinedValueLength(
                                                   reinterpret_cast<const char*>(data + aiStart), aiLength))
                    sink.Fnc1(at);
                else
                    sink.LeftOut(at);
                inAi = true;
                aiStart = at + 1;
            } else if (inAi) {
                sink.Data(runStart, at - runStart);
                sink.LeftOut(at);
                aiLength = at - aiStart;
                inAi = false;
                valueStart = at + 1;
            } else {
                continue;  // a ')' that closes nothing is data
            }
            runStart = at + 1;
        }
    }
    sink.Data(runStart, count - runStart);
}

}  // namespace vexlo::internal::gs1check
