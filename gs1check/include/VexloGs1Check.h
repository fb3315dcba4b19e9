/* VexloGs1Check: checks GS1 data before it is encoded and printed, from the
 * GS1 Barcode Syntax Dictionary: that each Application Identifier (AI)
 * exists, the characters, length and content of its value (check digits,
 * dates, country and currency codes, ...), the pairings of AIs in the
 * symbol, and what the symbology can and cannot carry.
 *
 * The report lists one problem a line, in the order of their positions:
 *
 *     POSITION <TAB> AI <TAB> SEVERITY <TAB> MESSAGE <TAB> KIND <LF>
 *
 * POSITION is the byte of the data concerned, counted from 1 (in the decoded
 * data with the tilde option); AI is the Application Identifier's digits, or
 * empty where no AI is concerned; SEVERITY is "error" (the data is wrong for
 * GS1 and should not be printed) or "warning" (worth a look, such as an AI
 * pairing that another barcode on the item may complete); MESSAGE is a
 * sentence without tabs or line breaks; KIND names the rule broken, a word
 * that stays the same from release to release: a content rule of the GS1
 * Barcode Syntax Dictionary by its name there ("csum", "yymmd0", "iso4217",
 * ...), a character set ("csetnumeric", "cset82", "cset39", "cset64"), or
 * one of "length", "unknownai", "brackets", "separator", "pairing",
 * "exclusion", "repeat", "digsigserial", "symbollength", "padding",
 * "nodata", "datalength". Bytes of the data quoted in a message are written
 * as \xNN outside printable ASCII.
 *
 * KIND was added after the first four fields: a reader that splits a line on
 * tabs and takes the first four fields reads what it always read, and more
 * fields may follow KIND in later releases. */
#ifndef VEXLO_GS1_CHECK_H
#define VEXLO_GS1_CHECK_H

#include <stdint.h>

#if defined(__GNUC__)
#define VEXLO_GS1CHECK_API __attribute__((visibility("default")))
#else
#define VEXLO_GS1CHECK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Checks the zero-terminated `data` as VexloEncode would encode it with
 * `symbology`: 104 (GS1-128, raw element strings), 105 (GS1-128, "(AI)"
 * before each element string), 106 (GTIN-14) or 107 (SSCC-18). tildeOption 1
 * decodes "~dNNN" escapes first, as VexloEncode does.
 *
 * The report and its zero byte are written to `report` only when they fit
 * in `reportSize` bytes; otherwise `report` is left untouched. A null
 * `report` counts as size 0. `reportNeeded`, when not null, receives the size
 * the report needs with its zero byte (1 when there is no problem), so a host
 * can call once with a small buffer and again with one of that size.
 *
 * Returns the number of problems (lines of the report), errors and warnings
 * together; -1 when `data` is null or `symbology` is not 104-107, and -2 when
 * memory runs out; then nothing is written at all. */
VEXLO_GS1CHECK_API int32_t VexloCheckGs1(int16_t symbology, const char* data, int16_t tildeOption,
                                         char* report, uint32_t reportSize, uint32_t* reportNeeded);

#ifdef __cplusplus
}
#endif

#endif
