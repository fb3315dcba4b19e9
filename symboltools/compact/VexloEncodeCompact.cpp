#include "Shortest.h"
#include "VexloSymbolTools.h"
#include "entry/EncodeEntry.h"

extern "C" VEXLO_TOOLS_API int16_t VEXLO_CALL VexloEncodeCompact(int16_t symbology, const char* data,
                                                                 int16_t tildeOption, char* fontText,
                                                                 uint16_t fontTextSize, char* humanReadable,
                                                                 uint16_t humanReadableSize) {
    using namespace vexlo::internal;
    return EncodeCall<ShortestFontText>(symbology, data, tildeOption, fontText, fontTextSize, humanReadable,
                                        humanReadableSize);
}
