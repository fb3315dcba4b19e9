/* Encodes one GTIN-14 through the installed library and checks the texts. */
#include <VexloFontEncoder.h>
#include <stdio.h>
#include <string.h>

int main(void) {
    char fontText[64], humanReadable[64];
    const char expected[] = "\xCB\xC8\x21\x2C\x42\x58\x6E\x7A\x2C\x3F\x6A\xCC";
    if (VexloEncode(Gtin14, "1234567890123", 0, fontText, sizeof fontText, humanReadable,
                    sizeof humanReadable) != 1 ||
        strcmp(fontText, expected) != 0 || strcmp(humanReadable, "(01)12345678901231") != 0) {
        fprintf(stderr, "unexpected result from the installed library\n");
        return 1;
    }
    printf("installed library: %s\n", humanReadable);
    return 0;
}
