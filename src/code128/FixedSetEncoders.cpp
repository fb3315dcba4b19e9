#include "code128/FixedSetEncoders.h"

#include "code128/AutoEncoder.h"

namespace vexlo::internal {
namespace {

// Set A carries bytes 0-95, set B bytes 32-127 (higher bytes never get here).
inline bool SetCarries(CodeSet set, Byte byte) { return set == SetA ? byte < 96 : !IsControl(byte); }

int32_t EncodeHeldInSet(const Byte* data, int32_t count, Byte* __restrict output, CodeSet set) {
    for (int32_t i = 0; i < count; ++i)
        if (!SetCarries(set, data[i])) return EncodeCode128Auto(data, count, output);
    EncoderState state = StartSymbol(output, set);
    for (int32_t i = 0; i < count; ++i)
        EmitSymbol(state, output, set == SetA ? ValueInSetA(data[i]) : ValueInSetB(data[i]));
    return FinishSymbol(state, output);
}

}  // namespace

int32_t EncodeCode128A(const Byte* data, int32_t count, Byte* __restrict output) {
    return EncodeHeldInSet(data, count, output, SetA);
}

int32_t EncodeCode128B(const Byte* data, int32_t count, Byte* __restrict output) {
    return EncodeHeldInSet(data, count, output, SetB);
}

int32_t EncodeCode128C(const Byte* data, int32_t count, Byte* __restrict output) {
    // Pairs from the first byte on; at most one byte may follow them.
    int32_t pairsEnd = 0;
    while (IsDigitPairAt(data, pairsEnd)) pairsEnd += 2;
    const int32_t rest = count - pairsEnd;
    if (rest > 1 || (rest == 1 && !SetCarries(SetB, data[pairsEnd])))
        return EncodeCode128Auto(data, count, output);
    EncoderState state = StartSymbol(output, SetC);
    if (pairsEnd > 0) EmitDigitPairs(state, output, data, 0);
    if (rest == 1) {
        // A single last byte is carried in set B, digit or not.
        SwitchCodeSet(state, output, SetB);
        EmitSymbol(state, output, ValueInSetB(data[pairsEnd]));
    }
    return FinishSymbol(state, output);
}

}  // namespace vexlo::internal
