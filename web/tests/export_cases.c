/* Prints the shared case table as JSON, one case a line, for the npm
 * package's tests: each case with the texts the table expects and those the
 * native library gives for it. Byte strings are JSON strings whose
 * characters U+0000-U+00FF are the bytes, as the package takes and returns
 * them; a text that was not written is null. */
#include <stdio.h>
#include <string.h>

#include "../../tests/EncodeCases.h"
#include "VexloFontEncoder.h"

enum { BufferSize = 4096 };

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
    unsigned char bytes[BufferSize];
    size_t length = 0;
    unsigned int byte;
    int used;
    while (length < BufferSize && sscanf(hex, " %2x%n", &byte, &used) == 1) {
        bytes[length++] = (unsigned char)byte;
        hex += used;
    }
    PrintBytes(bytes, length);
}

/* A buffer the library left untouched still holds no zero byte. */
static void PrintOutput(const char* buffer) {
    const char* end = memchr(buffer, '\0', BufferSize);
    if (end == NULL)
        fputs("null", stdout);
    else
        PrintBytes((const unsigned char*)buffer, (size_t)(end - buffer));
}

int main(void) {
    static char fontText[BufferSize], humanReadable[BufferSize];
    for (size_t i = 0; i < VEXLO_ENCODE_CASE_COUNT; ++i) {
        const VexloEncodeCase* c = &VexloEncodeCases[i];
        memset(fontText, 0xA5, sizeof fontText);
        memset(humanReadable, 0xA5, sizeof humanReadable);
        const int result = VexloEncode(c->symbology, c->data, c->tildeOption, fontText, BufferSize,
                                       humanReadable, BufferSize);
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
    return ferror(stdout) ? 1 : 0;
}
