#include "code128/FixedSetEncoders.h"

#include "code128/AutoEncoder.h"

namespace vexlo::internal {
namespace {

// Set A carries bytes 0-95, set B bytes 32-127 (higher bytes never get here).
inline bool SetCarries(CodeSet set, Byte byte) { return set == SetA ? byte < 96 : !IsControl(byte); }

// Digit pairs from the first byte on, then at most one byte of set B.
int32_t PairsEnd(const Byte* data) {
    int32_t pairsEnd = 0;
    while (IsDigitPairAt(data + pairsEnd)) pairsEnd += 2;
    return pairsEnd;
}

bool SetCCarries(const Byte* data, int32_t count, int32_t pairsEnd) {
    const int32_t rest = count - pairsEnd;
    return rest == 0 || (rest == 1 && SetCarries(SetB, data[pairsEnd]));
}

int32_t EncodeHeldInSet(const Byte* data, int32_t count, Byte* __restrict output, CodeSet set) {
    if (!IsHeldInOneSet(set, data, count)) return EncodeCode128Auto(data, count, output);
    EncoderState state = StartSymbol(output, set);
    for (int32_t i = 0; i < count; ++i)
        EmitSymbol(state, output, set == SetA ? ValueInSetA(data[i]) : ValueInSetB(data[i]));
    return FinishSymbol(state, output);
}

}  // namespace

bool IsHeldInOneSet(CodeSet set, const Byte* data, int32_t count) {
    if (set == SetC) return SetCCarries(data, count, PairsEnd(data));
    for (int32_t i = 0; i < count; ++i)
        if (!SetCarries(set, data[i])) return false;
    return true;
}

int32_t EncodeCode128A(const Byte* data, int32_t count, Byte* __restrict output) {
    return EncodeHeldInSet(data, count, output, SetA);
}

int32_t EncodeCode128B(const Byte* data, int32_t count, Byte* __restrict output) {
    return EncodeHeldInSet(data, count, output, SetB);
}

int32_t EncodeCode128C(const Byte* data, int32_t count, Byte* __restrict output) {
    const int32_t pairsEnd = PairsEnd(data);
    if (!SetCCarries(data, count, pairsEnd)) return EncodeCode128Auto(data, count, output);
    EncoderState state = StartSymbol(output, SetC);
    if (pairsEnd > 0) EmitDigitPairs(state, output, data);
    if (pairsEnd < count) {
        // A single last byte is carried in set B, digit or not.
        SwitchCodeSet(state, output, SetB);
        EmitSymbol(state, output, ValueInSetB(data[pairsEnd]));
    }
    return FinishSymbol(state, output);
}

}  // namespace vexlo::internal
