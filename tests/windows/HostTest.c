/* A Windows host: loads VexloFontEncoder.dll by name, finds VexloEncode by
 * name and runs the shared case table through it. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "../EncodeCases.h"
#include "VexloFontEncoder.h"

typedef int16_t(VEXLO_CALL* EncodeFunction)(int16_t, const char*, int16_t, char*, uint16_t, char*, uint16_t);

enum { BufferSize = 4096, Guard = 16, Sentinel = 0xA5 };

/* "CA C5 2C" -> the bytes and a zero byte; returns the count. */
static size_t FromHex(const char* hex, char* out) {
    size_t n = 0;
    unsigned int byte;
    while (sscanf(hex, " %2x", &byte) == 1) {
        out[n++] = (char)byte;
        hex = strchr(hex, ' ') ? strchr(hex, ' ') + 1 : hex + strlen(hex);
    }
    out[n] = '\0';
    return n;
}

/* The buffer holds `text` (or nothing when text is NULL) and sentinels. */
static int Holds(const unsigned char* buffer, const char* text) {
    size_t i = 0;
    if (text != NULL) {
        const size_t length = strlen(text);
        if (memcmp(buffer, text, length + 1) != 0) return 0;
        i = length + 1;
    }
    for (; i < BufferSize + Guard; ++i)
        if (buffer[i] != Sentinel) return 0;
    return 1;
}

int main(void) {
    HMODULE library = LoadLibraryA("VexloFontEncoder.dll");
    if (library == NULL) {
        fprintf(stderr, "cannot load VexloFontEncoder.dll (error %lu)\n", GetLastError());
        return 1;
    }
    EncodeFunction encode = (EncodeFunction)(void (*)(void))GetProcAddress(library, "VexloEncode");
    if (encode == NULL) {
        fprintf(stderr, "VexloFontEncoder.dll has no VexloEncode\n");
        return 1;
    }

    static unsigned char fontText[BufferSize + Guard], humanReadable[BufferSize + Guard];
    static char expectedFont[BufferSize];
    int passed = 0, failed = 0;
    for (size_t i = 0; i < VEXLO_ENCODE_CASE_COUNT; ++i) {
        const VexloEncodeCase* c = &VexloEncodeCases[i];
        memset(fontText, Sentinel, sizeof fontText);
        memset(humanReadable, Sentinel, sizeof humanReadable);
        const int16_t result = encode(c->symbology, c->data, c->tildeOption, (char*)fontText, BufferSize,
                                      (char*)humanReadable, BufferSize);
        if (c->fontText != NULL) FromHex(c->fontText, expectedFont);
        if (result == c->result && Holds(fontText, c->fontText ? expectedFont : NULL) &&
            Holds(humanReadable, c->humanReadable)) {
            ++passed;
        } else {
            ++failed;
            fprintf(stderr, "case %u (symbology %d, data '%s'): result %d\n", (unsigned)i, c->symbology,
                    c->data, result);
        }
    }
    FreeLibrary(library);
    printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
