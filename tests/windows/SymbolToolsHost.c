/* A host of VexloSymbolTools, linked with its import library (or, natively,
 * with the shared library): runs VexloCheckGs1, VexloEncodeItem,
 * VexloExplainRefusal and VexloEncodeCompact on each line of standard input,
 * "SYMBOLOGY<TAB>TILDE<TAB>DATA" with \xNN and \\ escapes in DATA, and
 * VexloSymbologyCode on each "name<TAB>SPELLING", and prints what they give,
 * so that each DLL's answers can be compared with the native library's byte
 * for byte. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "VexloSymbolTools.h"

enum { LineSize = 1 << 17 };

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
    while (fgets(line, sizeof line, stdin) != NULL) {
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
    }
    return 0;
}
