// Code 128 with code sets chosen by a fixed greedy rule: two digits go to
// set C, control bytes to set A, every other byte to set B.
#pragma once

#include "code128/Symbol.h"

namespace vexlo::internal {

// True when p[0] and p[1] are both digits. The data is always followed by
// a zero byte, so a digit at the last index pairs with nothing.
inline bool IsDigitPairAt(const Byte* p) { return IsDigit(p[0]) && IsDigit(p[1]); }

// Emits the run of digit pairs that starts at p, after a Code C when not in
// set C yet, and returns the position behind it.
inline const Byte* EmitDigitPairs(EncoderState& state, Byte* output, const Byte* p) {
    SwitchCodeSet(state, output, SetC);
    do {
        EmitSymbol(state, output, 10 * (p[0] - '0') + (p[1] - '0'));
        p += 2;
    } while (IsDigitPairAt(p));
    return p;
}

constexpr bool IsParenthesis(Byte byte) { return byte == '(' || byte == ')'; }

// Emits the bytes from p on that go to one code set, set A for control bytes
// and set B for the others, after a Code A or Code B when not in that set
// yet. Stops at the next digit pair, at `end`, and with `stopAtParenthesis`
// at '(' or ')'; returns the position there. The first byte is always
// emitted. A run rather than one byte, so that the byte class is told once
// per byte.
template <bool stopAtParenthesis = false>
inline const Byte* EmitByteRun(EncoderState& state, Byte* output, const Byte* p, const Byte* end) {
    if (IsControl(*p)) {
        SwitchCodeSet(state, output, SetA);
        do {
            EmitSymbol(state, output, ValueInSetA(*p));
            ++p;
        } while (p < end && IsControl(*p));  // a control byte is never a digit
        return p;
    }
    SwitchCodeSet(state, output, SetB);
    do {
        EmitSymbol(state, output, ValueInSetB(*p));
        ++p;
    } while (p < end && !IsControl(*p) && !IsDigitPairAt(p) && !(stopAtParenthesis && IsParenthesis(*p)));
    return p;
}

// Encodes all `length` bytes of `data` (0-127 each, then a zero byte) from
// `state` on, closes the font text and returns its length.
// Inline, so that the state stays in registers in all of its callers.
inline int32_t ContinueAutoEncoding(const Byte* data, int32_t length, EncoderState state, Byte* output) {
    const Byte* const end = data + length;
    for (const Byte* p = data; p < end;)
        p = IsDigitPairAt(p) ? EmitDigitPairs(state, output, p) : EmitByteRun(state, output, p, end);
    return FinishSymbol(state, output);
}

// Writes a complete font text from index 0: Start A when the first byte is a
// control byte, otherwise Start B. Needs 2 * length + 4 bytes of output;
// returns the length of the font text.
int32_t EncodeCode128Auto(const Byte* data, int32_t length, Byte* output);

}  // namespace vexlo::internal
