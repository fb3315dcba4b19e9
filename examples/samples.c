/* Encodes sample data of every symbology and prints the font text as hex
 * bytes and the human-readable text. */
#include <stdio.h>

#include "VexloFontEncoder.h"

struct Sample {
    int16_t symbology;
    const char* name;
    const char* data;
    int16_t tildeOption;
};

static const struct Sample samples[] = {
    {Code128Auto, "Code128Auto", "Hello World 12345", 0},
    {Code128A, "Code128A", "HELLO~d009WORLD", 1},
    {Code128B, "Code128B", "Part No. ab-42", 0},
    {Code128C, "Code128C", "0123456789", 0},
    {Gs1128, "Gs1128", "0112345678901231", 0},
    {Gs1128Bracketed, "Gs1128Bracketed", "(01)12345678901231(10)ABC123", 0},
    {Gtin14, "Gtin14", "1234567890123", 0},
    {Sscc18, "Sscc18", "12345678901234567", 0},
};

int main(void) {
    int failures = 0;
    for (size_t i = 0; i < sizeof samples / sizeof samples[0]; ++i) {
        char fontText[4096];
        char humanReadable[4096];
        const struct Sample* s = &samples[i];
        if (VexloEncode(s->symbology, s->data, s->tildeOption, fontText, sizeof fontText, humanReadable,
                        sizeof humanReadable) != 1) {
            fprintf(stderr, "%s: '%s' was refused\n", s->name, s->data);
            ++failures;
            continue;
        }
        printf("%-16s %-30s font text:", s->name, s->data);
        for (const char* p = fontText; *p != '\0'; ++p) printf(" %02X", (unsigned char)*p);
        printf("\n%-16s %-30s human-readable: %s\n", "", "", humanReadable);
    }
    return failures == 0 ? 0 : 1;
}
