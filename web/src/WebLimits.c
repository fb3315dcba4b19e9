/* The public headers' limits, for the module's JavaScript side: it sizes
 * its buffers from these instead of a second copy of the numbers. */
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

VEXLO_API uint32_t VexloWebTextBufferSize(void) { return VexloTextBufferSize; }

VEXLO_API uint32_t VexloWebRefusalMessageSize(void) { return VexloRefusalMessageSize; }

VEXLO_API int32_t VexloWebNamesJavaScript(void) { return VexloNamesJavaScript; }

VEXLO_API int32_t VexloWebTildeEscapes(void) { return VexloTildeEscapes; }

VEXLO_API int32_t VexloWebBytesAsLatin1(void) { return VexloBytesAsLatin1; }

VEXLO_API int32_t VexloWebGs1Error(void) { return VexloGs1Error; }

VEXLO_API uint32_t VexloWebGs1ProblemSize(void) { return sizeof(VexloGs1Problem); }
