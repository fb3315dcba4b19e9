#include "Check.h"

#include <algorithm>

#include "AiTable.h"
#include "DataNames.h"
#include "Identifiers.h"
#include "Linters.h"
#include "Separators.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"
#include "entry/TildeEscapes.h"
#include "gs1/Gs1128.h"

namespace vexlo::internal::gs1check {
namespace {

// GS1 allows at most this many data characters (AIs, values and FNC1
// separators) in one GS1-128 symbol.
constexpr int32_t MaxSymbolCharacters = 48;
// Longer data is far beyond any symbol; checking it would only repeat that.
constexpr size_t LongestCheckedData = 1024;
// Each "~dNNN" escape gives one byte for five, so longer escaped data decodes
// to more than LongestCheckedData bytes and is not decoded at all.
constexpr size_t LongestDecodedInput = 5 * (LongestCheckedData + 1);

constexpr std::string_view To105 = "use gs1-bracketed (105), which writes it";

struct Element {
    const AiEntry* entry;
    int32_t position;       // where the element string begins, from 1
    int32_t valuePosition;  // where its value begins
    std::string_view value;
};

// How many bytes the element string covers, its AI included.
int32_t Length(const Element& element) {
    return element.valuePosition - element.position + static_cast<int32_t>(element.value.size());
}

// The problems found, at byte positions from 1 (`length` bytes from there),
// and how the messages name the data's bytes. `kind` names the rule: it
// must outlive the list (a literal or a name from the AI table).
struct Problems {
    Problems() = default;
    Problems(const DataNames* dataNames, std::string_view checked) : names(dataNames), data(checked) {}

    void Error(int32_t position, std::string_view ai, std::string_view kind, std::string message,
               int32_t length = 1) {
        list.push_back({position, length, std::string(ai), true, kind, std::move(message)});
    }
    void Warning(int32_t position, std::string_view ai, std::string_view kind, std::string message,
                 int32_t length = 1) {
        list.push_back({position, length, std::string(ai), false, kind, std::move(message)});
    }

    // `part` in quotes, its characters named as the user typed them where
    // it is a part of the data checked.
    std::string Shown(std::string_view part) const {
        if (names == nullptr || part.data() < data.data() ||
            part.data() + part.size() > data.data() + data.size())
            return gs1check::Quoted(part);
        return names->Quoted(static_cast<int32_t>(part.data() - data.data()),
                             static_cast<int32_t>(part.size()));
    }
    // The byte `at` of the data: quoted, or a byte 128-255 named as the
    // refusals name it ("character U+00C4").
    std::string Named(std::string_view at) const {
        if (names == nullptr || static_cast<unsigned char>(at[0]) < 0x80) return Shown(at.substr(0, 1));
        return names->Name(static_cast<int32_t>(at.data() - data.data()));
    }

    const DataNames* names = nullptr;
    std::string_view data;
    std::vector<Problem> list;
};

template <typename Function>
void ForEachPart(std::string_view text, char separator, Function function) {
    while (!text.empty()) {
        const size_t end = std::min(text.find(separator), text.size());
        if (end > 0) function(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// The rule a character set stands for, named as GS1's linters are.
std::string_view CharacterSetKind(char characterSet) {
    switch (characterSet) {
        case 'N':
            return "csetnumeric";
        case 'Y':
            return "cset39";
        case 'Z':
            return "cset64";
        default:
            return "cset82";
    }
}

std::string_view Characters(char characterSet) {
    switch (characterSet) {
        case 'N':
            return "0123456789";
        case 'Y':
            return "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        case 'Z':
            return Cset64;
        default:
            return Cset82;
    }
}

// What is wrong with the character `at` (a byte of the data) where only
// `characterSet` is allowed.
std::string CharacterProblem(std::string_view at, char characterSet, const Problems& problems) {
    if (at[0] == 0x1D)
        return "byte 0x1D (GS) is printed as a plain character, not as the FNC1 separator, and GS1 does "
               "not allow it; to end an element string, " +
               std::string(To105) + " for each '('";
    const std::string shown = problems.Named(at);
    switch (characterSet) {
        case 'N':
            return shown + " is not a digit, and this part of the value takes digits only";
        case 'Y':
            return shown + " is not allowed here: this part takes only digits, capital letters and # - /";
        case 'Z':
            return shown +
                   " is not allowed here: this part takes only letters, digits, - and _ (base64url), "
                   "with = only at the end";
        default:
            return shown +
                   " is not a character GS1 allows: only letters A-Z and a-z, digits and "
                   "! \" % & ' ( ) * + , - . / : ; < = > ? _";
    }
}

// Position in `part` of its first character outside the character set.
size_t FirstBadCharacter(std::string_view part, char characterSet) {
    const size_t bad = part.find_first_not_of(Characters(characterSet));
    if (characterSet != 'Z') return bad;
    // base64url padding: '=' only at the end.
    const size_t padding = part.find('=');
    if (padding == std::string_view::npos) return bad;
    return std::min(bad, part.find_first_not_of('=', padding));
}

// base64url padding, once every '=' is at the end: at most two, and only to
// make the length a multiple of three. The offset of the first '=', or npos.
size_t BadPadding(std::string_view part) {
    const size_t unpadded = part.find_last_not_of('=') + 1;
    const size_t padding = part.size() - unpadded;
    return padding > 2 || (padding > 0 && part.size() % 3 != 0) ? unpadded : std::string_view::npos;
}

// Component by component: length, character set, then the content rules.
void CheckElement(const Element& element, Problems& problems) {
    const AiEntry& entry = *element.entry;
    const std::string_view value = element.value;
    int32_t mandatory = 0;
    bool digitsOnly = true;
    for (int i = 0; i < entry.componentCount; ++i) {
        if (!entry.components[i].optional) mandatory += entry.components[i].minLength;
        digitsOnly = digitsOnly && entry.components[i].characterSet == 'N';
    }
    const std::string_view unit = digitsOnly ? "digit" : "character";
    const std::string has = ", but has " + std::to_string(value.size());
    const int32_t fixed = FixedValueLength(entry), longest = MaxValueLength(entry);
    const auto length = static_cast<int32_t>(value.size());
    if (length < mandatory) {
        problems.Error(element.valuePosition, entry.ai, "length",
                       fixed >= 0 ? "the value needs " + Counted(fixed, unit) + has
                                  : "the value needs at least " + Counted(mandatory, unit) + has,
                       std::max(length, 1));
        return;
    }
    if (length > longest) {
        problems.Error(element.valuePosition + longest, entry.ai, "length",
                       fixed >= 0 ? "the value needs " + Counted(fixed, unit) + has
                                  : "the value takes at most " + Counted(longest, unit) + has,
                       length - longest);
        return;
    }
    size_t offset = 0;
    for (int i = 0; i < entry.componentCount && offset < value.size(); ++i) {
        const Component& component = entry.components[i];
        const size_t take = std::min<size_t>(component.maxLength, value.size() - offset);
        const auto position = element.valuePosition + static_cast<int32_t>(offset);
        if (take < component.minLength) {
            problems.Error(position, entry.ai, "length",
                           "the value ends in an incomplete part: its last part needs " +
                               Counted(component.minLength, unit) + ", but has " + std::to_string(take),
                           static_cast<int32_t>(take));
            return;
        }
        const std::string_view part = value.substr(offset, take);
        offset += take;
        const size_t bad = FirstBadCharacter(part, component.characterSet);
        if (bad != std::string_view::npos) {
            problems.Error(position + static_cast<int32_t>(bad), entry.ai,
                           CharacterSetKind(component.characterSet),
                           CharacterProblem(part.substr(bad), component.characterSet, problems));
            continue;
        }
        if (component.characterSet == 'Z') {
            const size_t padding = BadPadding(part);
            if (padding != std::string_view::npos) {
                problems.Error(position + static_cast<int32_t>(padding), entry.ai, "cset64",
                               "the value ends in " + std::to_string(part.size() - padding) +
                                   " '=', but base64url padding is at most two '=' that make the length a "
                                   "multiple of 3",
                               static_cast<int32_t>(part.size() - padding));
                continue;
            }
        }
        for (const char* name : component.linters) {
            if (name == nullptr) break;
            // Every linter the dictionary names has a check: the table test sees to it.
            if (const auto finding = FindLinter(name)(part)) {
                // A finding concerns its component from where it is found.
                problems.Error(position + finding->offset, entry.ai, name, finding->message,
                               std::max(static_cast<int32_t>(part.size()) - finding->offset, 1));
                break;
            }
        }
    }
}

// A pattern's 'n' stands for any digit.
bool Matches(std::string_view pattern, std::string_view ai) {
    if (pattern.size() != ai.size()) return false;
    for (size_t i = 0; i < ai.size(); ++i)
        if (pattern[i] != ai[i] && !(pattern[i] == 'n' && IsDigit(ai[i]))) return false;
    return true;
}

bool AnyMatches(const std::vector<Element>& elements, std::string_view pattern) {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const Element& e) { return Matches(pattern, e.entry->ai); });
}

// The AIs one of which, or one set of which, another needs, as a sentence:
// "(01) or (02)" from "01,02", "(00) and (02), or (00) and (8026)" from
// "00+02,00+8026".
std::string ShownAlternatives(std::string_view alternatives) {
    std::vector<std::string> shown;
    bool sets = false;
    ForEachPart(alternatives, ',', [&](std::string_view alternative) {
        std::string text;
        ForEachPart(alternative, '+', [&](std::string_view ai) {
            sets = sets || !text.empty();
            text += (text.empty() ? "(" : " and (") + std::string(ai) + ")";
        });
        shown.push_back(text);
    });
    // A comma before the last "or" keeps the sets of AIs apart.
    const std::string last = sets ? ", or " : " or ";
    std::string text;
    for (size_t i = 0; i < shown.size(); ++i)
        text += (i == 0 ? "" : i + 1 == shown.size() ? last : ", ") + shown[i];
    return text;
}

// GS1 evaluates pairings over all the barcodes on an item: a missing partner
// may be on another barcode, so it gives a warning, while two AIs that must not
// be together are, in one symbol, on one item.
void CheckPairings(const std::vector<Element>& elements, Problems& problems) {
    std::vector<std::pair<std::string_view, std::string_view>> reported;
    for (const Element& element : elements) {
        const std::string_view ai = element.entry->ai;
        ForEachPart(element.entry->required, ' ', [&](std::string_view group) {
            bool met = false;
            ForEachPart(group, ',', [&](std::string_view alternative) {
                bool all = true;
                ForEachPart(alternative, '+',
                            [&](std::string_view p) { all = all && AnyMatches(elements, p); });
                met = met || all;
            });
            if (!met)
                problems.Warning(element.position, ai, "pairing",
                                 "(" + std::string(ai) + ") needs " + ShownAlternatives(group) +
                                     ", which this symbol does not have: fine only if another barcode on the "
                                     "item carries what is missing",
                                 Length(element));
        });
        ForEachPart(element.entry->excluded, ' ', [&](std::string_view group) {
            ForEachPart(group, ',', [&](std::string_view pattern) {
                for (const Element& other : elements) {
                    const std::string_view otherAi = other.entry->ai;
                    if (otherAi == ai || !Matches(pattern, otherAi)) continue;
                    const std::pair<std::string_view, std::string_view> pair = std::minmax(ai, otherAi);
                    if (std::find(reported.begin(), reported.end(), pair) != reported.end()) continue;
                    reported.push_back(pair);
                    const bool otherLater = other.position > element.position;
                    const Element& later = otherLater ? other : element;
                    const std::string_view earlierAi = otherLater ? ai : otherAi;
                    problems.Error(later.position, later.entry->ai, "exclusion",
                                   "(" + std::string(earlierAi) + ") and (" + std::string(later.entry->ai) +
                                       ") must not both be on one item, and this symbol has both",
                                   Length(later));
                }
            });
        });
    }
}

// One item has one value for each AI: the same AI again with the same value
// is only a repeat, which GS1 allows, but with another value it contradicts.
void CheckRepeats(const std::vector<Element>& elements, Problems& problems) {
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& element = elements[i];
        const auto earlier = std::find_if(elements.begin(), elements.begin() + static_cast<ptrdiff_t>(i),
                                          [&](const Element& e) { return e.entry == element.entry; });
        if (earlier == elements.begin() + static_cast<ptrdiff_t>(i) || earlier->value == element.value)
            continue;
        problems.Error(element.position, element.entry->ai, "repeat",
                       "(" + std::string(element.entry->ai) + ") comes again with another value, " +
                           problems.Shown(element.value) + " after " + problems.Shown(earlier->value) +
                           ": one item has one value for each AI",
                       Length(element));
    }
}

// A digital signature (8030) signs a key, so the keys that have an optional
// serial component must carry it.
void CheckSignedKeys(const std::vector<Element>& elements, Problems& problems) {
    const auto is = [](std::string_view ai) { return [ai](const Element& e) { return e.entry->ai == ai; }; };
    if (std::none_of(elements.begin(), elements.end(), is("8030"))) return;
    for (const std::string_view ai : {"253", "255", "8003"}) {
        for (const Element& element : elements) {
            if (element.entry->ai != ai) continue;
            const Component& serial = element.entry->components[element.entry->componentCount - 1];
            const auto unserialised = static_cast<size_t>(MaxValueLength(*element.entry) - serial.maxLength);
            if (element.value.size() > unserialised) continue;
            problems.Error(
                element.position, ai, "digsigserial",
                "(" + std::string(ai) +
                    ") has no serial component, which it must have when a digital signature (8030) "
                    "signs it",
                Length(element));
        }
    }
}

const AiEntry* AiAt(std::string_view data, size_t position, size_t& length) {
    for (length = 2; length <= 4 && position + length <= data.size(); ++length)
        if (const AiEntry* entry = FindAi(data.substr(position, length))) return entry;
    return nullptr;
}

bool ParseRaw(std::string_view data, int32_t base, bool lookForHidden, std::vector<Element>& elements,
              Problems& problems);

// A variable-length value that ends in what reads as further valid element
// strings, starting with a predefined-length AI, was most likely meant as them.
void WarnOfHiddenElements(std::string_view data, const Element& element, size_t valueStart,
                          Problems& problems) {
    for (size_t i = valueStart + 1; i < data.size(); ++i) {
        size_t length = 0;
        const AiEntry* entry = AiAt(data, i, length);
        if (entry == nullptr || !entry->predefinedLength) continue;
        Problems scratch(problems.names, problems.data);
        std::vector<Element> hidden;
        if (!ParseRaw(data.substr(i), 0, false, hidden, scratch) || !scratch.list.empty()) continue;
        std::string shown;
        for (const Element& e : hidden) shown += "(" + std::string(e.entry->ai) + ")" + std::string(e.value);
        problems.Warning(
            element.valuePosition + static_cast<int32_t>(i - valueStart), element.entry->ai, "separator",
            "the value ends in " + problems.Shown(data.substr(i)) + ", which reads as " + Quoted(shown) +
                ": if that is meant as a further element string, raw GS1 data (gs1, 104) runs it into "
                "this value, as it cannot write the separator; " +
                std::string(To105),
            static_cast<int32_t>(data.size() - i));
        return;
    }
}

// Raw data: each AI is known by its digits, and only predefined-length AIs
// can be followed by another. Returns whether every element string was read.
bool ParseRaw(std::string_view data, int32_t base, bool lookForHidden, std::vector<Element>& elements,
              Problems& problems) {
    size_t position = 0;
    while (position < data.size()) {
        if (data[position] == 0x1D) {
            problems.Error(base + static_cast<int32_t>(position) + 1, "", "separator",
                           CharacterProblem(data.substr(position), 'X', problems));
            ++position;
            continue;
        }
        size_t aiLength = 0;
        const AiEntry* entry = AiAt(data, position, aiLength);
        if (entry == nullptr) {
            problems.Error(
                base + static_cast<int32_t>(position) + 1, "", "unknownai",
                problems.Shown(data.substr(position, 4)) +
                    " does not begin with a GS1 Application Identifier, so the data cannot be read from "
                    "here on",
                static_cast<int32_t>(std::min<size_t>(4, data.size() - position)));
            return false;
        }
        const size_t valueStart = position + aiLength;
        const size_t rest = data.size() - valueStart;
        const auto fixed = static_cast<size_t>(FixedValueLength(*entry));
        const auto longest = static_cast<size_t>(MaxValueLength(*entry));
        Element element{entry, base + static_cast<int32_t>(position) + 1,
                        base + static_cast<int32_t>(valueStart) + 1,
                        data.substr(valueStart, entry->predefinedLength ? fixed : rest)};
        if (!entry->predefinedLength && rest > longest) {
            problems.Error(
                element.valuePosition + static_cast<int32_t>(longest), entry->ai, "separator",
                (FixedValueLength(*entry) >= 0
                     ? "this element string needs a separator after its " + Counted(fixed, "character") +
                           ", which raw GS1 data (gs1, 104) cannot write"
                     : "the value runs on for " + std::to_string(rest) + " characters, more than the " +
                           std::to_string(longest) +
                           " it takes: raw GS1 data (gs1, 104) cannot write the separator that must end "
                           "it before the next element string") +
                    "; put it last, or " + std::string(To105),
                static_cast<int32_t>(rest - longest));
            return false;
        }
        if (!entry->predefinedLength && lookForHidden)
            WarnOfHiddenElements(data, element, valueStart, problems);
        CheckElement(element, problems);
        elements.push_back(element);
        position = valueStart + element.value.size();
    }
    return true;
}

// Bracketed data, read as the encoder reads it: from each FNC1 ('(') to the
// next, the AI up to the ')' that closes it, then the value.
struct Segment {
    size_t open;                            // the '('
    size_t close = std::string_view::npos;  // the ')' that closes the AI, if any
    size_t end = std::string_view::npos;    // the next '(' or the end of the data
};

std::vector<Segment> Segments(std::string_view data) {
    std::vector<Segment> segments;
    BracketWalker brackets;
    for (size_t i = 0; i < data.size(); ++i) {
        switch (brackets.Next(static_cast<Byte>(data[i]))) {
            case BracketedByte::Fnc1:
                if (!segments.empty()) segments.back().end = i;
                segments.push_back({i});
                break;
            case BracketedByte::CloseAi:
                segments.back().close = i;
                break;
            case BracketedByte::Data:
                break;
        }
    }
    if (!segments.empty()) segments.back().end = data.size();
    return segments;
}

// Returns whether every element string was read.
bool ParseBracketed(std::string_view data, std::vector<Element>& elements, Problems& problems) {
    bool complete = true;
    if (data[0] != '(') {
        problems.Error(1, "", "brackets",
                       "bracketed GS1 data must begin with an AI in brackets, such as (01)");
        complete = false;
    }
    for (const Segment& segment : Segments(data)) {
        const auto position = static_cast<int32_t>(segment.open) + 1;
        if (segment.close == std::string_view::npos) {
            problems.Error(
                position, "", "brackets",
                "this '(' does not begin an AI in brackets, such as (01): no ')' closes it, and a '(' "
                "always ends the element string before it");
            complete = false;
            continue;
        }
        const std::string_view ai = data.substr(segment.open + 1, segment.close - segment.open - 1);
        const Element element{FindAi(ai), position, static_cast<int32_t>(segment.close) + 2,
                              data.substr(segment.close + 1, segment.end - segment.close - 1)};
        if (ai.size() < 2 || ai.size() > 4 || !std::all_of(ai.begin(), ai.end(), IsDigit)) {
            problems.Error(position, "", "unknownai",
                           problems.Shown(data.substr(segment.open, segment.close - segment.open + 1)) +
                               " is not an AI: an AI is 2 to 4 digits in brackets",
                           static_cast<int32_t>(segment.close - segment.open + 1));
            complete = false;
        } else if (element.entry == nullptr) {
            problems.Error(position, ai, "unknownai",
                           "(" + std::string(ai) + ") is not a GS1 Application Identifier",
                           static_cast<int32_t>(segment.close - segment.open + 1));
            complete = false;
        } else {
            for (size_t i = element.value.find(')'); i != std::string_view::npos;
                 i = element.value.find(')', i + 1))
                problems.Warning(element.valuePosition + static_cast<int32_t>(i), ai, "brackets",
                                 "this ')' closes no '(' and is printed as part of the value");
            CheckElement(element, problems);
            elements.push_back(element);
        }
    }
    return complete;
}

// The data characters a symbol holds after its leading FNC1 (AIs, values and
// FNC1 separators), and the position of the byte that gives the first one too
// many.
struct SymbolLength {
    int32_t count = 0, firstTooMany = 0;
    void Add(size_t position) {
        if (++count == MaxSymbolCharacters + 1) firstTooMany = static_cast<int32_t>(position) + 1;
    }
};

// In VexloEncode's symbol of bracketed data every '(' but the first gives an
// FNC1 and the ')' that closes an AI nothing; the shortest symbol also leaves
// out the FNC1 after an element string of predefined length.
SymbolLength MeasureSymbol(int16_t symbology, std::string_view data, bool compact) {
    SymbolLength length;
    if (symbology == Gs1128Bracketed && compact) {
        struct {
            SymbolLength& length;
            void Data(int32_t from, int32_t count) {
                for (int32_t i = from; i < from + count; ++i) length.Add(static_cast<size_t>(i));
            }
            // The first byte's FNC1 is the leading FNC1 of GS1-128.
            void Fnc1(int32_t at) {
                if (at != 0) length.Add(static_cast<size_t>(at));
            }
            void LeftOut(int32_t) {}
        } sink{length};
        WalkSeparated(reinterpret_cast<const Byte*>(data.data()), static_cast<int32_t>(data.size()), sink);
        return length;
    }
    BracketWalker brackets;
    for (size_t i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<Byte>(data[i]);
        if (symbology == Gs1128Bracketed && i == 0 && byte == '(') {
            // The leading FNC1 of GS1-128.
            brackets.Next(byte);
            continue;
        }
        if (symbology != Gs1128Bracketed || brackets.Next(byte) != BracketedByte::CloseAi) length.Add(i);
    }
    return length;
}

// The symbol that will be made: VexloEncode's, or with `compact` the
// shortest, which may fit where VexloEncode's does not.
void CheckSymbolLength(int16_t symbology, std::string_view data, bool compact, Problems& problems) {
    const SymbolLength length = MeasureSymbol(symbology, data, compact);
    if (length.count <= MaxSymbolCharacters) return;
    const std::string holds = std::string(compact ? "the compact symbol" : "the symbol") + " would hold " +
                              std::to_string(length.count) +
                              " data characters, but a GS1-128 symbol holds at most " +
                              std::to_string(MaxSymbolCharacters);
    const SymbolLength shortest = compact ? length : MeasureSymbol(symbology, data, true);
    const int32_t tooMany = static_cast<int32_t>(data.size()) - length.firstTooMany + 1;
    if (shortest.count <= MaxSymbolCharacters)
        problems.Error(length.firstTooMany, "", "symbollength",
                       holds + "; the compact symbol, without the " +
                           std::to_string(length.count - shortest.count) +
                           " FNC1 that no reader needs after element strings of predefined length, holds " +
                           std::to_string(shortest.count) + " and fits",
                       tooMany);
    else
        problems.Error(length.firstTooMany, "", "symbollength",
                       holds + ": split the element strings over two symbols", tooMany);
}

// Digits given to gtin14 or sscc18 that are a GTIN-8, UPC-A, GTIN-13 or
// SSCC with its own check digit right: probably the identifier a user
// holds, which the gtin or sscc input takes as it is. As 1 in 10 strings of
// digits passes that test, the warning asks. Returns whether it warned.
bool WarnOfHeldIdentifier(std::string_view data, size_t digits, std::string_view ai, Problems& problems) {
    using identifiers::Kind;
    const Kind kind = digits == 13 ? Kind::Gtin : Kind::Sscc;
    static constexpr struct {
        Kind kind;
        size_t length;
        const char* name;
    } held[] = {{Kind::Gtin, 8, "GTIN-8"},
                {Kind::Gtin, 12, "UPC-A (GTIN-12)"},
                {Kind::Gtin, 13, "GTIN-13"},
                {Kind::Sscc, 18, "SSCC"}};
    const auto* match = std::find_if(std::begin(held), std::end(held), [&](const auto& h) {
        return h.kind == kind && h.length == data.size();
    });
    if (match == std::end(held) || !std::all_of(data.begin(), data.end(), IsDigit)) return false;
    const identifiers::Reading reading = identifiers::Read(kind, data);
    if (reading.fault != identifiers::Fault::None) return false;
    const std::string prefix = "(" + std::string(ai) + ")", name = match->name;
    std::string kept(data.substr(0, digits));
    const size_t zeros = digits - kept.size();
    kept.insert(0, zeros, '0');
    const std::string made = prefix + kept + std::to_string(CheckDigit(kept));
    const std::string question =
        "is this the " + name + " " + std::string(data) + ", its check digit included? ";
    if (kind == Kind::Sscc)
        problems.Warning(1, ai, "checkdigitgiven",
                         question +
                             "sscc18 (107) takes the 17 digits before an SSCC's check digit and adds "
                             "one, which gives the same " +
                             made + " here; sscc (111) takes all 18 digits and refuses a wrong check digit",
                         static_cast<int32_t>(data.size()));
    else
        problems.Warning(
            1, ai, "checkdigitgiven",
            question + "gtin14 (106) takes the 13 digits before a GTIN-14's check digit" +
                (zeros == 0 ? "" : ", puts " + Counted(static_cast<int64_t>(zeros), "zero") + " in front,") +
                " and adds one: " + made + "; for a " + name + ", use gtin (110), which makes " + prefix +
                reading.full,
            static_cast<int32_t>(data.size()));
    return true;
}

// GTIN-14 and SSCC-18: the encoder takes the first 13 or 17 characters and
// writes its own check digit.
void CheckKey(std::string_view data, size_t digits, std::string_view ai, const std::string& name,
              Problems& problems) {
    const auto bad = std::find_if_not(data.begin(), data.end(), IsDigit);
    if (bad != data.end())
        problems.Error(static_cast<int32_t>(bad - data.begin()) + 1, ai, "csetnumeric",
                       problems.Named(data.substr(static_cast<size_t>(bad - data.begin()))) +
                           " is not a digit: a " + name + " has digits only");
    if (WarnOfHeldIdentifier(data, digits, ai, problems)) return;
    const auto first = [digits] { return "the first " + std::to_string(digits) + " digits"; };
    if (data.size() < digits) {
        const std::string padded = std::string(digits - data.size(), '0') + std::string(data);
        const std::string encoded =
            bad == data.end() ? ": (" + std::string(ai) + ")" + padded + std::to_string(CheckDigit(padded))
                              : "";
        problems.Warning(1, ai, "padding",
                         "the data has " + std::to_string(data.size()) + " of the " + std::to_string(digits) +
                             " characters before the check digit, so the encoder puts " +
                             Counted(static_cast<int64_t>(digits - data.size()), "zero") + " in front" +
                             encoded + "; check that none is missing",
                         static_cast<int32_t>(data.size()));
    } else if (data.size() > digits + 1) {
        problems.Error(static_cast<int32_t>(digits) + 2, ai, "length",
                       "a " + name + " has " + std::to_string(digits + 1) +
                           " digits with its check digit, but " + std::to_string(data.size()) +
                           " are given: the encoder uses " + first() + " and drops the rest",
                       static_cast<int32_t>(data.size() - digits - 1));
    } else if (data.size() == digits + 1 && bad == data.end()) {
        const int32_t computed = CheckDigit(data.substr(0, digits)), given = data.back() - '0';
        if (computed != given)
            problems.Error(static_cast<int32_t>(digits) + 1, ai, "csum",
                           "the check digit is " + std::to_string(given) + ", but " + first() + " give " +
                               std::to_string(computed) + ": the encoder writes " + std::to_string(computed) +
                               ", so a mistyped digit would give another, valid-looking " + name);
    }
}

// A GTIN or SSCC as held, which VexloGtin and VexloSscc refuse unless it
// reads: its faults as errors, and a GTIN whose zeros in front were dropped
// as a warning.
void CheckIdentifier(identifiers::Kind kind, std::string_view data, Problems& problems) {
    const identifiers::Reading reading = identifiers::Read(kind, data);
    const std::string_view ai = kind == identifiers::Kind::Gtin ? "01" : "00";
    // The byte that is no digit named as the refusal names it.
    const std::string shown = reading.fault == identifiers::Fault::NotDigit
                                  ? problems.Named(data.substr(static_cast<size_t>(reading.position) - 1))
                                  : std::string();
    const std::string message = identifiers::Message(kind, reading, shown);
    switch (reading.fault) {
        case identifiers::Fault::None:
            if (const std::string warning = identifiers::PaddingWarning(reading); !warning.empty())
                problems.Warning(1, ai, "padding", warning, static_cast<int32_t>(data.size()));
            break;
        case identifiers::Fault::NotDigit:
            problems.Error(reading.position, ai, "csetnumeric", message);
            break;
        case identifiers::Fault::Length:
            problems.Error(reading.position, ai, "length", message);
            break;
        case identifiers::Fault::CheckDigit:
            problems.Error(reading.position, ai, "csum", message);
            break;
    }
}

// The problems at the positions and lengths that `names` count.
std::vector<Problem> Named(Problems& problems, const DataNames& names) {
    std::stable_sort(problems.list.begin(), problems.list.end(),
                     [](const Problem& a, const Problem& b) { return a.position < b.position; });
    for (Problem& problem : problems.list) {
        problem.length = names.Span(problem.position - 1, problem.length);
        problem.position = names.Position(problem.position - 1);
    }
    return std::move(problems.list);
}

const Byte* BytesOf(std::string_view data) { return reinterpret_cast<const Byte*>(data.data()); }

}  // namespace

std::vector<Problem> CheckGs1(int16_t symbology, std::string_view data, const CheckSettings& settings) {
    const auto far = [] {
        return ", far more than the " + std::to_string(MaxSymbolCharacters) +
               " data characters a GS1-128 symbol holds; nothing else is checked";
    };
    if (settings.tildeEscapes && data.size() > LongestDecodedInput) {
        const DataNames names(BytesOf(data), static_cast<int32_t>(data.size()), settings.naming);
        Problems problems(&names, data);
        problems.Error(1, "", "datalength",
                       "the data has " + std::to_string(data.size()) +
                           " bytes before its ~d escapes are decoded" + far(),
                       static_cast<int32_t>(data.size()));
        return Named(problems, names);
    }
    std::string decoded;
    if (settings.tildeEscapes && !data.empty()) {
        // Decoding never makes data longer; the input needs its zero byte.
        const std::string input(data);
        decoded.resize(input.size() + 1);
        decoded.resize(static_cast<size_t>(DecodeTildeEscapes(reinterpret_cast<const Byte*>(input.c_str()),
                                                              reinterpret_cast<Byte*>(decoded.data()),
                                                              static_cast<int32_t>(decoded.size()))));
        data = decoded;
    }
    const DataNames names(BytesOf(data), static_cast<int32_t>(data.size()), settings.naming);
    Problems problems(&names, data);
    if (data.empty()) {
        problems.Error(1, "", "nodata", "there is no data");
        return Named(problems, names);
    }
    if (data.size() > LongestCheckedData) {
        problems.Error(1, "", "datalength", "the data has " + std::to_string(data.size()) + " bytes" + far(),
                       static_cast<int32_t>(data.size()));
        return Named(problems, names);
    }
    if (symbology == VexloGtin || symbology == VexloSscc) {
        CheckIdentifier(symbology == VexloGtin ? identifiers::Kind::Gtin : identifiers::Kind::Sscc, data,
                        problems);
    } else if (symbology == Gtin14) {
        CheckKey(data, 13, "01", "GTIN-14", problems);
    } else if (symbology == Sscc18) {
        CheckKey(data, 17, "00", "SSCC-18", problems);
    } else {
        std::vector<Element> elements;
        bool complete = false;
        if (symbology == Gs1128 && data[0] == '(')
            problems.Error(
                1, "", "brackets",
                "raw GS1 data (gs1, 104) takes no brackets: '(' and ')' would be printed as data; for "
                "data written as (AI)value, use gs1-bracketed (105)");
        else
            complete = symbology == Gs1128 ? ParseRaw(data, 0, true, elements, problems)
                                           : ParseBracketed(data, elements, problems);
        CheckSymbolLength(symbology, data, settings.compact, problems);
        CheckRepeats(elements, problems);
        CheckSignedKeys(elements, problems);
        if (complete) CheckPairings(elements, problems);
    }
    return Named(problems, names);
}

}  // namespace vexlo::internal::gs1check
