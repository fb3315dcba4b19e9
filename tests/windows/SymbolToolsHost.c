/* A host of VexloSymbolTools, linked with its import library (or, natively,
 * with the shared library): runs VexloCheckGs1, VexloCheckGs1Data (with
 * either naming of bytes 128-255), VexloEncodeItem, VexloExplainRefusal and
 * VexloEncodeCompact on each line of standard input,
 * "SYMBOLOGY<TAB>TILDE<TAB>DATA" with \xNN and \\ escapes in DATA, and draws
 * the SVG and PNG of what VexloEncodeItem makes of it with picture options set
 * by name, and runs VexloSymbologyCode on each "name<TAB>SPELLING", and
 * prints what they give (a picture as its size and hash), so that each DLL's
 * answers can be compared with the native library's byte for byte. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "VexloSymbolTools.h"

enum { LineSize = 1 << 17 };

/* Prints each problem of VexloCheckGs1Data with `flags`: its severity,
 * position, length and line, the problems separated by '|'. */
static int PrintProblems(int16_t symbology, const char* data, int32_t flags) {
    VexloGs1Problems* problems = NULL;
    const int32_t count = VexloCheckGs1Data(symbology, data, flags, &problems);
    printf("problems %d %d", (int)flags, (int)count);
    for (int32_t i = 0; i < count; ++i) {
        VexloGs1Problem problem;
        problem.structSize = sizeof problem;
        if (VexloGetGs1Problem(problems, i, &problem) != 0) return 0;
        printf("%s%d %d %d %s", i == 0 ? " " : "|", (int)problem.severity, (int)problem.position,
               (int)problem.length, problem.line);
    }
    putchar('\n');
    VexloFreeGs1Problems(problems);
    return 1;
}

/* Picture options for the rows in turn, "NAME=VALUE" pairs as C names them;
 * the first is the defaults (no handle). */
static const char* const pictureOptions[][4] = {
    {NULL},
    {"module_width=3", "height=40", "text=false", NULL},
    {"dpi=300", "module_mm=0.338", "height_mm=10", "quiet_zone=5"},
    {"dpi=203", "foreground=1A237E", "background=#FFF8E1", NULL},
};
enum { PictureOptionSets = sizeof pictureOptions / sizeof pictureOptions[0] };

typedef int32_t(VEXLO_CALL* DrawFunction)(const char*, const char*, const VexloPictureOptions*, char*,
                                          uint32_t, uint32_t*, char*, uint32_t);

/* FNV-1a, to compare pictures without printing them. */
static uint32_t Hash(const char* bytes, uint32_t size) {
    uint32_t hash = 2166136261u;
    for (uint32_t i = 0; i < size; ++i) hash = (hash ^ (unsigned char)bytes[i]) * 16777619u;
    return hash;
}

/* Prints what `draw` gives: its result, the size needed, the picture's hash
 * and the note, its lines joined by '|'. */
static int PrintPicture(const char* kind, DrawFunction draw, const char* fontText, const char* humanReadable,
                        const VexloPictureOptions* options) {
    uint32_t needed = 0;
    char note[512] = "";
    const int32_t result = draw(fontText, humanReadable, options, NULL, 0, &needed, note, sizeof note);
    uint32_t hash = 0;
    if (result == VexloDrawn) {
        char* picture = malloc(needed);
        if (picture == NULL ||
            draw(fontText, humanReadable, options, picture, needed, NULL, NULL, 0) != result)
            return 0;
        hash = Hash(picture, needed);
        free(picture);
    }
    for (char* c = note; *c != '\0'; ++c)
        if (*c == '\n') *c = '|';
    printf("%s %d %u %08x %s\n", kind, result, (unsigned)needed, (unsigned)hash, note);
    return 1;
}

/* The SVG and PNG of what VexloEncodeItem makes of the data with the
 * `row`'s picture options; nothing for data it refuses. */
static int PrintPictures(int16_t symbology, const char* data, uint32_t length, int16_t tildeOption,
                         unsigned long row) {
    static char fontText[VexloTextBufferSize], humanReadable[VexloTextBufferSize];
    if (VexloEncodeItem(symbology, data, length, tildeOption == 1 ? VexloTildeEscapes : 0, fontText,
                        sizeof fontText, humanReadable, sizeof humanReadable, NULL) != VexloNotRefused)
        return 1;
    const char* const* given = pictureOptions[row % PictureOptionSets];
    VexloPictureOptions* options = given[0] != NULL ? VexloNewPictureOptions(VexloNamesC) : NULL;
    for (int i = 0; options != NULL && i < 4 && given[i] != NULL; ++i) {
        char name[32], message[VexloRefusalMessageSize];
        const size_t length = strcspn(given[i], "=");
        memcpy(name, given[i], length);
        name[length] = '\0';
        if (VexloSetPictureOption(options, name, given[i] + length + 1, message, sizeof message) !=
            VexloOptionSet) {
            fprintf(stderr, "%s: %s\n", given[i], message);
            return 0;
        }
    }
    const int printed = PrintPicture("svg", VexloDrawSvg, fontText, humanReadable, options) &&
                        PrintPicture("png", VexloDrawPng, fontText, humanReadable, options);
    VexloFreePictureOptions(options);
    return printed;
}

/* Decodes the escapes of `text` in place; returns the length. */
static uint32_t Unescape(char* text) {
    char* out = text;
    for (const char* in = text; *in != '\0';) {
        unsigned int byte;
        if (in[0] == '\\' && in[1] == 'x' && sscanf(in + 2, "%2x", &byte) == 1) {
            *out++ = (char)byte;
            in += 4;
        } else if (in[0] == '\\' && in[1] == '\\') {
            *out++ = '\\';
            in += 2;
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
    return (uint32_t)(out - text);
}

int main(void) {
    static char line[LineSize];
    for (unsigned long row = 0; fgets(line, sizeof line, stdin) != NULL; ++row) {
        line[strcspn(line, "\r\n")] = '\0';
        char* tilde = strchr(line, '\t');
        char* data = tilde != NULL ? strchr(tilde + 1, '\t') : NULL;
        if (tilde == NULL) {
            fprintf(stderr, "not SYMBOLOGY<TAB>TILDE<TAB>DATA: %s\n", line);
            return 2;
        }
        if (strncmp(line, "name\t", 5) == 0) {
            Unescape(tilde + 1);
            char message[VexloRefusalMessageSize] = "";
            const int32_t code = VexloSymbologyCode(tilde + 1, message, sizeof message);
            printf("name %d %s\n", code, message);
            continue;
        }
        if (data == NULL) {
            fprintf(stderr, "not SYMBOLOGY<TAB>TILDE<TAB>DATA: %s\n", line);
            return 2;
        }
        *tilde++ = '\0';
        *data++ = '\0';
        const uint32_t length = Unescape(data);
        const int16_t symbology = (int16_t)atoi(line), tildeOption = (int16_t)atoi(tilde);

        uint32_t needed = 0;
        const int32_t problems = VexloCheckGs1(symbology, data, tildeOption, NULL, 0, &needed);
        char* report = malloc(needed > 0 ? needed : 1);
        if (report == NULL) return 3;
        report[0] = '\0';
        if (problems >= 0 && VexloCheckGs1(symbology, data, tildeOption, report, needed, NULL) != problems)
            return 4;
        for (char* c = report; *c != '\0'; ++c)
            if (*c == '\n') *c = '|';
        printf("check %d %s\n", problems, report);
        free(report);
        if (!PrintProblems(symbology, data, tildeOption == 1 ? VexloTildeEscapes : 0) ||
            !PrintProblems(symbology, data, VexloBytesAsLatin1))
            return 6;

        int32_t position = -1, byteValue = -1;
        char message[VexloRefusalMessageSize] = "";
        const int32_t reason = VexloExplainRefusal(symbology, data, tildeOption, VexloNameUtf8, &position,
                                                   &byteValue, message, sizeof message);
        printf("refusal %d %d %d %s\n", reason, position, byteValue, message);

        static char fontText[VexloTextBufferSize], humanReadable[VexloTextBufferSize];
        VexloRefusal refusal;
        memset(&refusal, 0, sizeof refusal);
        refusal.structSize = sizeof refusal;
        const int32_t result =
            VexloEncodeItem(symbology, data, length, tildeOption == 1 ? VexloTildeEscapes : 0, fontText,
                            sizeof fontText, humanReadable, sizeof humanReadable, &refusal);
        printf("item %d %d %d %d %d %s", result, refusal.reason, refusal.position, refusal.byteValue,
               refusal.character, refusal.message);
        for (const char* c = result == VexloNotRefused ? fontText : ""; *c != '\0'; ++c)
            printf(" %02X", (unsigned char)*c);
        printf("\n");

        fontText[0] = '\0';
        printf("compact %d", VexloEncodeCompact(symbology, data, tildeOption, fontText, sizeof fontText,
                                                humanReadable, sizeof humanReadable));
        for (const char* c = fontText; *c != '\0'; ++c) printf(" %02X", (unsigned char)*c);
        putchar('\n');
        if (!PrintPictures(symbology, data, length, tildeOption, row)) return 5;
    }
    return 0;
}
