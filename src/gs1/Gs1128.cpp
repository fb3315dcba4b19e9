#include "gs1/Gs1128.h"

#include "code128/AutoEncoder.h"

namespace vexlo::internal {

int32_t EncodeGs1128(const Byte* data, int32_t length, Byte* __restrict output) {
    EncoderState state = StartSymbol(output, SetC);
    EmitSymbol(state, output, Fnc1Value);
    return ContinueAutoEncoding(data, length, state, output);
}

int32_t EncodeGs1128Bracketed(const Byte* data, int32_t length, Byte* __restrict output) {
    EncoderState state = StartSymbol(output, SetC);
    bool identifierOpen = false;
    int32_t i = 0;
    while (i < length) {
        if (IsDigitPairAt(data, i)) {
            i = EmitDigitPairs(state, output, data, i);
        } else if (data[i] == '(') {
            // FNC1 belongs to every code set, so no switch is needed around it.
            EmitSymbol(state, output, Fnc1Value);
            identifierOpen = true;
            ++i;
        } else if (data[i] == ')' && identifierOpen) {
            identifierOpen = false;
            ++i;
        } else {
            i = EmitByteRun<true>(state, output, data, i, length);
        }
    }
    return FinishSymbol(state, output);
}

}  // namespace vexlo::internal
