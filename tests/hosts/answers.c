/* The C interface's answers to the rows of agreement.tsv, as a C host (and
 * the Windows DLLs under Wine) gives them: the symbology through
 * VexloSymbologyCode, the data through VexloEncodeItem, the GS1 check
 * through VexloCheckGs1Data, pictures through the picture options' handle
 * and VexloDrawSvg or VexloDrawPng. One line a row, which hosts.py reads:
 *     encoded <TAB> FONT TEXT, HEX <TAB> HUMAN-READABLE TEXT, HEX
 *     refused <TAB> POSITION <TAB> BYTE <TAB> CHARACTER <TAB> MESSAGE
 *     drawn <TAB> FILE OF THE PICTURE [<TAB> WARNING]...
 *     checked <TAB> COUNT, and a line for each problem:
 *     problem <TAB> POSITION <TAB> LENGTH <TAB> AI <TAB> SEVERITY <TAB> KIND <TAB> MESSAGE <TAB> LINE
 * Usage: answers AGREEMENT.TSV FOLDER (where the pictures go). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "VexloSymbolTools.h"

enum { LineSize = 4096, Columns = 6, NoteSize = 1024 };

/* The columns of agreement.tsv. */
typedef struct Row {
    const char* kind;
    const char* symbology;
    const char* data;
    const char* flags;
    char* options;
    const char* why;
} Row;

static void printHex(const char* text) {
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p)
        printf("%s%02X", p == (const unsigned char*)text ? "" : " ", *p);
}

static void printRefused(const char* message) { printf("refused\t0\t0\t-1\t%s\n", message); }

/* Splits `line` at its tabs into the row's columns; 0 when it has too few. */
static int split(char* line, Row* row) {
    char* fields[Columns];
    for (int count = 0; count < Columns; ++count) {
        fields[count] = line;
        char* tab = strchr(line, '\t');
        if (!tab) {
            if (count + 1 != Columns) return 0;
            break;
        }
        *tab = '\0';
        line = tab + 1;
    }
    row->kind = fields[0];
    row->symbology = fields[1];
    row->data = fields[2];
    row->flags = fields[3];
    row->options = fields[4];
    row->why = fields[5];
    return 1;
}

/* Whether the space-separated `flags` holds `flag`. */
static int hasFlag(const char* flags, const char* flag) {
    const size_t length = strlen(flag);
    for (const char* p = strstr(flags, flag); p; p = strstr(p + 1, flag))
        if ((p == flags || p[-1] == ' ') && (p[length] == '\0' || p[length] == ' ')) return 1;
    return 0;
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

/* New options with each NAME=VALUE of `settings` (space-separated) set and
 * checked, as the tool takes them before any data; null, with the refusal
 * printed as the row's answer, when they cannot be used. */
static VexloPictureOptions* newOptions(char* settings) {
    char message[VexloRefusalMessageSize];
    VexloPictureOptions* options = VexloNewPictureOptions(VexloNamesC);
    if (!options) {
        fprintf(stderr, "out of memory\n");
        exit(3);
    }
    for (char* setting = strtok(settings, " "); setting; setting = strtok(NULL, " ")) {
        char* equals = strchr(setting, '=');
        if (!equals) {
            fprintf(stderr, "no '=' in option '%s'\n", setting);
            exit(2);
        }
        *equals = '\0';
        if (VexloSetPictureOption(options, setting, equals + 1, message, sizeof message) != VexloOptionSet) {
            printRefused(message);
            VexloFreePictureOptions(options);
            return NULL;
        }
    }
    if (VexloCheckPictureOptions(options, message, sizeof message) != VexloDrawn) {
        printRefused(message);
        VexloFreePictureOptions(options);
        return NULL;
    }
    return options;
}

typedef int32_t(VEXLO_CALL* DrawFunction)(const char*, const char*, const VexloPictureOptions*, char*,
                                          uint32_t, uint32_t*, char*, uint32_t);

/* Draws the picture into FOLDER/row-N.KIND; prints the answer. */
static void draw(const Row* row, const char* font, const char* human, const VexloPictureOptions* options,
                 const char* folder, int number) {
    const int svg = strcmp(row->kind, "svg") == 0;
    const DrawFunction function = svg ? VexloDrawSvg : VexloDrawPng;
    char note[NoteSize], path[512];
    uint32_t needed = 0;
    if (function(font, human, options, NULL, 0, &needed, note, sizeof note) != VexloDrawn) {
        printRefused(strtok(note, "\n"));
        return;
    }
    char* picture = malloc(needed);
    if (!picture ||
        function(font, human, options, picture, needed, &needed, note, sizeof note) != VexloDrawn) {
        fprintf(stderr, "cannot draw the picture of row %d\n", number);
        exit(3);
    }
    snprintf(path, sizeof path, "%s/row-%d.%s", folder, number, row->kind);
    FILE* file = fopen(path, "wb");
    const uint32_t size = svg ? needed - 1 : needed; /* an SVG without its zero byte */
    if (!file || fwrite(picture, 1, size, file) != size || fclose(file) != 0) {
        fprintf(stderr, "cannot write %s\n", path);
        exit(3);
    }
    printf("drawn\t%s", path);
    for (char* warning = strtok(note, "\n"); warning; warning = strtok(NULL, "\n")) printf("\t%s", warning);
    printf("\n");
    free(picture);
}

/* The problems of the GS1 check of the data, or null where the check takes
 * no data of the symbology (-1). */
static VexloGs1Problems* check(int32_t symbology, const char* data, int32_t flags) {
    VexloGs1Problems* problems = NULL;
    if (VexloCheckGs1Data(symbology, data, flags, &problems) < -1) {
        fprintf(stderr, "out of memory\n");
        exit(3);
    }
    return problems;
}

static void printProblems(const VexloGs1Problems* problems) {
    if (!problems) return;
    const int32_t count = VexloGs1ProblemCount(problems);
    printf("problems\t%d\n", (int)count);
    for (int32_t i = 0; i < count; ++i) {
        VexloGs1Problem problem;
        problem.structSize = sizeof problem;
        if (VexloGetGs1Problem(problems, i, &problem) != 0) exit(3);
        printf("problem\t%d\t%d\t%s\t%s\t%s\t%s\t%s\n", (int)problem.position, (int)problem.length,
               problem.ai, problem.severity == VexloGs1Error ? "error" : "warning", problem.kind,
               problem.message, problem.line);
    }
}

static void answer(Row* row, const char* folder, int number) {
    static char data[LineSize], font[VexloTextBufferSize], human[VexloTextBufferSize];
    char message[VexloRefusalMessageSize];
    const int picture = strcmp(row->kind, "svg") == 0 || strcmp(row->kind, "png") == 0;
    VexloPictureOptions* options = NULL;
    if (picture && !(options = newOptions(row->options))) return;
    const int32_t symbology = VexloSymbologyCode(row->symbology, message, sizeof message);
    const uint32_t length = decode(row->data, data);
    const int32_t flags = (hasFlag(row->flags, "tilde") ? VexloTildeEscapes : 0) |
                          (hasFlag(row->flags, "compact") ? VexloCompactSymbol : 0) |
                          (hasFlag(row->flags, "strict") ? VexloStrictGs1 : 0);
    const int checkOnly = strcmp(row->kind, "check") == 0;
    VexloGs1Problems* problems = NULL;
    VexloRefusal refusal;
    memset(&refusal, 0, sizeof refusal);
    refusal.structSize = sizeof refusal;
    if (symbology >= 0 && (checkOnly || !hasFlag(row->flags, "nocheck")))
        problems = check(symbology, data, flags & (VexloTildeEscapes | VexloCompactSymbol));
    if (symbology < 0) {
        printRefused(message);
    } else if ((checkOnly || (flags & VexloStrictGs1)) && !problems) {
        /* The GS1 check, or strict, asked for data the check does not take
         * or with the check turned off: the hosts' options, which each host
         * refuses in its own words, and the C interface has none. */
        printRefused("");
    } else if (checkOnly) {
        printf("checked\n");
    } else if (VexloEncodeItem(symbology, data, length, flags, font, sizeof font, human, sizeof human,
                               &refusal) != VexloNotRefused) {
        printf("refused\t%d\t%d\t%d\t%s\n", (int)refusal.position, (int)refusal.byteValue,
               (int)refusal.character, refusal.message);
    } else if (picture) {
        draw(row, font, human, options, folder, number);
    } else {
        printf("encoded\t");
        printHex(font);
        printf("\t");
        printHex(human);
        printf("\n");
    }
    printProblems(problems);
    VexloFreeGs1Problems(problems);
    VexloFreePictureOptions(options);
}

int main(int argc, char** argv) {
    static char line[LineSize];
    int header = 1, number = 0;
    FILE* table = argc == 3 ? fopen(argv[1], "rb") : NULL;
    if (!table) {
        fprintf(stderr, "usage: answers AGREEMENT.TSV FOLDER\n");
        return 2;
    }
    while (fgets(line, sizeof line, table)) {
        Row row;
        line[strcspn(line, "\r\n")] = '\0';
        if (!line[0] || line[0] == '#') continue;
        if (header) { /* the names of the columns */
            header = 0;
            continue;
        }
        if (!split(line, &row)) {
            fprintf(stderr, "a row without %d columns: %s\n", Columns, line);
            return 2;
        }
        answer(&row, argv[2], ++number);
    }
    fclose(table);
    return 0;
}
