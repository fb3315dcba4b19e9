// Code 128 with code sets chosen by a fixed greedy rule: two digits go to
// set C, control bytes to set A, every other byte to set B.
#pragma once

#include "code128/Symbol.h"

namespace vexlo::internal {

// True when data[i] and data[i + 1] are both digits. The data is always
// followed by a zero byte, so a digit at the last index pairs with nothing.
inline bool IsDigitPairAt(const Byte* data, int32_t i) { return IsDigit(data[i]) && IsDigit(data[i + 1]); }

// Emits the run of digit pairs that starts at data[i], after a Code C when
// not in set C yet, and returns the index behind it.
inline int32_t EmitDigitPairs(EncoderState& state, Byte* output, const Byte* data, int32_t i) {
    SwitchCodeSet(state, output, SetC);
    do {
        EmitSymbol(state, output, 10 * (data[i] - '0') + (data[i + 1] - '0'));
        i += 2;
    } while (IsDigitPairAt(data, i));
    return i;
}

constexpr bool IsParenthesis(Byte byte) { return byte == '(' || byte == ')'; }

// Emits the bytes from data[i] on that go to one code set, set A for control
// bytes and set B for the others, after a Code A or Code B when not in that
// set yet. Stops at the next digit pair, at the end, and with
// `stopAtParenthesis` at '(' or ')'; returns the index there. The first byte
// is always emitted. A run rather than one byte, so that the byte class is
// told once per byte.
template <bool stopAtParenthesis = false>
inline int32_t EmitByteRun(EncoderState& state, Byte* output, const Byte* data, int32_t i, int32_t length) {
    if (IsControl(data[i])) {
        SwitchCodeSet(state, output, SetA);
        do {
            EmitSymbol(state, output, ValueInSetA(data[i]));
            ++i;
        } while (i < length && IsControl(data[i]));  // a control byte is never a digit
        return i;
    }
    SwitchCodeSet(state, output, SetB);
    do {
        EmitSymbol(state, output, ValueInSetB(data[i]));
        ++i;
    } while (i < length && !IsControl(data[i]) && !IsDigitPairAt(data, i) &&
             !(stopAtParenthesis && IsParenthesis(data[i])));
    return i;
}

// Encodes all `length` bytes of `data` (0-127 each, then a zero byte) from
// `state` on, closes the font text and returns its length.
// Inline, so that the state stays in registers in all of its callers.
inline int32_t ContinueAutoEncoding(const Byte* data, int32_t length, EncoderState state, Byte* output) {
    int32_t i = 0;
    while (i < length)
        i = IsDigitPairAt(data, i) ? EmitDigitPairs(state, output, data, i)
                                   : EmitByteRun(state, output, data, i, length);
    return FinishSymbol(state, output);
}

// Writes a complete font text from index 0: Start A when the first byte is a
// control byte, otherwise Start B. Needs 2 * length + 4 bytes of output;
// returns the length of the font text.
int32_t EncodeCode128Auto(const Byte* data, int32_t length, Byte* output);

}  // namespace vexlo::internal
