"""Random data of every kind for the shortest symbol (VexloEncodeCompact),
with what a reader must decode from its symbol, worked out from the data by
the rules of GS1, not by the encoder: the tests that scan the symbols and
the one that holds them against zint's widths take their data from here, and
so does bench/compact_widths.py."""
import random

from symbol_cases import GS, with_check_digit

# Element strings that end where their AI says: the two leading digits of
# the AI and the length of AI and value together (GS1 General
# Specifications, the table of AIs of predefined length).
PREDEFINED_LENGTHS = {"00": 20, "01": 16, "02": 16, "03": 16, "04": 18, **{str(p): 8 for p in range(11, 20)},
                      "20": 4, **{str(p): 10 for p in range(31, 37)}, "41": 16}

# GS1's character set 82 without the brackets, which bracketed data cannot carry.
CSET82 = "!\"%&'*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"
DIGITS = "0123456789"


def date(rng):
    return f"{rng.randrange(20, 40):02d}{rng.randrange(1, 13):02d}{rng.randrange(1, 29):02d}"


def text(rng, alphabet, shortest, longest):
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(shortest, longest)))


# AIs and how to make a valid value for each.
ELEMENTS = [
    ("00", lambda rng: with_check_digit(text(rng, DIGITS, 17, 17))),
    ("01", lambda rng: with_check_digit(text(rng, DIGITS, 13, 13))),
    ("02", lambda rng: with_check_digit(text(rng, DIGITS, 13, 13))),
    ("10", lambda rng: text(rng, CSET82, 1, 20)),
    ("11", date),
    ("13", date),
    ("15", date),
    ("17", date),
    ("20", lambda rng: text(rng, DIGITS, 2, 2)),
    ("21", lambda rng: text(rng, CSET82, 1, 20)),
    ("30", lambda rng: text(rng, DIGITS, 1, 8)),
    ("37", lambda rng: text(rng, DIGITS, 1, 8)),
    ("240", lambda rng: text(rng, CSET82, 1, 30)),
    ("3103", lambda rng: text(rng, DIGITS, 6, 6)),
    ("3922", lambda rng: text(rng, DIGITS, 1, 15)),
    ("400", lambda rng: text(rng, CSET82, 1, 30)),
    ("410", lambda rng: with_check_digit(text(rng, DIGITS, 12, 12))),
    ("8020", lambda rng: text(rng, CSET82, 1, 25)),
]


def element_strings(rng):
    """One to four (AI, value) pairs."""
    return [(ai, make(rng)) for ai, make in (rng.choice(ELEMENTS) for _ in range(rng.randint(1, 4)))]


def gs1_content(elements):
    """What a reader decodes: the element strings in the order given, with
    GS after each one that does not end where its AI says, but the last."""
    content = ""
    for index, (ai, value) in enumerate(elements):
        content += ai + value
        known = PREDEFINED_LENGTHS.get(ai[:2]) == len(ai) + len(value)
        if index < len(elements) - 1 and not known:
            content += GS
    return content


# Kinds of Code 128 data: (name, alphabet, shortest, longest).
CODE128_KINDS = [
    ("digits", DIGITS, 1, 40),
    ("part number", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-", 4, 24),
    ("text", "".join(map(chr, range(32, 127))), 1, 30),
    ("words and numbers", "abcdefghijklmnopqrstuvwxyz ABC0123456789", 4, 30),
    ("control bytes", "\t\r\n\x01\x1b\x1fABCabc0123456789", 1, 24),
    ("any byte 1-127", "".join(map(chr, range(1, 128))), 1, 24),
]


def random_items(seed, count):
    """`count` items (symbology, data, content) of every kind: Code 128 data
    for 100-103, raw GS1 data for 104, element strings for 105, numbers for
    106 and 107. Data is a str of bytes 1-127."""
    rng = random.Random(seed)
    items = []
    for n in range(count):
        kind = n % 10
        if kind < 6:
            _, alphabet, shortest, longest = CODE128_KINDS[kind]
            data = text(rng, alphabet, shortest, longest)
            items.append((rng.choice([100, 100, 101, 102, 103]), data, data))
        elif kind < 8:
            elements = element_strings(rng)
            items.append((105, "".join(f"({ai}){value}" for ai, value in elements), gs1_content(elements)))
        elif kind == 8:
            # Raw GS1 data is the data as given, after the leading FNC1.
            data = "".join(ai + value for ai, value in element_strings(rng))
            items.append((104, data, data))
        else:
            gtin = rng.random() < 0.5
            number = text(rng, DIGITS, 13 if gtin else 17, 13 if gtin else 17)
            items.append((106 if gtin else 107, number, ("01" if gtin else "00") + with_check_digit(number)))
    return items
