/* What the native libraries give, for the npm package's tests to compare
 * with, as JSON one item a line. Byte strings are JSON strings whose
 * characters U+0000-U+00FF are the bytes, as the package takes and returns
 * them; a text that was not written is null.
 *
 *   export_cases            the shared case table: each case with the texts
 *                           the table expects and those VexloEncode gives
 *   export_cases --compact  the same for the shortest symbol's case table
 *                           (CompactCases.h) and VexloEncodeCompact
 *   export_cases --native   for each line "check|explain|svg|png|compact|name
 *                           SYMBOLOGY TILDE HEXDATA [OPTIONS]" on standard
 *                           input, the report of VexloCheckGs1, the message
 *                           of VexloExplainRefusal naming bytes as Latin-1
 *                           (null when not refused), the picture VexloDrawSvg
 *                           or VexloDrawPng draws with the default options but
 *                           those OPTIONS sets, given as "name=value,..." with
 *                           the npm package's names, the font text of
 *                           VexloEncodeCompact (null when refused), or the
 *                           message of VexloSymbologyCode for the name DATA
 *                           ("" for a symbology) */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../../tests/CompactCases.h"
#include "../../tests/EncodeCases.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

static void PrintBytes(const unsigned char* bytes, size_t length) {
    putchar('"');
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] < 0x20 || bytes[i] > 0x7E || bytes[i] == '"' || bytes[i] == '\\')
            printf("\\u%04X", bytes[i]);
        else
            putchar(bytes[i]);
    }
    putchar('"');
}

static void PrintText(const char* text) {
    if (text == NULL)
        fputs("null", stdout);
    else
        PrintBytes((const unsigned char*)text, strlen(text));
}

/* "CA C5 2C" as the bytes it names. */
static void PrintHex(const char* hex) {
    if (hex == NULL) {
        fputs("null", stdout);
        return;
    }
    unsigned char bytes[VexloTextBufferSize];
    size_t length = 0;
    unsigned int byte;
    int used;
    while (length < VexloTextBufferSize && sscanf(hex, " %2x%n", &byte, &used) == 1) {
        bytes[length++] = (unsigned char)byte;
        hex += used;
    }
    PrintBytes(bytes, length);
}

/* A buffer the library left untouched still holds no zero byte. */
static void PrintOutput(const char* buffer) {
    const char* end = memchr(buffer, '\0', VexloTextBufferSize);
    if (end == NULL)
        fputs("null", stdout);
    else
        PrintBytes((const unsigned char*)buffer, (size_t)(end - buffer));
}

/* New picture options with those of `text`, "name=value,..." as the npm
 * package names them; null for an option the library refuses. */
static VexloPictureOptions* PictureOptions(const char* text) {
    VexloPictureOptions* options = VexloNewPictureOptions(VexloNamesJavaScript);
    char name[32], value[64], message[VexloRefusalMessageSize];
    int used;
    while (options != NULL && sscanf(text, " %31[^=]=%63[^,\n]%n", name, value, &used) == 2) {
        if (VexloSetPictureOption(options, name, value, message, sizeof message) != VexloOptionSet) {
            fprintf(stderr, "export_cases: %s\n", message);
            VexloFreePictureOptions(options);
            return NULL;
        }
        text += used;
        if (*text == ',') ++text;
    }
    return options;
}

/* The report or picture of one request line, printed. */
static int PrintNative(const char* line) {
    char kind[8];
    int symbology, tilde, used;
    if (sscanf(line, "%7s %d %d %n", kind, &symbology, &tilde, &used) != 3) return 0;
    static char data[1 << 16];
    size_t length = 0;
    unsigned int byte;
    const char* hex = line + used;
    for (; length + 1 < sizeof data && isxdigit((unsigned char)hex[0]) && isxdigit((unsigned char)hex[1]) &&
           sscanf(hex, "%2x", &byte) == 1;
         hex += 2)
        data[length++] = (char)byte;
    data[length] = '\0';
    uint32_t needed = 0;
    char* out = NULL;
    if (strcmp(kind, "check") == 0) {
        if (VexloCheckGs1((int16_t)symbology, data, (int16_t)tilde, NULL, 0, &needed) >= 0 &&
            (out = malloc(needed)) != NULL)
            VexloCheckGs1((int16_t)symbology, data, (int16_t)tilde, out, needed, &needed);
        PrintText(out);
    } else if (strcmp(kind, "explain") == 0) {
        static char message[VexloRefusalMessageSize];
        int32_t position, byteValue;
        const int32_t reason = VexloExplainRefusal((int16_t)symbology, data, (int16_t)tilde, VexloNameLatin1,
                                                   &position, &byteValue, message, sizeof message);
        PrintText(reason > 0 ? message : NULL);
    } else if (strcmp(kind, "svg") == 0 || strcmp(kind, "png") == 0) {
        const int isPng = kind[0] == 'p';
        int32_t(VEXLO_CALL * draw)(const char*, const char*, const VexloPictureOptions*, char*, uint32_t,
                                   uint32_t*, char*, uint32_t) = isPng ? VexloDrawPng : VexloDrawSvg;
        static char fontText[VexloTextBufferSize], humanReadable[VexloTextBufferSize];
        VexloPictureOptions* options = PictureOptions(hex);
        if (options == NULL) return 0;
        if (VexloEncode((int16_t)symbology, data, (int16_t)tilde, fontText, VexloTextBufferSize,
                        humanReadable, VexloTextBufferSize) == 1 &&
            draw(fontText, humanReadable, options, NULL, 0, &needed, NULL, 0) == VexloDrawn &&
            (out = malloc(needed)) != NULL)
            draw(fontText, humanReadable, options, out, needed, &needed, NULL, 0);
        VexloFreePictureOptions(options);
        /* An SVG ends with a zero byte; a PNG is all its bytes. */
        if (out == NULL)
            PrintText(NULL);
        else
            PrintBytes((const unsigned char*)out, isPng ? needed : needed - 1);
    } else if (strcmp(kind, "name") == 0) {
        static char message[VexloRefusalMessageSize];
        message[0] = '\0';
        VexloSymbologyCode(data, message, sizeof message);
        PrintText(message);
    } else if (strcmp(kind, "compact") == 0) {
        static char fontText[VexloTextBufferSize], humanReadable[VexloTextBufferSize];
        if (VexloEncodeCompact((int16_t)symbology, data, (int16_t)tilde, fontText, VexloTextBufferSize,
                               humanReadable, VexloTextBufferSize) == 1 &&
            (out = malloc(strlen(fontText) + 1)) != NULL)
            strcpy(out, fontText);
        PrintText(out);
    } else {
        return 0;
    }
    putchar('\n');
    free(out);
    return 1;
}

typedef int16_t(VEXLO_CALL* EncodeFunction)(int16_t, const char*, int16_t, char*, uint16_t, char*, uint16_t);

/* Each case with the texts the table expects and those `encode` gives. */
static void PrintCases(const VexloEncodeCase* cases, size_t count, EncodeFunction encode) {
    static char fontText[VexloTextBufferSize], humanReadable[VexloTextBufferSize];
    for (size_t i = 0; i < count; ++i) {
        const VexloEncodeCase* c = &cases[i];
        memset(fontText, 0xA5, sizeof fontText);
        memset(humanReadable, 0xA5, sizeof humanReadable);
        const int result = encode(c->symbology, c->data, c->tildeOption, fontText, VexloTextBufferSize,
                                  humanReadable, VexloTextBufferSize);
        printf("{\"name\": \"%s\", \"symbology\": %d, \"tildeOption\": %d, \"data\": ", c->name, c->symbology,
               c->tildeOption);
        PrintText(c->data);
        printf(", \"result\": %d, \"fontText\": ", c->result);
        PrintHex(c->fontText);
        fputs(", \"humanReadable\": ", stdout);
        PrintText(c->humanReadable);
        printf(", \"native\": {\"result\": %d, \"fontText\": ", result);
        PrintOutput(fontText);
        fputs(", \"humanReadable\": ", stdout);
        PrintOutput(humanReadable);
        puts("}}");
    }
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "--native") == 0) {
        static char line[1 << 18];
        while (fgets(line, sizeof line, stdin) != NULL)
            if (!PrintNative(line)) {
                fprintf(stderr, "export_cases: cannot read the request %s", line);
                return 2;
            }
        return ferror(stdout) ? 1 : 0;
    }
    if (argc == 2 && strcmp(argv[1], "--compact") == 0)
        PrintCases(VexloCompactCases, VEXLO_COMPACT_CASE_COUNT, VexloEncodeCompact);
    else
        PrintCases(VexloEncodeCases, VEXLO_ENCODE_CASE_COUNT, VexloEncode);
    return ferror(stdout) ? 1 : 0;
}
