#include "code128/AutoEncoder.h"

namespace vexlo::internal {

void ContinueAutoEncoding(const Byte* data, int32_t length, EncoderState state, Byte* output) {
    int32_t i = 0;
    while (i < length) {
        if (IsDigitPairAt(data, length, i)) {
            EmitDigitPair(state, output, data + i);
            i += 2;
        } else {
            EmitSingleByte(state, output, data[i]);
            ++i;
        }
    }
    FinishSymbol(state, output);
}

void EncodeCode128Auto(const Byte* data, int32_t length, Byte* output) {
    // With no data this looks at the zero byte after it, giving Start A.
    const CodeSet start = IsControl(data[0]) ? SetA : SetB;
    ContinueAutoEncoding(data, length, StartSymbol(output, start), output);
}

}  // namespace vexlo::internal
