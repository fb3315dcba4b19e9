// The public headers' limits and the refusal rules' reach, for the module's
// JavaScript side: it sizes its buffers and copies data by these instead of
// a second copy of the numbers.
#include "Refusal.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

extern "C" {

VEXLO_API uint32_t VexloWebTextBufferSize(void) { return VexloTextBufferSize; }

VEXLO_API uint32_t VexloWebRefusalMessageSize(void) { return VexloRefusalMessageSize; }

VEXLO_API int32_t VexloWebNamesJavaScript(void) { return VexloNamesJavaScript; }

VEXLO_API int32_t VexloWebTildeEscapes(void) { return VexloTildeEscapes; }

VEXLO_API int32_t VexloWebCompactSymbol(void) { return VexloCompactSymbol; }

VEXLO_API int32_t VexloWebBytesAsLatin1(void) { return VexloBytesAsLatin1; }

VEXLO_API int32_t VexloWebStrictGs1(void) { return VexloStrictGs1; }

VEXLO_API int32_t VexloWebRefusedGs1Errors(void) { return VexloRefusedGs1Errors; }

VEXLO_API int32_t VexloWebGs1Error(void) { return VexloGs1Error; }

VEXLO_API uint32_t VexloWebGs1ProblemSize(void) { return sizeof(VexloGs1Problem); }

// How many of the first `length` bytes of data the library needs to see
// (DecidingLength in Refusal.h).
VEXLO_API uint32_t VexloWebDecidingLength(int16_t symbology, int16_t tildeOption, uint32_t length) {
    return static_cast<uint32_t>(vexlo::internal::DecidingLength(symbology, length, tildeOption));
}
}
