#include "Check.h"

#include <algorithm>

#include "AiTable.h"
#include "Linters.h"
#include "VexloFontEncoder.h"

namespace vexlo::internal::gs1check {
namespace {

// GS1 allows at most this many data characters (AIs, values and FNC1
// separators) in one GS1-128 symbol.
constexpr int32_t MaxSymbolCharacters = 48;
// Longer data is far beyond any symbol; checking it would only repeat that.
constexpr size_t LongestCheckedData = 1024;

constexpr std::string_view To105 = "use gs1-bracketed (105), which writes it";

struct Element {
    const AiEntry* entry;
    int32_t position;       // where the element string begins, from 1
    int32_t valuePosition;  // where its value begins
    std::string_view value;
};

class Problems {
  public:
    void Error(int32_t position, std::string_view ai, std::string message) {
        list.push_back({position, std::string(ai), true, std::move(message)});
    }
    void Warning(int32_t position, std::string_view ai, std::string message) {
        list.push_back({position, std::string(ai), false, std::move(message)});
    }
    // A content rule without a check here is said once, never passed silently.
    void NotChecked(int32_t position, std::string_view ai, std::string_view linter) {
        if (std::find(notChecked_.begin(), notChecked_.end(), linter) != notChecked_.end()) return;
        notChecked_.push_back(linter);
        Warning(position, ai,
                "the '" + std::string(linter) +
                    "' rule for this value is not checked by this version: check it by hand");
    }
    std::vector<Problem> list;

  private:
    std::vector<std::string_view> notChecked_;
};

template <typename Function>
void ForEachPart(std::string_view text, char separator, Function function) {
    while (!text.empty()) {
        const size_t end = std::min(text.find(separator), text.size());
        if (end > 0) function(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

std::string_view Characters(char characterSet) {
    switch (characterSet) {
        case 'N':
            return "0123456789";
        case 'Y':
            return "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        case 'Z':
            return "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz=";
        default:
            return Cset82;
    }
}

std::string CharacterProblem(char c, char characterSet) {
    if (c == 0x1D)
        return "byte 0x1D (GS) is printed as a plain character, not as the FNC1 separator, and GS1 does "
               "not allow it; to end an element string, " +
               std::string(To105) + " for each '('";
    const std::string shown = Quoted(std::string_view(&c, 1));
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
    const std::string unit = digitsOnly ? " digits" : " characters";
    const std::string has = ", but has " + std::to_string(value.size());
    const int32_t fixed = FixedValueLength(entry), longest = MaxValueLength(entry);
    const auto length = static_cast<int32_t>(value.size());
    if (length < mandatory) {
        problems.Error(element.valuePosition, entry.ai,
                       fixed >= 0 ? "the value needs " + std::to_string(fixed) + unit + has
                                  : "the value needs at least " + std::to_string(mandatory) + unit + has);
        return;
    }
    if (length > longest) {
        problems.Error(element.valuePosition + longest, entry.ai,
                       fixed >= 0 ? "the value needs " + std::to_string(fixed) + unit + has
                                  : "the value takes at most " + std::to_string(longest) + unit + has);
        return;
    }
    size_t offset = 0;
    for (int i = 0; i < entry.componentCount && offset < value.size(); ++i) {
        const Component& component = entry.components[i];
        const size_t take = std::min<size_t>(component.maxLength, value.size() - offset);
        const auto position = element.valuePosition + static_cast<int32_t>(offset);
        if (take < component.minLength) {
            problems.Error(position, entry.ai,
                           "the value ends in an incomplete part: its last part needs " +
                               std::to_string(component.minLength) + unit + ", but has " +
                               std::to_string(take));
            return;
        }
        const std::string_view part = value.substr(offset, take);
        offset += take;
        const size_t bad = FirstBadCharacter(part, component.characterSet);
        if (bad != std::string_view::npos) {
            problems.Error(position + static_cast<int32_t>(bad), entry.ai,
                           CharacterProblem(part[bad], component.characterSet));
            continue;
        }
        for (const char* name : component.linters) {
            if (name == nullptr) break;
            const Linter linter = FindLinter(name);
            if (linter == nullptr) {
                problems.NotChecked(position, entry.ai, name);
            } else if (const auto finding = linter(part)) {
                problems.Error(position + finding->offset, entry.ai, finding->message);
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

// "(01), (02) or (8006) with (21)" from "01,02,8006+21".
std::string ShownAlternatives(std::string_view alternatives) {
    std::vector<std::string> shown;
    ForEachPart(alternatives, ',', [&](std::string_view alternative) {
        std::string text;
        ForEachPart(alternative, '+', [&](std::string_view ai) {
            text += (text.empty() ? "(" : " with (") + std::string(ai) + ")";
        });
        shown.push_back(text);
    });
    std::string text;
    for (size_t i = 0; i < shown.size(); ++i)
        text += (i == 0 ? "" : i + 1 == shown.size() ? " or " : ", ") + shown[i];
    return text;
}

// GS1 evaluates pairings over all the barcodes on an item, so a symbol alone
// can only give warnings.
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
                problems.Warning(
                    element.position, ai,
                    "(" + std::string(ai) + ") belongs with " + ShownAlternatives(group) +
                        ", and this symbol has none of them: fine only if another barcode on the item "
                        "carries it");
        });
        ForEachPart(element.entry->excluded, ' ', [&](std::string_view group) {
            ForEachPart(group, ',', [&](std::string_view pattern) {
                for (const Element& other : elements) {
                    const std::string_view otherAi = other.entry->ai;
                    if (otherAi == ai || !Matches(pattern, otherAi)) continue;
                    const std::pair<std::string_view, std::string_view> pair = std::minmax(ai, otherAi);
                    if (std::find(reported.begin(), reported.end(), pair) != reported.end()) continue;
                    reported.push_back(pair);
                    problems.Warning(std::max(element.position, other.position), otherAi,
                                     "(" + std::string(ai) + ") and (" + std::string(otherAi) +
                                         ") must not both be on one item");
                }
            });
        });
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
        Problems scratch;
        std::vector<Element> hidden;
        if (!ParseRaw(data.substr(i), 0, false, hidden, scratch) || !scratch.list.empty()) continue;
        std::string shown;
        for (const Element& e : hidden) shown += "(" + std::string(e.entry->ai) + ")" + std::string(e.value);
        problems.Warning(
            element.valuePosition + static_cast<int32_t>(i - valueStart), element.entry->ai,
            "the value ends in " + Quoted(data.substr(i)) + ", which reads as " + Quoted(shown) +
                ": if that is meant as a further element string, raw GS1 data (gs1, 104) runs it into "
                "this value, as it cannot write the separator; " +
                std::string(To105));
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
            problems.Error(base + static_cast<int32_t>(position) + 1, "", CharacterProblem(0x1D, 'X'));
            ++position;
            continue;
        }
        size_t aiLength = 0;
        const AiEntry* entry = AiAt(data, position, aiLength);
        if (entry == nullptr) {
            problems.Error(
                base + static_cast<int32_t>(position) + 1, "",
                Quoted(data.substr(position, 4)) +
                    " does not begin with a GS1 Application Identifier, so the data cannot be read from "
                    "here on");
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
                element.valuePosition + static_cast<int32_t>(longest), entry->ai,
                (FixedValueLength(*entry) >= 0
                     ? "this element string needs a separator after its " + std::to_string(fixed) +
                           " characters, which raw GS1 data (gs1, 104) cannot write"
                     : "the value runs on for " + std::to_string(rest) + " characters, more than the " +
                           std::to_string(longest) +
                           " it takes: raw GS1 data (gs1, 104) cannot write the separator that must end "
                           "it before the next element string") +
                    "; put it last, or " + std::string(To105));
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

// Bracketed data: every '(' gives FNC1 and the first ')' after it closes the
// AI, as the encoder does. Returns whether every element string was read.
bool ParseBracketed(std::string_view data, std::vector<Element>& elements, Problems& problems) {
    bool complete = true;
    size_t open = 0;
    if (data[0] != '(') {
        problems.Error(1, "", "bracketed GS1 data must begin with an AI in brackets, such as (01)");
        complete = false;
        open = data.find('(');
    }
    while (open < data.size()) {
        const auto position = static_cast<int32_t>(open) + 1;
        const size_t close = data.find_first_of("()", open + 1);
        if (close == std::string_view::npos || data[close] == '(') {
            problems.Error(
                position, "",
                "this '(' does not begin an AI in brackets, such as (01): no ')' closes it, and a '(' "
                "always ends the element string before it");
            complete = false;
            open = close;
            continue;
        }
        const std::string_view ai = data.substr(open + 1, close - open - 1);
        const size_t next = std::min(data.find('(', close + 1), data.size());
        const Element element{FindAi(ai), position, static_cast<int32_t>(close) + 2,
                              data.substr(close + 1, next - close - 1)};
        if (ai.size() < 2 || ai.size() > 4 || !std::all_of(ai.begin(), ai.end(), IsDigit)) {
            problems.Error(position, "",
                           Quoted(data.substr(open, close - open + 1)) +
                               " is not an AI: an AI is 2 to 4 digits in brackets");
            complete = false;
        } else if (element.entry == nullptr) {
            problems.Error(position, ai, "(" + std::string(ai) + ") is not a GS1 Application Identifier");
            complete = false;
        } else {
            for (size_t i = element.value.find(')'); i != std::string_view::npos;
                 i = element.value.find(')', i + 1))
                problems.Warning(element.valuePosition + static_cast<int32_t>(i), ai,
                                 "this ')' closes no '(' and is printed as part of the value");
            CheckElement(element, problems);
            elements.push_back(element);
        }
        open = next;
    }
    return complete;
}

// Counts the data characters the encoder writes after the leading FNC1.
void CheckSymbolLength(int16_t symbology, std::string_view data, Problems& problems) {
    int32_t count = 0, firstTooMany = 0;
    bool identifierOpen = false;
    for (size_t i = 0; i < data.size(); ++i) {
        if (symbology == Gs1128Bracketed) {
            if (data[i] == '(') {
                identifierOpen = true;
                if (i == 0) continue;
            } else if (data[i] == ')' && identifierOpen) {
                identifierOpen = false;
                continue;
            }
        }
        if (++count == MaxSymbolCharacters + 1) firstTooMany = static_cast<int32_t>(i) + 1;
    }
    if (count > MaxSymbolCharacters)
        problems.Error(
            firstTooMany, "",
            "the symbol would hold " + std::to_string(count) +
                " data characters, but a GS1-128 symbol holds at most 48: split the element strings "
                "over two symbols");
}

// GTIN-14 and SSCC-18: the encoder takes the first 13 or 17 characters and
// writes its own check digit.
void CheckKey(std::string_view data, size_t digits, std::string_view ai, const std::string& name,
              Problems& problems) {
    const auto bad = std::find_if_not(data.begin(), data.end(), IsDigit);
    if (bad != data.end())
        problems.Error(
            static_cast<int32_t>(bad - data.begin()) + 1, ai,
            Quoted(std::string_view(&*bad, 1)) + " is not a digit: a " + name + " has digits only");
    const std::string first = "the first " + std::to_string(digits) + " digits";
    if (data.size() > digits + 1) {
        problems.Error(static_cast<int32_t>(digits) + 2, ai,
                       "a " + name + " has " + std::to_string(digits + 1) +
                           " digits with its check digit, but " + std::to_string(data.size()) +
                           " are given: the encoder uses " + first + " and drops the rest");
    } else if (data.size() == digits + 1 && bad == data.end()) {
        const int32_t computed = CheckDigit(data.substr(0, digits)), given = data.back() - '0';
        if (computed != given)
            problems.Error(static_cast<int32_t>(digits) + 1, ai,
                           "the check digit is " + std::to_string(given) + ", but " + first + " give " +
                               std::to_string(computed) + ": the encoder writes " + std::to_string(computed) +
                               ", so a mistyped digit would give another, valid-looking " + name);
    }
}

}  // namespace

std::vector<Problem> CheckGs1(int16_t symbology, std::string_view data) {
    Problems problems;
    if (data.empty()) {
        problems.Error(1, "", "there is no data");
        return problems.list;
    }
    if (data.size() > LongestCheckedData) {
        problems.Error(
            1, "",
            "the data has " + std::to_string(data.size()) +
                " bytes, far more than the 48 data characters a GS1-128 symbol holds; nothing else is "
                "checked");
        return problems.list;
    }
    if (symbology == Gtin14) {
        CheckKey(data, 13, "01", "GTIN-14", problems);
    } else if (symbology == Sscc18) {
        CheckKey(data, 17, "00", "SSCC-18", problems);
    } else {
        std::vector<Element> elements;
        bool complete = false;
        if (symbology == Gs1128 && data[0] == '(')
            problems.Error(
                1, "",
                "raw GS1 data (gs1, 104) takes no brackets: '(' and ')' would be printed as data; for "
                "data written as (AI)value, use gs1-bracketed (105)");
        else
            complete = symbology == Gs1128 ? ParseRaw(data, 0, true, elements, problems)
                                           : ParseBracketed(data, elements, problems);
        CheckSymbolLength(symbology, data, problems);
        if (complete) CheckPairings(elements, problems);
    }
    return problems.list;
}

}  // namespace vexlo::internal::gs1check
