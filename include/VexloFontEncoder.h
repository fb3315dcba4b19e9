/* VexloFontEncoder: prepares data for printing as a Code 128 barcode with a
 * matching barcode font.
 *
 * VexloEncode turns a data string into the font text (start, data, check and
 * stop characters, one byte each) and the human-readable text. Each output
 * buffer is written only when its text and the terminating zero byte fit;
 * the result is 1 when both were written and 0 otherwise. */
#ifndef VEXLO_FONT_ENCODER_H
#define VEXLO_FONT_ENCODER_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(VEXLO_BUILDING_LIBRARY)
#define VEXLO_API /* exported by the .def file, from this DLL only */
#else
#define VEXLO_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define VEXLO_API __attribute__((visibility("default")))
#else
#define VEXLO_API
#endif

/* Calling convention of VexloEncode: __stdcall on 32-bit Windows, as a
 * macro language's Declare statement expects; x64 and other platforms have
 * one convention only. */
#if defined(_WIN32) && !defined(_WIN64)
#define VEXLO_CALL __stdcall
#else
#define VEXLO_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Symbology codes: the first argument of VexloEncode. */
enum VexloSymbology {
    Code128Auto = 100,     /* Code 128, code sets chosen automatically */
    Code128A = 101,        /* Code 128 held in code set A */
    Code128B = 102,        /* Code 128 held in code set B */
    Code128C = 103,        /* Code 128 held in code set C */
    Gs1128 = 104,          /* GS1-128: FNC1 lead-in, data as given */
    Gs1128Bracketed = 105, /* GS1-128: "(AI)" marks each element string */
    Gtin14 = 106,          /* GS1-128 "(01)" + 13 digits + check digit */
    Sscc18 = 107           /* GS1-128 "(00)" + 17 digits + check digit */
};

/* A buffer of this many bytes holds any text VexloEncode writes: a font text
 * or human-readable text of VexloTextBufferSize bytes or more is never
 * written (its buffer is left untouched and the result is 0). */
enum VexloLimits { VexloTextBufferSize = 4096 };

/* Encodes the zero-terminated `data` for `symbology`.
 *
 * tildeOption 1 decodes "~dNNN" escapes into the byte NNN first; any other
 * value takes the data literally. `fontText` and `humanReadable` receive the
 * zero-terminated texts when they fit their sizes; a null buffer counts as a
 * buffer of size 0. Returns 1 when both texts were written, otherwise 0. */
VEXLO_API int16_t VEXLO_CALL VexloEncode(int16_t symbology, const char* data, int16_t tildeOption,
                                         char* fontText, uint16_t fontTextSize, char* humanReadable,
                                         uint16_t humanReadableSize);

#ifdef __cplusplus
}
#endif

#endif
