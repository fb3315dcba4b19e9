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
    BracketWalker brackets;
    const Byte* const end = data + length;
    for (const Byte* p = data; p < end;) {
        // Digit pairs end where no pair starts, so no second test is needed there.
        if (IsDigitPairAt(p) && (p = EmitDigitPairs(state, output, p)) >= end) break;
        // A run of data stops at every bracket, so each one comes here.
        switch (brackets.Next(*p)) {
            case BracketedByte::Fnc1:
                // FNC1 belongs to every code set, so no switch is needed around it.
                EmitSymbol(state, output, Fnc1Value);
                ++p;
                break;
            case BracketedByte::CloseAi:
                ++p;
                break;
            case BracketedByte::Data:
                p = EmitByteRun<true>(state, output, p, end);
                break;
        }
    }
    return FinishSymbol(state, output);
}

}  // namespace vexlo::internal
