/* VexloSymbolTools: what a host needs around VexloEncode to print a symbol
 * well. It names the symbologies, encodes data as every host does (refusing
 * what cannot be printed faithfully, and saying why), makes the shortest
 * symbol, checks GS1 data, and draws the symbol as an SVG or PNG picture.
 * VexloFontEncoder itself stays the encoder and nothing else.
 *
 * Every function is safe to call from several threads at once, keeps no
 * state between calls, and writes a caller's buffer only when what it writes
 * fits.
 *
 * What is promised from version 1.1 on: this interface only grows. Functions
 * are added, never changed or removed, and enumerations only gain values.
 * A struct that the caller passes begins with its size (`structSize`, set by
 * the caller to sizeof), so that fields can be added at its end: the library
 * writes only the fields that the size given covers. Picture options and GS1
 * problem lists sit behind handles whose layout is the library's own. */
#ifndef VEXLO_SYMBOL_TOOLS_H
#define VEXLO_SYMBOL_TOOLS_H

#include <stdint.h>

#include "VexloFontEncoder.h"

#if defined(_WIN32)
#if defined(VEXLO_BUILDING_SYMBOL_TOOLS)
#define VEXLO_TOOLS_API /* exported by the .def file */
#else
#define VEXLO_TOOLS_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define VEXLO_TOOLS_API __attribute__((visibility("default")))
#else
#define VEXLO_TOOLS_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Symbologies ---------------------------------------------------------
 *
 * Beside VexloEncode's codes (100-107, VexloFontEncoder.h) the companion
 * takes identifiers as people hold them, their check digit included. They
 * are no codes of VexloEncode: the companion verifies the check digit and
 * encodes them as Gtin14 and Sscc18 are. */
enum VexloIdentifier {
    VexloGtin = 110, /* a GTIN-8, GTIN-12 (UPC-A), GTIN-13 or GTIN-14 with its check digit */
    VexloSscc = 111  /* an SSCC of 18 digits with its check digit */
};

/* The code of the symbology `name`: a name of the vexlo tool ("auto", "gtin14",
 * "gs1-bracketed", ...) or of VexloFontEncoder.h ("Gtin14", ...) in any case,
 * or the digits of a code. Returns the code, or -1 when there is no such
 * symbology; then `message` (when it fits `messageSize`) says so in the
 * tool's words, naming the symbologies to choose from, and is "" otherwise.
 * A null `name` is taken as ""; -2 when memory runs out. */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloSymbologyCode(const char* name, char* message, uint32_t messageSize);

/* ---- Encoding as every host does -----------------------------------------
 *
 * VexloEncode takes any data it can make a font text of. A host printing
 * labels also refuses what would not print faithfully, and says why:
 * VexloEncodeItem is that one rule for every host. */

enum VexloRefusalReason {
    VexloNotRefused = 0,
    VexloRefusedEmptyData = 1,         /* VexloEncode encodes it as a symbol without data; hosts refuse it */
    VexloRefusedEmptyWithTilde = 2,    /* empty data with the tilde option */
    VexloRefusedHumanReadableLong = 3, /* the human-readable text would not fit VexloTextBufferSize */
    VexloRefusedNoSymbol = 4,          /* a byte 128-255: Code 128 has no symbol for it */
    VexloRefusedZeroInElement = 5,     /* a zero byte in GTIN-14 or SSCC-18 data */
    VexloRefusedBracketInElement = 6,  /* '(' or ')' in GTIN-14 or SSCC-18 data */
    VexloRefusedFontTextLong = 7,      /* the font text would not fit VexloTextBufferSize */
    VexloRefusedDataLong = 8,          /* 2^31 - 1 bytes of data or more */
    VexloRefusedUnknownSymbology = 9,  /* a code that names no symbology */
    VexloRefusedZeroByte = 10,         /* a zero byte in the data, which would end it */
    VexloRefusedBadIdentifier = 11,    /* VexloGtin or VexloSscc data that is no such identifier */
    VexloRefusedGs1Errors = 12         /* with VexloStrictGs1: the GS1 check found errors */
};

/* Flags of VexloEncodeItem and VexloCheckGs1Data, to be or-ed together. */
enum VexloItemFlag {
    VexloTildeEscapes = 1,  /* decode "~dNNN" escapes first, as tildeOption 1 does */
    VexloCompactSymbol = 2, /* the shortest symbol (VexloEncodeCompact) instead of VexloEncode's */
    VexloBytesAsLatin1 = 4, /* name bytes 128-255 as the Latin-1 characters they are (see below) */
    VexloStrictGs1 = 8      /* refuse GS1 data in which the GS1 check finds errors */
};

/* A buffer of this many bytes holds any message of this library but the
 * lines of a GS1 report. */
enum { VexloRefusalMessageSize = 256 };

/* Why data was refused. Messages and positions name a byte 128-255 as the
 * user typed it: by default as UTF-8 (the character, positions counted in
 * characters, when the data is valid UTF-8; otherwise the byte, positions
 * counted in bytes). With VexloBytesAsLatin1 each byte of data taken
 * literally is the Latin-1 character of its value, for hosts whose strings
 * hold bytes as characters; the bytes that tilde escapes make are named as
 * by default, as the vexlo tool names them. Positions are in the decoded
 * data with the tilde escapes, but that of a zero byte, which is in the data
 * as given and counted by the data before it. */
typedef struct VexloRefusal {
    uint32_t structSize; /* sizeof(VexloRefusal), set by the caller */
    int32_t reason;      /* a VexloRefusalReason; VexloNotRefused when encoded */
    int32_t position;    /* the byte or character concerned, from 1; 0 for none */
    int32_t byteValue;   /* the byte of the data at the position, 0 for none */
    int32_t character; /* the Unicode character the message names there, -1 when it names a byte or nothing */
    char message[VexloRefusalMessageSize]; /* the reason in words; "" when encoded */
} VexloRefusal;

/* Encodes the first `dataLength` bytes of `data` for `symbology` (100-107,
 * VexloGtin or VexloSscc) as every host does: it refuses an unknown code,
 * empty data, a zero byte, VexloGtin or VexloSscc data that is no such
 * identifier (VexloRefusedBadIdentifier), with VexloStrictGs1 GS1 data in
 * which the GS1 check finds errors, and everything VexloEncode refuses, in
 * that order; then encodes with VexloEncode (or, with VexloCompactSymbol,
 * VexloEncodeCompact). A GTIN or SSCC is encoded as Gtin14 or Sscc18 encode
 * the digits before its check digit.
 *
 * The font text and the human-readable text, each with its zero byte, are
 * written to `fontText` and `humanReadable` when they fit their sizes
 * (VexloTextBufferSize always suffices). `refusal`, when not null, receives
 * why the data was refused, or VexloNotRefused, in the fields its
 * structSize covers. Returns a VexloRefusalReason (VexloNotRefused when both
 * texts were written); -1 when `data` is null, a buffer is too small for
 * its text or `flags` has a bit this library does not take; -2 when memory
 * runs out. */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloEncodeItem(int32_t symbology, const char* data, uint32_t dataLength,
                                                   int32_t flags, char* fontText, uint32_t fontTextSize,
                                                   char* humanReadable, uint32_t humanReadableSize,
                                                   VexloRefusal* refusal);

/* How VexloExplainRefusal names a byte 128-255 (see VexloRefusal): as UTF-8,
 * or each byte as the Latin-1 character U+0080-U+00FF it is. */
enum VexloByteNaming { VexloNameUtf8 = 0, VexloNameLatin1 = 1 };

/* Why VexloEncode(symbology, data, tildeOption, ...) with buffers of
 * VexloTextBufferSize bytes returns 0 for the zero-terminated `data`. It
 * answers VexloNotRefused exactly when VexloEncode encodes the data (empty
 * data and codes outside 100-107 included, which VexloEncode encodes).
 *
 * Returns a VexloRefusalReason; -1 for a null `data`, -2 when memory runs
 * out. `position` and `byteValue`, when not null, receive the byte
 * concerned (counted from 1 in bytes, in the decoded data with the tilde
 * option) and its value, or 0 and 0. The message (empty when the data is
 * not refused) and its zero byte are written to `message` when they fit
 * `messageSize`. `byteNaming` is a VexloByteNaming. */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloExplainRefusal(int16_t symbology, const char* data,
                                                       int16_t tildeOption, int16_t byteNaming,
                                                       int32_t* position, int32_t* byteValue, char* message,
                                                       uint32_t messageSize);

/* ---- The shortest symbol -------------------------------------------------
 *
 * VexloEncode writes the code sets by a fixed rule, and stored font texts
 * rely on it. VexloEncodeCompact takes the same arguments, gives the same
 * result and refuses the same data, but its font text has the fewest symbol
 * characters that carry the data: code sets, Shift and start character are
 * chosen by a shortest-path search, and GS1-128 bracketed data (105) gets an
 * FNC1 only after an element string whose AI is not of predefined length.
 * Readers decode both symbols to the same data.
 *
 * Data held in one code set (101-103) keeps VexloEncode's symbol, the only
 * one in that set; data VexloEncode hands over to the automatic code sets
 * gets the shortest symbol of 100. Raw GS1-128 (104) is the data as given
 * after the FNC1 lead-in. The one rule measured on the shortest symbol is the
 * longest font text: data is refused when this function's font text would
 * not fit VexloTextBufferSize, which may take data whose VexloEncode font
 * text would not fit. */
VEXLO_TOOLS_API int16_t VEXLO_CALL VexloEncodeCompact(int16_t symbology, const char* data,
                                                      int16_t tildeOption, char* fontText,
                                                      uint16_t fontTextSize, char* humanReadable,
                                                      uint16_t humanReadableSize);

/* ---- The GS1 check ------------------------------------------------------
 *
 * Checks GS1 data against the GS1 Barcode Syntax Dictionary: that each
 * Application Identifier (AI) exists, the characters, length and content of
 * its value (check digits, dates, country and currency codes, ...), the
 * pairings of AIs in the symbol, and what the symbology can and cannot carry.
 *
 * A problem's KIND names the rule broken, a word that stays the same from
 * release to release: a content rule of the GS1 Barcode Syntax Dictionary by
 * its name there ("csum", "yymmd0", "iso4217", ...), a character set
 * ("csetnumeric", "cset82", "cset39", "cset64"), or one of "length",
 * "unknownai", "brackets", "separator", "pairing", "exclusion", "repeat",
 * "digsigserial", "symbollength", "padding", "checkdigitgiven", "nodata",
 * "datalength"; later releases may add kinds.
 *
 * Positions and messages name a byte 128-255 as the user typed it: by
 * default as UTF-8 (the character, counted in characters, when the data is
 * valid UTF-8; otherwise the byte), with VexloBytesAsLatin1 as the Latin-1
 * character each byte is, for hosts whose strings hold bytes as characters.
 * A message quotes the data's characters beyond ASCII as \uXXXX, its other
 * bytes outside printable ASCII as \xNN. */

enum VexloGs1Severity { VexloGs1Error = 1, VexloGs1Warning = 2 };

/* One problem. The strings belong to the list it came from. */
typedef struct VexloGs1Problem {
    uint32_t structSize; /* sizeof(VexloGs1Problem), set by the caller */
    int32_t severity;    /* a VexloGs1Severity */
    int32_t position; /* the byte or character concerned, from 1, in the decoded data with the tilde flag */
    int32_t length;   /* how many bytes or characters from there the problem covers, at least 1 */
    const char* ai;   /* the AI's digits, "" where no AI is concerned */
    const char* kind; /* the rule broken */
    const char* message; /* a sentence without tabs or line breaks */
    const char* line; /* the problem as the vexlo tool prints it: "position N, (AI): error: MESSAGE [KIND]" */
} VexloGs1Problem;

/* The problems of a check, behind a handle. */
typedef struct VexloGs1Problems VexloGs1Problems;

/* Checks the zero-terminated `data` as VexloEncode would encode it with
 * `symbology` (104-107, VexloGtin or VexloSscc) and `flags`
 * (VexloTildeEscapes; VexloCompactSymbol,
 * by which the symbol's length is measured; VexloBytesAsLatin1; and
 * VexloStrictGs1, which changes nothing in the check).
 * `*problems` receives a list to be freed with VexloFreeGs1Problems, in the
 * order of the problems' positions. Returns the number of problems; -1 when
 * `data` or `problems` is null, `symbology` is no GS1 symbology or `flags`
 * holds another bit, -2 when memory runs out; then `*problems` is null. */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloCheckGs1Data(int32_t symbology, const char* data, int32_t flags,
                                                     VexloGs1Problems** problems);
/* The number of problems in `problems` (0 for null). */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloGs1ProblemCount(const VexloGs1Problems* problems);
/* Fills the fields of `problem` that its structSize covers with problem
 * `index` (from 0). Returns 0, or -1 for an index out of range or a null
 * argument. */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloGetGs1Problem(const VexloGs1Problems* problems, int32_t index,
                                                      VexloGs1Problem* problem);
/* Frees the list (null too); its strings go with it. */
VEXLO_TOOLS_API void VEXLO_CALL VexloFreeGs1Problems(VexloGs1Problems* problems);

/* The same check as a text report, one problem a line, with the UTF-8
 * naming:
 *
 *     POSITION <TAB> AI <TAB> SEVERITY <TAB> MESSAGE <TAB> KIND <LF>
 *
 * SEVERITY is "error" (the data is wrong for GS1 and should not be printed)
 * or "warning" (worth a look, such as an AI pairing that another barcode on
 * the item may complete). KIND came after the first four fields: a reader
 * that splits a line on tabs and takes the first four fields reads what it
 * always read; later releases may add fields after KIND, never before it.
 * `symbology` is 104-107 and tildeOption 1 decodes escapes, as for
 * VexloEncode. The report and its zero byte are written to `report` only
 * when they fit in `reportSize` bytes (a null `report` counts as size 0);
 * `reportNeeded`, when not null, receives the size the report needs with its
 * zero byte (1 when there is no problem). Returns the number of problems;
 * -1 when `data` is null or `symbology` is not 104-107, -2 when memory runs
 * out; then nothing is written at all. */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloCheckGs1(int16_t symbology, const char* data, int16_t tildeOption,
                                                 char* report, uint32_t reportSize, uint32_t* reportNeeded);

/* ---- Pictures ------------------------------------------------------------
 *
 * The symbol that a font text draws, with its quiet zones and, optionally,
 * the human-readable text under the bars. Sizes are in pixels (dots), or,
 * with a resolution, in millimetres rounded to whole dots, so that every bar
 * prints at its true width.
 *
 * The options sit behind a handle and are set by name, with their values as
 * text, so that every host has the same options, limits and messages. Each
 * host names them in its own convention, which the handle is made for.
 * The options, in C's names: module_width and height (in dots), dpi (the
 * printer's resolution), module_mm and height_mm (the same sizes in
 * millimetres, with dpi), quiet_zone (in modules), foreground and background
 * (colours) and text (whether to draw the human-readable text). Their
 * values, defaults and names in every host are in docs/c-api.md, as the
 * project's table of picture options gives them. Later releases may add
 * options; a host that does not set them gets their defaults. */

enum VexloOptionNaming {
    VexloNamesC = 0,         /* and Python: module_width, height_mm, foreground, text, ... */
    VexloNamesTool = 1,      /* module-width, height-mm, fg, ...: the tool's options without their dashes */
    VexloNamesJavaScript = 2 /* moduleWidth, heightMm, foreground, text, ... */
};

typedef struct VexloPictureOptions VexloPictureOptions;

/* New options with the defaults, their names in `naming`; null when memory
 * runs out or `naming` is no VexloOptionNaming. Free them with
 * VexloFreePictureOptions (which takes null too). */
VEXLO_TOOLS_API VexloPictureOptions* VEXLO_CALL VexloNewPictureOptions(int32_t naming);
VEXLO_TOOLS_API void VEXLO_CALL VexloFreePictureOptions(VexloPictureOptions* options);

enum VexloOptionResult {
    VexloOptionSet = 0,
    VexloOptionUnknown = -1, /* no option of that name */
    VexloOptionBadValue = -2 /* `message` says why; the option keeps its value */
};

/* Sets the option `name` to `value`, given as text: a whole number, a number
 * of millimetres (digits with a '.' and an exponent as C writes them, in any
 * locale), a colour RRGGBB (hex, "#" allowed) or "true"/"false", as the
 * option takes. Returns a VexloOptionResult (VexloOptionBadValue for null
 * options or value); `message` (when it fits `messageSize`;
 * VexloRefusalMessageSize always suffices) says why, naming the option as
 * the host does. */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloSetPictureOption(VexloPictureOptions* options, const char* name,
                                                         const char* value, char* message,
                                                         uint32_t messageSize);

enum VexloPictureResult {
    VexloDrawn = 0,
    VexloDrawBadFontText = -1, /* null, empty, too long, or a byte that is no font character */
    VexloDrawBadOptions = -2,  /* options that do not go together: `note` says which */
    VexloDrawTooLarge = -3,    /* more pixels than a PNG may have */
    VexloDrawNoMemory = -4
};

/* Whether `options` (null for the defaults) go together (a size in
 * millimetres needs a resolution, a size is given in dots or in millimetres,
 * and comes to 1 dot or more, ...), as the drawing functions judge them.
 * Returns VexloDrawn or VexloDrawBadOptions, with the reason in `message`
 * when it fits. */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloCheckPictureOptions(const VexloPictureOptions* options, char* message,
                                                            uint32_t messageSize);

/* Draws the symbol of the zero-terminated `fontText` (as VexloEncode writes
 * it: shorter than VexloTextBufferSize) with `humanReadable` (may be null)
 * under it, with `options` (null for the defaults).
 *
 * The picture is written to `picture` only when it fits `pictureSize`; an
 * SVG is followed by a zero byte. `pictureNeeded`, when not null, receives
 * the size it needs (the SVG's zero byte included). `note`, when not null,
 * receives sentences, one a line, with a zero byte: why the picture cannot
 * be drawn, or warnings about one that was (the X-dimension rounded to whole
 * dots; a quiet zone below 10 modules; bars not darker than the
 * background); it is cut to fit `noteSize`.
 *
 * With a resolution the PNG carries it in a pHYs chunk, and the SVG's width
 * and height are in millimetres (at 96 dpi, the CSS pixel, without one), with
 * a viewBox in dots. Returns a VexloPictureResult. */
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloDrawSvg(const char* fontText, const char* humanReadable,
                                                const VexloPictureOptions* options, char* picture,
                                                uint32_t pictureSize, uint32_t* pictureNeeded, char* note,
                                                uint32_t noteSize);
VEXLO_TOOLS_API int32_t VEXLO_CALL VexloDrawPng(const char* fontText, const char* humanReadable,
                                                const VexloPictureOptions* options, char* picture,
                                                uint32_t pictureSize, uint32_t* pictureNeeded, char* note,
                                                uint32_t noteSize);

#ifdef __cplusplus
}
#endif

#endif
