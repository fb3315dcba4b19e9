#include "code128/FixedSetEncoders.h"

#include "code128/AutoEncoder.h"

namespace vexlo::internal {
namespace {

// Set A carries bytes 0-95, set B bytes 32-127 (higher bytes never get here).
inline bool SetCarries(CodeSet set, Byte byte) { return set == SetA ? byte < 96 : !IsControl(byte); }

void EncodeHeldInSet(const Byte* data, int32_t count, Byte* output, CodeSet set) {
    EncoderState state = StartSymbol(output, set);
    for (int32_t i = 0; i < count; ++i) {
        const Byte byte = data[i];
        if (!SetCarries(set, byte)) return EncodeCode128Auto(data, count, output);
        EmitSymbol(state, output, set == SetA ? ValueInSetA(byte) : ValueInSetB(byte));
    }
    FinishSymbol(state, output);
}

}  // namespace

void EncodeCode128A(const Byte* data, int32_t count, Byte* output) {
    EncodeHeldInSet(data, count, output, SetA);
}

void EncodeCode128B(const Byte* data, int32_t count, Byte* output) {
    EncodeHeldInSet(data, count, output, SetB);
}

void EncodeCode128C(const Byte* data, int32_t count, Byte* output) {
    EncoderState state = StartSymbol(output, SetC);
    // Pairs from the first byte on; a pair that is not two digits hands over.
    const int32_t i = IsDigitPairAt(data, 0) ? EmitDigitPairs(state, output, data, 0) : 0;
    if (i + 1 < count) return EncodeCode128Auto(data, count, output);
    if (i < count) {
        // A single last byte is carried in set B, digit or not.
        if (!SetCarries(SetB, data[i])) return EncodeCode128Auto(data, count, output);
        SwitchCodeSet(state, output, SetB);
        EmitSymbol(state, output, ValueInSetB(data[i]));
    }
    FinishSymbol(state, output);
}

}  // namespace vexlo::internal
