// Symbol values, font characters and the running check sum shared by every
// Code 128 encoder.
#pragma once

#include <cstdint>

namespace vexlo::internal {

using Byte = unsigned char;

enum CodeSet : int32_t { SetA = 1, SetB = 2, SetC = 3 };

// Symbol values of the function and start characters the encoders write.
// Only the shortest-symbol encoder of the companion library writes Shift.
constexpr int32_t ShiftValue = 98;
constexpr int32_t CodeCValue = 99;
constexpr int32_t CodeBValue = 100;
constexpr int32_t CodeAValue = 101;
constexpr int32_t Fnc1Value = 102;
constexpr int32_t StartAValue = 103;
constexpr int32_t StartBValue = 104;
constexpr int32_t StartCValue = 105;
constexpr Byte StopChar = 0xCC;

// Twelve bytes, so that it travels in two registers when passed by value.
struct EncoderState {
    // Start value plus weight x value of every symbol after it. A font text
    // of under 4096 characters (the longest ever written) sums to less than
    // 105 x 4096 x 4096 / 2 < 2^32; encoders may run over data whose text is
    // then too long to use, and there the sum may wrap without harm.
    uint32_t runningSum;
    CodeSet codeSet;
    // Index of the next symbol character; it is also that symbol's weight,
    // since the first symbol after the start character has weight 1.
    int32_t position;
};
static_assert(sizeof(EncoderState) == 12);

constexpr Byte FontCharOfValue(int32_t value) {
    if (value == 0) return 0xC0;
    return static_cast<Byte>(value <= 94 ? value + 32 : value + 98);
}

// The same mapping as one table lookup, for the hot path.
struct FontCharTable {
    Byte chars[106];
    constexpr FontCharTable() : chars() {
        for (int32_t v = 0; v < 106; ++v) chars[v] = FontCharOfValue(v);
    }
};
inline constexpr FontCharTable fontChars{};

inline Byte FontCharForValue(int32_t value) { return fontChars.chars[value]; }

// Data byte values in code sets A and B; callers pass only bytes the set has.
constexpr int32_t ValueInSetA(Byte byte) { return byte < 32 ? byte + 64 : byte - 32; }
constexpr int32_t ValueInSetB(Byte byte) { return byte - 32; }

constexpr bool IsDigit(Byte byte) { return byte >= '0' && byte <= '9'; }
constexpr bool IsControl(Byte byte) { return byte < 32; }

inline void EmitSymbol(EncoderState& state, Byte* output, int32_t value) {
    output[state.position] = FontCharForValue(value);
    state.runningSum += static_cast<uint32_t>(state.position * value);
    ++state.position;
}

// Writes the start character of `codeSet` at index 0.
inline EncoderState StartSymbol(Byte* output, CodeSet codeSet) {
    const int32_t startValue = StartAValue - 1 + codeSet;
    output[0] = FontCharForValue(startValue);
    return {static_cast<uint32_t>(startValue), codeSet, 1};
}

// Emits Code A, Code B or Code C unless the state already stands in `codeSet`.
inline void SwitchCodeSet(EncoderState& state, Byte* output, CodeSet codeSet) {
    if (state.codeSet == codeSet) return;
    static constexpr int32_t switchValue[] = {0, CodeAValue, CodeBValue, CodeCValue};
    EmitSymbol(state, output, switchValue[codeSet]);
    state.codeSet = codeSet;
}

// Writes check character, stop character and the terminating zero byte;
// returns the length of the font text.
inline int32_t FinishSymbol(const EncoderState& state, Byte* output) {
    output[state.position] = FontCharForValue(static_cast<int32_t>(state.runningSum % 103));
    output[state.position + 1] = StopChar;
    output[state.position + 2] = 0;
    return state.position + 2;
}

}  // namespace vexlo::internal
