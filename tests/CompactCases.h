/* Cases of VexloEncodeCompact with buffers of 4096 bytes, shared by every
 * host test of the shortest symbol, in the form of EncodeCases.h. Each font
 * text is worked out by hand from the rules in docs/c-api.md ("The shortest
 * symbol"): the fewest symbols, and where several sequences of code sets are
 * as short, the one those rules choose. */
#ifndef VEXLO_COMPACT_CASES_H
#define VEXLO_COMPACT_CASES_H

#include "EncodeCases.h"

/* clang-format off */
static const VexloEncodeCase VexloCompactCases[] = {
    {"compact_auto_ten_digits", 100, "0123456789", 0, 1, "CB 21 37 4D 63 79 69 CC", "0123456789"},
    {"compact_auto_one_pair", 100, "12", 0, 1, "CB 2C 2E CC", "12"},
    {"compact_auto_pairs_not_worth_a_change", 100, "x12y34z", 0, 1, "CA 78 31 32 79 33 34 7A 47 CC", "x12y34z"},
    {"compact_auto_tie_goes_to_set_c", 100, "12A", 0, 1, "CB 2C C6 41 24 CC", "12A"},
    {"compact_auto_odd_digits", 100, "123", 0, 1, "CB 2C C6 33 61 CC", "123"},
    {"compact_auto_pairs_then_letter", 100, "1234A", 0, 1, "CB 2C 42 C6 41 C8 CC", "1234A"},
    {"compact_auto_letter_then_pairs", 100, "A1234", 0, 1, "CA 41 C5 2C 42 C1 CC", "A1234"},
    {"compact_auto_tie_stays_in_set", 100, "A123", 0, 1, "CA 41 31 32 33 C1 CC", "A123"},
    {"compact_auto_shift_to_a", 100, "a\tb", 0, 1, "CA 61 C4 69 62 38 CC", "a\tb"},
    {"compact_auto_shift_to_b", 100, "\ta\t", 0, 1, "C9 69 C4 61 69 43 CC", "\ta\t"},
    {"compact_auto_change_beats_two_shifts", 100, "\t\tab", 0, 1, "C9 69 69 C6 61 62 6F CC", "\t\tab"},
    {"compact_auto_tie_shifts_rather_than_changes", 100, "a\t\tb", 0, 1, "CA 61 C4 69 C4 69 62 79 CC", "a\t\tb"},
    {"compact_auto_empty", 100, "", 0, 1, "CB 22 CC", ""},
    {"compact_set_a_held", 101, "HELLO", 0, 1, "C9 48 45 4C 4C 4F 47 CC", "HELLO"},
    {"compact_set_a_handed_over", 101, "Aa1234", 0, 1, "CA 41 61 C5 2C 42 5D CC", "Aa1234"},
    {"compact_set_a_empty", 101, "", 0, 1, "C9 C0 CC", ""},
    {"compact_set_b_held", 102, "1234", 0, 1, "CA 31 32 33 34 78 CC", "1234"},
    {"compact_set_c_held_odd", 103, "12345", 0, 1, "CB 2C 42 C6 35 56 CC", "12345"},
    {"compact_set_c_handed_over", 103, "12A4", 0, 1, "CB 2C C6 41 34 74 CC", "12A4"},
    {"compact_gs1_raw_pairs", 104, "0112345678901231", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "0112345678901231"},
    {"compact_gs1_raw_letters", 104, "ABC", 0, 1, "CA C8 41 42 43 C8 CC", "ABC"},
    {"compact_gs1_four_ais", 105, "(01)09506000134352(10)ABC123(17)261231(3103)001250", 0, 1, "CB C8 21 29 52 5C C0 2D 4B 54 2A C6 41 42 43 31 C5 37 C8 31 3A 2C 3F 3F 23 C0 2C 52 C3 CC", "(01)09506000134352(10)ABC123(17)261231(3103)001250"},
    {"compact_gs1_46_data_characters", 105, "(01)09506000134352(17)261231(3103)001250(11)250101(10)AB", 0, 1, "CB C8 21 29 52 5C C0 2D 4B 54 31 3A 2C 3F 3F 23 C0 2C 52 2B 39 21 21 2A C6 41 42 4E CC", "(01)09506000134352(17)261231(3103)001250(11)250101(10)AB"},
    {"compact_gs1_variable_ais_keep_fnc1", 105, "(10)ABC(21)123", 0, 1, "CB C8 2A C6 41 42 43 C8 32 C5 2B 37 5D CC", "(10)ABC(21)123"},
    {"compact_gs1_short_gtin_keeps_fnc1", 105, "(01)1234(10)12", 0, 1, "CB C8 21 2C 42 C8 2A 2C 25 CC", "(01)1234(10)12"},
    {"compact_gs1_gtin_drops_fnc1", 105, "(01)12345678901231(10)12", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 2A 2C C6 CC", "(01)12345678901231(10)12"},
    {"compact_gs1_unassigned_ai_keeps_fnc1", 105, "(3106)123456(10)12", 0, 1, "CB C8 3F 26 2C 42 58 C8 2A 2C C1 CC", "(3106)123456(10)12"},
    {"compact_gs1_open_bracket_after_gtin", 105, "(01)12345678901231(", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "(01)12345678901231("},
    {"compact_gs1_open_bracket_after_batch", 105, "(10)AB(", 0, 1, "CB C8 2A C6 41 42 C8 C8 CC", "(10)AB("},
    {"compact_gs1_no_brackets", 105, "ABC", 0, 1, "CA 41 42 43 21 CC", "ABC"},
    {"compact_gtin14_as_vexlo_encode", 106, "1234567890123", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "(01)12345678901231"},
    {"compact_sscc18_as_vexlo_encode", 107, "12345678901234567", 0, 1, "CB C8 C0 2C 42 58 6E 7A 2C 42 58 6B 4A CC", "(00)123456789012345675"},
    {"compact_auto_tilde_controls", 100, "~d001AB~d009", 1, 1, "C9 61 41 42 69 2A CC", "\x01" "AB\t"},
    /* Refused and not encoded as VexloEncode refuses them and leaves them. */
    {"compact_refuses_high_byte", 100, "A\xE9", 0, 0, 0, 0},
    {"compact_refuses_empty_with_tilde", 105, "", 1, 0, 0, 0},
    {"compact_gtin14_refuses_bracket", 106, "12(4", 0, 0, 0, 0},
    {"compact_code_99_no_encoder", 99, "12AB", 0, 1, "", "12AB"},
};
/* clang-format on */

#define VEXLO_COMPACT_CASE_COUNT (sizeof VexloCompactCases / sizeof VexloCompactCases[0])

#endif
