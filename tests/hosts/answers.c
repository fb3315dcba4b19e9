/* The C interface's answers to the rows of agreement.tsv, as a C host (and
 * the Windows DLLs under Wine) gives them: the symbology through
 * VexloSymbologyCode, the data through VexloEncodeItem, pictures through the
 * picture options' handle and VexloDrawSvg. One line a row, which hosts.py
 * reads:
 *     encoded <TAB> FONT TEXT, HEX <TAB> HUMAN-READABLE TEXT, HEX
 *     refused <TAB> MESSAGE
 *     drawn <TAB> FILE OF THE SVG [<TAB> WARNING]...
 * Usage: answers AGREEMENT.TSV FOLDER (where the pictures go). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "VexloSymbolTools.h"

enum { LineSize = 4096, Columns = 6 };

static void printHex(const char* text) {
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p)
        printf("%s%02X", p == (const unsigned char*)text ? "" : " ", *p);
}

/* Splits `line` at its tabs into Columns fields, "" for those missing. */
static void split(char* line, char* fields[Columns]) {
    int count = 0;
    for (char* field = line; count < Columns;) {
        fields[count++] = field;
        char* tab = strchr(field, '\t');
        if (!tab) break;
        *tab = '\0';
        field = tab + 1;
    }
    for (int i = count; i < Columns; ++i) fields[i] = "";
}

/* The row's data, "\xNN" decoded to the byte NN; returns its length. */
static uint32_t decode(const char* text, char* data) {
    uint32_t length = 0;
    for (const char* p = text; *p;) {
        unsigned value;
        if (p[0] == '\\' && p[1] == 'x' && sscanf(p + 2, "%2x", &value) == 1) {
            data[length++] = (char)value;
            p += 4;
        } else {
            data[length++] = *p++;
        }
    }
    data[length] = '\0';
    return length;
}

/* Sets each NAME=VALUE of `settings` (space-separated); 0, or -1 with the
 * message printed as the row's answer. */
static int setOptions(VexloPictureOptions* options, char* settings) {
    for (char* setting = strtok(settings, " "); setting; setting = strtok(NULL, " ")) {
        char* equals = strchr(setting, '=');
        char message[VexloRefusalMessageSize];
        if (!equals) {
            fprintf(stderr, "no '=' in option '%s'\n", setting);
            exit(2);
        }
        *equals = '\0';
        if (VexloSetPictureOption(options, setting, equals + 1, message, sizeof message) != VexloOptionSet) {
            printf("refused\t%s\n", message);
            return -1;
        }
    }
    return 0;
}

static void draw(const char* font, const char* human, char* settings, const char* folder, int row) {
    VexloPictureOptions* options = VexloNewPictureOptions(VexloNamesC);
    char note[1024], path[512], message[VexloRefusalMessageSize];
    uint32_t needed = 0;
    if (!options || setOptions(options, settings) != 0) {
        VexloFreePictureOptions(options);
        return;
    }
    if (VexloCheckPictureOptions(options, message, sizeof message) != VexloDrawn) {
        printf("refused\t%s\n", message);
    } else if (VexloDrawSvg(font, human, options, NULL, 0, &needed, note, sizeof note) != VexloDrawn) {
        printf("refused\t%s\n", strtok(note, "\n"));
    } else {
        char* svg = malloc(needed);
        VexloDrawSvg(font, human, options, svg, needed, &needed, note, sizeof note);
        snprintf(path, sizeof path, "%s/row-%d.svg", folder, row);
        FILE* file = fopen(path, "wb");
        if (!svg || !file || fwrite(svg, 1, needed - 1, file) != needed - 1 || fclose(file) != 0) {
            fprintf(stderr, "cannot write %s\n", path);
            exit(3);
        }
        printf("drawn\t%s", path);
        for (char* warning = strtok(note, "\n"); warning; warning = strtok(NULL, "\n"))
            printf("\t%s", warning);
        printf("\n");
        free(svg);
    }
    VexloFreePictureOptions(options);
}

int main(int argc, char** argv) {
    static char line[LineSize], data[LineSize], font[VexloTextBufferSize], human[VexloTextBufferSize];
    char message[VexloRefusalMessageSize];
    int header = 1, row = 0;
    FILE* table = argc == 3 ? fopen(argv[1], "rb") : NULL;
    if (!table) {
        fprintf(stderr, "usage: answers AGREEMENT.TSV FOLDER\n");
        return 2;
    }
    while (fgets(line, sizeof line, table)) {
        line[strcspn(line, "\r\n")] = '\0';
        char* fields[Columns]; /* kind, symbology, data, tilde, options, why */
        if (!line[0] || line[0] == '#') continue;
        if (header) { /* the names of the columns */
            header = 0;
            continue;
        }
        split(line, fields);
        ++row;
        int32_t symbology = VexloSymbologyCode(fields[1], message, sizeof message);
        if (symbology < 0) {
            printf("refused\t%s\n", message);
            continue;
        }
        VexloRefusal refusal;
        memset(&refusal, 0, sizeof refusal);
        refusal.structSize = sizeof refusal;
        uint32_t length = decode(fields[2], data);
        int32_t flags = strcmp(fields[3], "1") == 0 ? VexloTildeEscapes : 0;
        if (VexloEncodeItem(symbology, data, length, flags, font, sizeof font, human, sizeof human,
                            &refusal) != VexloNotRefused) {
            printf("refused\t%s\n", refusal.message);
        } else if (strcmp(fields[0], "svg") == 0) {
            draw(font, human, fields[4], argv[2], row);
        } else {
            printf("encoded\t");
            printHex(font);
            printf("\t");
            printHex(human);
            printf("\n");
        }
    }
    return 0;
}
