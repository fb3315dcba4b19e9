/* Cases of VexloEncode with buffers of 4096 bytes, shared by every host test.
 *
 * name is the case's own, so that a test keeps its name as cases are added.
 * fontText lists the expected font text as hexadecimal bytes without the zero
 * byte; a null fontText or humanReadable means that buffer must not be
 * written. Data bytes are written as C escapes; "\x01" "AB" keeps the escape
 * from swallowing the letters. */
#ifndef VEXLO_ENCODE_CASES_H
#define VEXLO_ENCODE_CASES_H

#include <stdint.h>

typedef struct {
    const char* name; /* unique; letters, digits and '_' only */
    int16_t symbology;
    const char* data;
    int16_t tildeOption;
    int16_t result;
    const char* fontText;
    const char* humanReadable;
} VexloEncodeCase;

/* clang-format off */
static const VexloEncodeCase VexloEncodeCases[] = {
    /* Code128Auto: set C for digit pairs, set A for control bytes, set B otherwise. */
    {"auto_pair_then_letters", 100, "12AB", 0, 1, "CA C5 2C C6 41 42 25 CC", "12AB"},
    {"auto_two_pairs", 100, "1234", 0, 1, "CA C5 2C 42 34 CC", "1234"},
    {"auto_one_pair", 100, "12", 0, 1, "CA C5 2C 35 CC", "12"},
    {"auto_odd_digits_last_in_b", 100, "123", 0, 1, "CA C5 2C C6 33 78 CC", "123"},
    {"auto_five_digits", 100, "12345", 0, 1, "CA C5 2C 42 C6 35 2A CC", "12345"},
    {"auto_single_digit", 100, "1", 0, 1, "CA 31 32 CC", "1"},
    {"auto_digit_letter", 100, "1A", 0, 1, "CA 31 41 74 CC", "1A"},
    {"auto_digits_never_paired", 100, "A1B2", 0, 1, "CA 41 31 42 32 44 CC", "A1B2"},
    {"auto_pair_between_letters", 100, "A12B", 0, 1, "CA 41 C5 2C C6 42 2E CC", "A12B"},
    {"auto_pair_at_end", 100, "AB12", 0, 1, "CA 41 42 C5 2C 43 CC", "AB12"},
    {"auto_empty", 100, "", 0, 1, "C9 C0 CC", ""},
    {"auto_control_then_letters", 100, "\x01" "AB", 0, 1, "C9 61 C6 41 42 78 CC", "\x01" "AB"},
    {"auto_controls", 100, "\x01\x02", 0, 1, "C9 61 62 7E CC", "\x01\x02"},
    {"auto_control_then_pair", 100, "\x01" "12", 0, 1, "C9 61 C5 2C 7D CC", "\x01" "12"},
    {"auto_control_then_digit", 100, "\x01" "5", 0, 1, "C9 61 C6 35 33 CC", "\x01" "5"},
    {"auto_tab_among_letters", 100, "abc\tdef", 0, 1, "CA 61 62 63 C7 69 C6 64 65 66 3B CC", "abc\tdef"},
    {"auto_unit_separator_and_delete", 100, "\x1F\x7F", 0, 1, "C9 C1 C6 C1 61 CC", "\x1F\x7F"},
    {"auto_hello_world", 100, "Hello World", 0, 1, "CA 48 65 6C 6C 6F C0 57 6F 72 6C 64 4B CC", "Hello World"},
    {"auto_pairs_of_value_0", 100, "0000", 0, 1, "CA C5 C0 C0 C6 CC", "0000"},
    {"auto_pairs_of_value_95", 100, "9595", 0, 1, "CA C5 C1 C1 5C CC", "9595"},
    {"auto_tilde_taken_plainly", 100, "~", 0, 1, "CA 7E C1 CC", "~"},

    /* Code128A: one symbol per byte 0-95; anything else goes to Code128Auto. */
    {"set_a_empty", 101, "", 0, 1, "C9 C0 CC", ""},
    {"set_a_letters", 101, "ABC", 0, 1, "C9 41 42 43 C0 CC", "ABC"},
    {"set_a_capitals_and_space", 101, "HELLO WORLD", 0, 1, "C9 48 45 4C 4C 4F C0 57 4F 52 4C 44 3A CC", "HELLO WORLD"},
    {"set_a_digits", 101, "1234", 0, 1, "C9 31 32 33 34 77 CC", "1234"},
    {"set_a_controls_and_space", 101, "\x01\x1F ", 0, 1, "C9 61 C1 C0 51 CC", "\x01\x1F "},
    {"set_a_underscore", 101, "_", 0, 1, "C9 5F 5F CC", "_"},
    {"set_a_grave_accent_falls_back", 101, "`", 0, 1, "CA 60 61 CC", "`"},
    {"set_a_lowercase_falls_back", 101, "a", 0, 1, "CA 61 62 CC", "a"},
    {"set_a_mixed_case_falls_back", 101, "Aa", 0, 1, "CA 41 61 5D CC", "Aa"},
    {"set_a_digits_then_lowercase_fall_back", 101, "12345678901234567890a", 0, 1, "CA C5 2C 42 58 6E 7A 2C 42 58 6E 7A C6 61 71 CC", "12345678901234567890a"},

    /* Code128B: one symbol per byte 32-127. */
    {"set_b_empty", 102, "", 0, 1, "CA 21 CC", ""},
    {"set_b_letters", 102, "ABC", 0, 1, "CA 41 42 43 21 CC", "ABC"},
    {"set_b_hello_world", 102, "Hello World", 0, 1, "CA 48 65 6C 6C 6F C0 57 6F 72 6C 64 4B CC", "Hello World"},
    {"set_b_digits", 102, "1234", 0, 1, "CA 31 32 33 34 78 CC", "1234"},
    {"set_b_tilde", 102, "~", 0, 1, "CA 7E C1 CC", "~"},
    {"set_b_delete", 102, "\x7F", 0, 1, "CA C1 C2 CC", "\x7F"},
    {"set_b_tab_falls_back", 102, "A\t", 0, 1, "CA 41 C7 69 4B CC", "A\t"},
    {"set_b_control_falls_back", 102, "\x01", 0, 1, "C9 61 61 CC", "\x01"},
    {"set_b_digits_then_control_fall_back", 102, "12345678901234567890\x01", 0, 1, "CA C5 2C 42 58 6E 7A 2C 42 58 6E 7A C7 61 7D CC", "12345678901234567890\x01"},

    /* Code128C: digit pairs; an odd last byte 32-127 follows a Code B. */
    {"set_c_empty", 103, "", 0, 1, "CB 22 CC", ""},
    {"set_c_two_pairs", 103, "1234", 0, 1, "CB 2C 42 72 CC", "1234"},
    {"set_c_five_pairs", 103, "0123456789", 0, 1, "CB 21 37 4D 63 79 69 CC", "0123456789"},
    {"set_c_pairs_of_value_0", 103, "0000", 0, 1, "CB C0 C0 22 CC", "0000"},
    {"set_c_pair_of_value_99", 103, "99", 0, 1, "CB C5 C7 CC", "99"},
    {"set_c_odd_digit_last_in_b", 103, "12345", 0, 1, "CB 2C 42 C6 35 56 CC", "12345"},
    {"set_c_three_digits", 103, "123", 0, 1, "CB 2C C6 33 61 CC", "123"},
    {"set_c_space_last", 103, "12 ", 0, 1, "CB 2C C6 C0 28 CC", "12 "},
    {"set_c_delete_last", 103, "12\x7F", 0, 1, "CB 2C C6 C1 77 CC", "12\x7F"},
    {"set_c_letter_last", 103, "12a", 0, 1, "CB 2C C6 61 C6 CC", "12a"},
    {"set_c_single_digit", 103, "1", 0, 1, "CB C6 31 41 CC", "1"},
    {"set_c_single_letter", 103, "A", 0, 1, "CB C6 41 61 CC", "A"},
    {"set_c_two_letters_fall_back", 103, "AB", 0, 1, "CA 41 42 C8 CC", "AB"},
    {"set_c_three_letters_fall_back", 103, "ABC", 0, 1, "CA 41 42 43 21 CC", "ABC"},
    {"set_c_letter_inside_falls_back", 103, "12A4", 0, 1, "CA C5 2C C6 41 34 46 CC", "12A4"},
    {"set_c_tab_last_falls_back", 103, "12\t", 0, 1, "CA C5 2C C7 69 C7 CC", "12\t"},

    /* Gs1128: Start C, FNC1, then the automatic choice; parentheses are plain. */
    {"gs1_gtin_element_string", 104, "0112345678901231", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "0112345678901231"},
    {"gs1_two_element_strings", 104, "011234567890123110ABC", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 2A C6 41 42 43 3B CC", "011234567890123110ABC"},
    {"gs1_parentheses_plain", 104, "(01)123", 0, 1, "CB C8 C6 28 C5 21 C6 29 C5 2C C6 33 C8 CC", "(01)123"},
    {"gs1_letters", 104, "ABC", 0, 1, "CB C8 C6 41 42 43 C2 CC", "ABC"},
    {"gs1_odd_digits", 104, "12345", 0, 1, "CB C8 2C 42 C6 35 2E CC", "12345"},
    {"gs1_single_digit", 104, "5", 0, 1, "CB C8 C6 35 5A CC", "5"},
    {"gs1_control", 104, "\x01" "A", 0, 1, "CB C8 C7 61 C6 41 44 CC", "\x01" "A"},
    {"gs1_empty", 104, "", 0, 1, "CB C8 21 CC", ""},
    {"gs1_pair_then_letter", 104, "12A", 0, 1, "CB C8 2C C6 41 4D CC", "12A"},

    /* Gs1128Bracketed: '(' is FNC1, the ')' closing it writes nothing. */
    {"bracketed_gtin", 105, "(01)12345678901231", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "(01)12345678901231"},
    {"bracketed_three_ais", 105, "(01)12345678901231(10)ABC123(21)XYZ", 0, 1,
     "CB C8 21 2C 42 58 6E 7A 2C 3F C8 2A C6 41 42 43 C5 2C C6 33 C8 C5 35 C6 58 59 5A 7C CC",
     "(01)12345678901231(10)ABC123(21)XYZ"},
    {"bracketed_two_ais", 105, "(10)ABC(21)123", 0, 1, "CB C8 2A C6 41 42 43 C8 C5 35 2C C6 33 5E CC", "(10)ABC(21)123"},
    {"bracketed_open_at_end", 105, "(400)123(", 0, 1, "CB C8 48 C6 30 C5 2C C6 33 C8 21 CC", "(400)123("},
    {"bracketed_double_open", 105, "((01)", 0, 1, "CB C8 C8 21 22 CC", "((01)"},
    {"bracketed_double_open_and_close", 105, "((01))", 0, 1, "CB C8 C8 21 C6 29 43 CC", "((01))"},
    {"bracketed_extra_close", 105, "(01))", 0, 1, "CB C8 21 C6 29 3E CC", "(01))"},
    {"bracketed_open_alone", 105, "(", 0, 1, "CB C8 21 CC", "("},
    {"bracketed_empty_ai", 105, "()", 0, 1, "CB C8 21 CC", "()"},
    {"bracketed_close_alone", 105, ")", 0, 1, "CB C6 29 31 CC", ")"},
    {"bracketed_close_then_pair", 105, ")12", 0, 1, "CB C6 29 C5 2C 55 CC", ")12"},
    {"bracketed_close_between_pairs", 105, "12)34", 0, 1, "CB 2C C6 29 C5 42 76 CC", "12)34"},
    {"bracketed_odd_ai", 105, "(011)", 0, 1, "CB C8 21 C6 31 5E CC", "(011)"},
    {"bracketed_one_digit_ai", 105, "(0)1", 0, 1, "CB C8 C6 30 31 28 CC", "(0)1"},
    {"bracketed_letters_as_ai", 105, "A(B)C", 0, 1, "CB C6 41 C8 42 43 60 CC", "A(B)C"},
    {"bracketed_digit_open_digit", 105, "1(2", 0, 1, "CB C6 31 C8 32 C8 CC", "1(2"},
    {"bracketed_letters_only", 105, "ABC", 0, 1, "CB C6 41 42 43 C7 CC", "ABC"},
    {"bracketed_digits_only", 105, "12345", 0, 1, "CB 2C 42 C6 35 56 CC", "12345"},
    {"bracketed_single_digit", 105, "5", 0, 1, "CB C6 35 49 CC", "5"},
    {"bracketed_empty", 105, "", 0, 1, "CB 22 CC", ""},
    {"bracketed_tab_in_value", 105, "(90)A\tB", 0, 1, "CB C8 7A C6 41 C7 69 C6 42 58 CC", "(90)A\tB"},
    {"bracketed_delete_and_control_in_value", 105, "(10)A\x7F" "B\x1F", 0, 1, "CB C8 2A C6 41 C1 42 C7 C1 38 CC", "(10)A\x7F" "B\x1F"},

    /* Gtin14 and Sscc18: the data fitted to 13 or 17 characters plus check digit. */
    {"gtin_13_digits", 106, "1234567890123", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "(01)12345678901231"},
    {"gtin_14_digits_check_replaced", 106, "12345678901231", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "(01)12345678901231"},
    {"gtin_wrong_check_digit_replaced", 106, "12345678901239", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "(01)12345678901231"},
    {"gtin_16_digits_cut", 106, "1234567890123456", 0, 1, "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC", "(01)12345678901231"},
    {"gtin_leading_zeros", 106, "0001234567890", 0, 1, "CB C8 21 C0 21 37 4D 63 79 25 69 CC", "(01)00012345678905"},
    {"gtin_padded", 106, "123", 0, 1, "CB C8 21 C0 C0 C0 C0 C0 2C 44 2B CC", "(01)00000000001236"},
    {"gtin_empty", 106, "", 0, 1, "CB C8 21 C0 C0 C0 C0 C0 C0 C0 23 CC", "(01)00000000000000"},
    {"gtin_letters", 106, "ABC", 0, 1, "CB C8 21 C0 C0 C0 C0 C0 C6 41 42 43 34 25 CC", "(01)0000000000ABC4"},
    {"gtin_spaces_check_12", 106, "             ", 0, 1, "CB C8 21 C6 C0 C0 C0 C0 C0 C0 C0 C0 C0 C0 C0 C0 C0 3C 5A CC",
     "(01)             <"},
    {"sscc_17_digits", 107, "12345678901234567", 0, 1, "CB C8 C0 2C 42 58 6E 7A 2C 42 58 6B 4A CC", "(00)123456789012345675"},
    {"sscc_18_digits_cut", 107, "123456789012345678", 0, 1, "CB C8 C0 2C 42 58 6E 7A 2C 42 58 6B 4A CC", "(00)123456789012345675"},
    {"sscc_padded", 107, "246813579024680", 0, 1, "CB C8 C0 C0 38 64 2D 59 7A 38 64 23 7B CC", "(00)002468135790246803"},
    {"sscc_empty", 107, "", 0, 1, "CB C8 C0 C0 C0 C0 C0 C0 C0 C0 C0 C0 21 CC", "(00)000000000000000000"},
    {"sscc_letters", 107, "ABC", 0, 1, "CB C8 C0 C0 C0 C0 C0 C0 C0 C0 C6 41 42 43 34 43 CC", "(00)00000000000000ABC4"},

    /* Codes outside 100-107 run no encoder: empty font text, the data as text. */
    {"code_0_no_encoder", 0, "12AB", 0, 1, "", "12AB"},
    {"code_99_no_encoder", 99, "12AB", 0, 1, "", "12AB"},
    {"code_108_no_encoder", 108, "12AB", 0, 1, "", "12AB"},
    {"code_minus_1_no_encoder", -1, "12AB", 0, 1, "", "12AB"},
    {"code_minus_1_high_byte_kept", -1, "caf\xE9", 0, 1, "", "caf\xE9"},

    /* Tilde escapes, with the option 1 only. */
    {"tilde_escape_decoded", 100, "~d065", 1, 1, "CA 41 42 CC", "A"},
    {"tilde_option_0_literal", 100, "~d065", 0, 1, "CA 7E 64 C5 26 C6 35 4D CC", "~d065"},
    {"tilde_option_2_literal", 100, "~d065", 2, 1, "CA 7E 64 C5 26 C6 35 4D CC", "~d065"},
    {"tilde_option_minus_1_literal", 100, "~d065", -1, 1, "CA 7E 64 C5 26 C6 35 4D CC", "~d065"},
    {"tilde_zero_ends_text", 100, "A~d000B", 1, 1, "CA 41 C7 60 C6 42 67 CC", "A"},
    {"tilde_zero_alone", 100, "~d000", 1, 1, "C9 60 60 CC", ""},
    {"tilde_zero_then_letter", 100, "~d000A", 1, 1, "C9 60 C6 41 56 CC", ""},
    {"tilde_zero_set_a", 101, "~d000", 1, 1, "C9 60 60 CC", ""},
    {"tilde_empty_auto_refused", 100, "", 1, 0, 0, 0},
    {"tilde_empty_gtin_refused", 106, "", 1, 0, 0, 0},
    {"tilde_empty_no_encoder_refused", 0, "", 1, 0, 0, 0},
    {"tilde_254", 0, "~d254", 1, 1, "", "\xFE"},
    {"tilde_255_and_above", 0, "~d255~d256~d300~d999", 1, 1, "", "\xFF\xFF\xFF\xFF"},
    {"tilde_short_escape", 0, "~d06", 1, 1, "", "~d06"},
    {"tilde_short_escape_after_letter", 0, "A~d06", 1, 1, "", "A~d06"},
    {"tilde_escape_after_letters", 0, "AB~d065", 1, 1, "", "ABA"},
    {"tilde_capital_d_literal", 0, "~D065", 1, 1, "", "~D065"},
    {"tilde_double_tilde", 0, "~~d065", 1, 1, "", "~A"},
    {"tilde_alone", 0, "~", 1, 1, "", "~"},
    {"tilde_five_tildes", 0, "~~~~~", 1, 1, "", "~~~~~"},
    {"tilde_non_digits_in_escape", 0, "~d0A0|~d01/|~d0:0|~d06x", 1, 1, "", "\xAA|\t|d|\x84"},
    {"tilde_out_of_range_escapes", 0, "~dABC~d-01~d 65~dddd", 1, 1, "", "\xFF\xFF\xFF\xFF"},
    {"tilde_high_byte_in_escape", 0, "~d00\xC8", 1, 1, "", "\xFF"},
    {"tilde_space_and_high_bytes_in_escape", 0, "~d \xC8\xC8", 1, 1, "", "\xFF"},
    {"tilde_escape_not_reread", 0, "~d126d065", 1, 1, "", "~d065"},
    {"tilde_two_escapes", 0, "~d065~d066", 1, 1, "", "AB"},
    {"tilde_escape_between_letters", 0, "x~d065y", 1, 1, "", "xAy"},

    /* Code 128 cannot carry bytes 128-255: such data is refused for every
     * symbology in the table, whether it came as a byte or as an escape. */
    {"high_byte_auto", 100, "\xC8", 0, 0, 0, 0},
    {"high_byte_among_letters", 100, "A\xC8" "B", 0, 0, 0, 0},
    {"high_byte_among_digits", 100, "12\xC8" "34", 0, 0, 0, 0},
    {"high_byte_set_a", 101, "A\xE9", 0, 0, 0, 0},
    {"high_byte_set_b", 102, "A\xE9", 0, 0, 0, 0},
    {"high_byte_set_c", 103, "1\xE9", 0, 0, 0, 0},
    {"high_byte_gs1", 104, "01\xE9" "A", 0, 0, 0, 0},
    {"high_byte_bracketed", 105, "(10)A\xE9" "B", 0, 0, 0, 0},
    {"high_byte_gtin", 106, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 0, 0, 0, 0},
    {"high_byte_sscc", 107, "1234567890123456\x80", 0, 0, 0, 0},
    {"high_byte_gtin_beyond_kept", 106, "12345678901234\x80", 0, 0, 0, 0},
    {"high_byte_escape_auto", 100, "~d128", 1, 0, 0, 0},
    {"high_byte_escape_bracketed", 105, "(10)~d255", 1, 0, 0, 0},

    /* A zero byte has no place in a GTIN or SSCC, nor has '(' or ')': the
     * symbol would read as FNC1 where the text under it shows a parenthesis.
     * The whole data counts, also bytes beyond the characters kept. */
    {"zero_byte_gtin", 106, "123~d0004567890123", 1, 0, 0, 0},
    {"zero_byte_sscc_alone", 107, "~d000", 1, 0, 0, 0},
    {"zero_byte_sscc_beyond_kept", 107, "12345678901234567~d000", 1, 0, 0, 0},
    {"parentheses_gtin", 106, "12(45)7890123", 0, 0, 0, 0},
    {"open_gtin", 106, "(", 0, 0, 0, 0},
    {"close_gtin_beyond_kept", 106, "1234567890123)", 0, 0, 0, 0},
    {"parentheses_sscc", 107, "(00)1234567890123", 0, 0, 0, 0},
    {"close_sscc", 107, ")", 0, 0, 0, 0},
    {"open_escape_gtin", 106, "12~d0404567890123", 1, 0, 0, 0},
    {"close_escape_sscc", 107, "~d041", 1, 0, 0, 0},
    {"parenthesis_escape_untouched_gtin", 106, "~d040", 0, 1, "CB C8 21 C0 C0 C0 C0 C6 7E 64 C5 24 C0 2B CC", "(01)00000000~d0400"},
};
/* clang-format on */

#define VEXLO_ENCODE_CASE_COUNT (sizeof VexloEncodeCases / sizeof VexloEncodeCases[0])

#endif
