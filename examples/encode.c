/* The smallest host: encodes one GTIN-14 and prints the font text as hex
 * bytes and the human-readable text. */
#include <stdio.h>

#include "VexloFontEncoder.h"

int main(int argc, char** argv) {
    const char* data = argc > 1 ? argv[1] : "1234567890123";
    char fontText[256];
    char humanReadable[256];
    if (VexloEncode(Gtin14, data, 0, fontText, sizeof fontText, humanReadable, sizeof humanReadable) != 1) {
        fprintf(stderr, "'%s' was refused\n", data);
        return 1;
    }
    for (const char* p = fontText; *p != '\0'; ++p) printf("%02X ", (unsigned char)*p);
    printf("\n%s\n", humanReadable);
    return 0;
}
