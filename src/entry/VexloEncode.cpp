#include <cstdint>

#include "VexloFontEncoder.h"
#include "code128/AutoEncoder.h"
#include "code128/ByteWords.h"
#include "code128/FixedSetEncoders.h"
#include "entry/EncodeEntry.h"
#include "entry/RefusalRules.h"
#include "gs1/Gs1128.h"
#include "gs1/GtinSscc.h"

namespace vexlo::internal {

int32_t RunEncoder(int16_t symbology, const Byte* data, int32_t count, Byte* output, Byte* elementString) {
    switch (symbology) {
        case Code128A:
            return EncodeCode128A(data, count, output);
        case Code128B:
            return EncodeCode128B(data, count, output);
        case Code128C:
            return EncodeCode128C(data, count, output);
        case Gs1128:
            return EncodeGs1128(data, count, output);
        case Gs1128Bracketed:
            return EncodeGs1128Bracketed(data, count, output);
        case Gtin14:
            return EncodeGtin14(data, count, output, elementString);
        case Sscc18:
            return EncodeSscc18(data, count, output, elementString);
        default:
            return EncodeCode128Auto(data, count, output);
    }
}

namespace {

// Bytes the font text of `count` data bytes can take at most, its zero byte
// included.
int32_t LongestFontText(int16_t symbology, int32_t count) {
    switch (symbology) {
        case Gs1128:
            return 2 * count + 5;
        case Gtin14:
            return LongestElementFontText(Gtin14TextLength);
        case Sscc18:
            return LongestElementFontText(Sscc18TextLength);
        default:
            return 2 * count + 4;
    }
}

// A buffer that may be too small for the font text: encode into a scratch
// area and copy the text out only when it fits.
[[gnu::noinline]] bool EncodeThroughScratch(int16_t symbology, const Byte* data, int32_t count,
                                            Byte* elementString, char* fontText, uint16_t fontTextSize) {
    Byte encoded[EncodedAreaSize];
    const int32_t length = RunEncoder(symbology, data, count, encoded, elementString);
    return CopyIfFits(encoded, length, fontText, fontTextSize);
}

}  // namespace

bool VexloEncodeFontText::Write(int16_t symbology, const Byte* data, int32_t count, Byte* elementString,
                                char* fontText, uint16_t fontTextSize) {
    if (count >= MaxEncodableCount && !IsElementStringCode(symbology)) return false;
    const int32_t longest = LongestFontText(symbology, count);
    if (fontText != nullptr && longest <= fontTextSize && longest <= WorkAreaSize) {
        // The text fits whatever it turns out to be, so it is written in place.
        RunEncoder(symbology, data, count, reinterpret_cast<Byte*>(fontText), elementString);
        return true;
    }
    return EncodeThroughScratch(symbology, data, count, elementString, fontText, fontTextSize);
}

}  // namespace vexlo::internal

extern "C" VEXLO_API int16_t VEXLO_CALL VexloEncode(int16_t symbology, const char* data, int16_t tildeOption,
                                                    char* fontText, uint16_t fontTextSize,
                                                    char* humanReadable, uint16_t humanReadableSize) {
    using namespace vexlo::internal;
    return EncodeCall<VexloEncodeFontText>(symbology, data, tildeOption, fontText, fontTextSize,
                                           humanReadable, humanReadableSize);
}
