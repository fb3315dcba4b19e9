#include "Shortest.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Separators.h"
#include "VexloFontEncoder.h"
#include "code128/AutoEncoder.h"
#include "code128/ByteWords.h"
#include "code128/FixedSetEncoders.h"
#include "entry/EncodeEntry.h"
#include "entry/RefusalRules.h"
#include "gs1/GtinSscc.h"

namespace vexlo::internal {
namespace {

// What the symbol carries, item by item: data bytes 0-127, and this for an
// FNC1, which every code set has.
constexpr Byte Fnc1Item = 0x80;

// What the search decides for each item and each code set: whether the item
// is written in that set (bit set - 1), or after a code change to the set in
// bits 3-4. Every set that changes there changes to the same one: the best
// set for the rest of the data.
constexpr int TargetShift = 3;
constexpr Byte InSet(CodeSet set) { return static_cast<Byte>(1u << (set - 1)); }
constexpr Byte Decision(Byte inSets, CodeSet target) {
    return static_cast<Byte>(inSets | target << TargetShift);
}

// The items as the search tells them apart.
enum ItemClass : uint8_t { Fnc1Class, DigitClass, BothSetsClass, SetAOnlyClass, SetBOnlyClass, ClassCount };

constexpr ItemClass ClassOf(int32_t item) {
    return item == Fnc1Item                   ? Fnc1Class
           : IsDigit(static_cast<Byte>(item)) ? DigitClass
           : item < 32                        ? SetAOnlyClass
           : item >= 96                       ? SetBOnlyClass
                                              : BothSetsClass;
}

struct ClassTable {
    ItemClass of[256];
    constexpr ClassTable() : of() {
        for (int32_t item = 0; item < 256; ++item) of[item] = ClassOf(item);
    }
};
inline constexpr ClassTable itemClasses{};

// The fewest symbols for the items from one on, standing in set A, B or C
// there; in set C also from the item after it, which a digit pair needs; and
// whether the item is a digit.
struct Costs {
    int32_t a, b, c, cAfterNext;
    bool isDigit;
};

constexpr int32_t Never = 1 << 20;

// One step of the search, from the end of the data backwards: the costs from
// an item of class `item` on, given those from the item after it, and the
// decision for the item. The item's own step in each set costs
//   FNC1:                 1 + the cost after it in the same set
//   set A, bytes 0-95:    1 + the cost after it in A; bytes 96-127 after
//                         Shift: 2 + ...
//   set B, bytes 32-127:  likewise, bytes 0-31 after Shift
//   set C, a digit pair:  1 + the cost after the pair in C; nothing else
// and the cost in a set is the cheaper of its own step and 1 (Code A, B or
// C) + the cheapest own step of another set. Ties go to staying in the set,
// then to sets C, B, A in this order.
constexpr Costs StepBack(const Costs& after, ItemClass item, Byte& decision) {
    const bool fnc1 = item == Fnc1Class;
    const int32_t ownA = after.a + 1 + (item == SetBOnlyClass);
    const int32_t ownB = after.b + 1 + (item == SetAOnlyClass);
    const int32_t ownC = fnc1                                  ? after.c + 1
                         : item == DigitClass && after.isDigit ? after.cAfterNext + 1
                                                               : Never;
    const int32_t cheapest = std::min(std::min(ownA, ownB), ownC), changed = cheapest + 1;
    const CodeSet best = ownC == cheapest ? SetC : ownB == cheapest ? SetB : SetA;
    decision =
        Decision(static_cast<Byte>((ownA <= changed ? InSet(SetA) : 0) | (ownB <= changed ? InSet(SetB) : 0) |
                                   (ownC <= changed ? InSet(SetC) : 0)),
                 best);
    return {std::min(ownA, changed), std::min(ownB, changed), std::min(ownC, changed), after.c,
            item == DigitClass};
}

// The costs at one item differ from their least by 0 or 1, so the search
// needs only a few states: the costs less their least (that of set C after
// the next item only where a digit pair may begin). This automaton holds
// each state with what a step of each class of item does from it.
constexpr int32_t MaxStates = 32;

// A step, packed: the row of the state after it (its index times
// ClassCount), in bits 0-15; the decision in bits 16-23; what it adds to the
// least cost, -128 to 127, in bits 24-31.
using Transition = uint32_t;

constexpr Transition PackTransition(int32_t nextRow, Byte decision, int32_t added) {
    return static_cast<uint32_t>(nextRow) | uint32_t{decision} << 16 |
           static_cast<uint32_t>(added & 0xFF) << 24;
}

// The search steps from state to state, and each step's table lookup waits
// for the one before it: a state is known by its row, the byte offset of
// its part of pairSteps, and each entry holds the next row as it is, in its
// lowest 16 bits. Rows are 256 bytes apart, so that a shift finds the state.
constexpr int32_t RowBytes = 256, RowShift = 8;

struct DigitRunStep {
    uint64_t decisions;  // the first digit's in the lowest byte
    uint16_t nextRow;
    int16_t added;
};
static_assert(sizeof(DigitRunStep) == RowBytes >> 4,
              "a row shifted by 4 is the byte offset of its digit run");

struct Automaton {
    Costs states[MaxStates];
    int32_t count;
    Transition steps[MaxStates * ClassCount];
    // Two steps at once, for an item of class k1 and the one after it of
    // class k2, at [state * RowBytes / 8 + k1 * ClassCount + k2]: the row of
    // the state after both in bits 0-15, the decisions for the first and the
    // second item in bits 16-23 and 24-31, and what they add in bits 32-63.
    uint64_t pairSteps[MaxStates * RowBytes / 8];
    // Eight digits at once, the most common run, from each state.
    DigitRunStep digitRuns[MaxStates];
};
static_assert(ClassCount * ClassCount * 8 <= RowBytes, "a row holds every pair of classes");

// The index of `costs` among the states, which it joins when it is new: more
// than MaxStates do not compile.
constexpr int32_t StateOf(Automaton& automaton, const Costs& costs) {
    for (int32_t s = 0; s < automaton.count; ++s) {
        const Costs& state = automaton.states[s];
        if (state.a == costs.a && state.b == costs.b && state.c == costs.c &&
            state.cAfterNext == costs.cAfterNext && state.isDigit == costs.isDigit)
            return s;
    }
    automaton.states[automaton.count] = costs;
    return automaton.count++;
}

// Every state reached from the end of the data, and its steps.
constexpr Automaton MakeAutomaton() {
    Automaton automaton{};
    automaton.states[0] = {0, 0, 0, 0, false};
    automaton.count = 1;
    for (int32_t s = 0; s < automaton.count; ++s) {
        for (int32_t k = 0; k < ClassCount; ++k) {
            Byte decision = 0;
            Costs costs = StepBack(automaton.states[s], static_cast<ItemClass>(k), decision);
            const int32_t least = std::min(std::min(costs.a, costs.b), costs.c);
            costs = {costs.a - least, costs.b - least, costs.c - least,
                     costs.isDigit ? costs.cAfterNext - least : 0, costs.isDigit};
            automaton.steps[s * ClassCount + k] =
                PackTransition(StateOf(automaton, costs) * ClassCount, decision, least);
        }
    }
    for (int32_t s = 0; s < automaton.count; ++s) {
        for (int32_t first = 0; first < ClassCount; ++first) {
            for (int32_t second = 0; second < ClassCount; ++second) {
                const Transition later = automaton.steps[s * ClassCount + second];
                const Transition earlier = automaton.steps[(later & 0xFFFF) + first];
                const int32_t added = static_cast<int8_t>(later >> 24) + static_cast<int8_t>(earlier >> 24);
                automaton.pairSteps[s * RowBytes / 8 + first * ClassCount + second] =
                    (earlier & 0xFFFF) / ClassCount * RowBytes | (earlier >> 16 & 0xFF) << 16 |
                    (later >> 16 & 0xFF) << 24 | uint64_t{static_cast<uint32_t>(added)} << 32;
            }
        }
    }
    for (int32_t s = 0; s < automaton.count; ++s) {
        uint32_t row = static_cast<uint32_t>(s * RowBytes);
        DigitRunStep& run = automaton.digitRuns[s];
        for (int32_t pair = 3; pair >= 0; --pair) {
            const uint64_t steps = automaton.pairSteps[row / 8 + DigitClass * ClassCount + DigitClass];
            run.decisions |= (steps >> 16 & 0xFFFF) << (16 * pair);
            run.added = static_cast<int16_t>(run.added + static_cast<int32_t>(steps >> 32));
            row = steps & 0xFFFF;
        }
        run.nextRow = static_cast<uint16_t>(row);
    }
    return automaton;
}
inline constexpr Automaton automaton = MakeAutomaton();
static_assert(automaton.count * RowBytes <= 0x10000, "rows take 16 bits");

struct Plan {
    CodeSet start;
    int32_t symbols;  // between the start character and the check character
};

// The fewest symbols for `items`, searched from the end backwards, two
// items a step; the start character is that of the best set for the first
// item. `decisions` receives one byte for each item, and a 0 after them.
Plan PlanShortest(const Byte* items, int32_t count, Byte* decisions) {
    const auto* const pairSteps = reinterpret_cast<const Byte*>(automaton.pairSteps);
    const auto* const digitRuns = reinterpret_cast<const Byte*>(automaton.digitRuns);
    decisions[count] = 0;
    uint32_t row = 0;
    int32_t symbols = 0, i = count - 1;
    while (i > 0) {
        const ItemClass first = itemClasses.of[items[i - 1]], second = itemClasses.of[items[i]];
        if (first == DigitClass && second == DigitClass && i >= 7 && AllDigits(Load64(items + i - 7))) {
            DigitRunStep run;
            std::memcpy(&run, digitRuns + (row >> 4), sizeof run);
            std::memcpy(decisions + i - 7, &run.decisions, 8);
            symbols += run.added;
            row = run.nextRow;
            i -= 8;
            continue;
        }
        const Byte* const entries = pairSteps + 8 * (first * ClassCount + second);
        const uint64_t steps = Load64(entries + row);
        const auto pair = static_cast<uint16_t>(steps >> 16);
        std::memcpy(decisions + i - 1, &pair, 2);
        symbols += static_cast<int32_t>(steps >> 32);
        row = static_cast<uint16_t>(steps);
        i -= 2;
    }
    if (i == 0) {
        const Transition step = automaton.steps[(row >> RowShift) * ClassCount + itemClasses.of[items[0]]];
        decisions[0] = static_cast<Byte>(step >> 16);
        symbols += static_cast<int8_t>(step >> 24);
    }
    return {count == 0 ? SetC : static_cast<CodeSet>(decisions[0] >> TargetShift), symbols};
}

// The symbol of each item in sets A and B (in set C only FNC1 is an item of
// its own): its font character in the low byte and its value in the high
// byte; 0 for an item that the set does not have, which goes after Shift in
// the other set.
struct ItemSymbolTable {
    uint16_t of[2][256];  // set A, set B
    constexpr ItemSymbolTable() : of() {
        for (int32_t item = 0; item < 128; ++item) {
            const auto byte = static_cast<Byte>(item);
            of[0][item] = item < 96 ? Of(ValueInSetA(byte)) : 0;
            of[1][item] = item >= 32 ? Of(ValueInSetB(byte)) : 0;
        }
        of[0][Fnc1Item] = of[1][Fnc1Item] = Of(Fnc1Value);
    }
    static constexpr uint16_t Of(int32_t value) {
        return static_cast<uint16_t>(FontCharOfValue(value) | value << 8);
    }
};
inline constexpr ItemSymbolTable itemSymbols{};

// Writes the planned symbol from index 0 and returns its length. The items
// go in runs that stay in one code set; decisions[count] is 0, in no set,
// and ends the last run.
int32_t EmitPlan(const Plan& plan, const Byte* items, int32_t count, bool leadFnc1, const Byte* decisions,
                 Byte* __restrict output) {
    EncoderState state = StartSymbol(output, plan.start);
    if (leadFnc1) EmitSymbol(state, output, Fnc1Value);
    // Indexes and weights as size_t and uint32_t, which need no widening.
    for (size_t i = 0; i < static_cast<size_t>(count);) {
        if ((decisions[i] & InSet(state.codeSet)) == 0)
            SwitchCodeSet(state, output, static_cast<CodeSet>(decisions[i] >> TargetShift));
        const Byte inSet = InSet(state.codeSet);
        uint32_t sum = state.runningSum;
        auto position = static_cast<size_t>(state.position);
        if (state.codeSet == SetC) {
            do {
                uint32_t value = Fnc1Value;
                if (items[i] == Fnc1Item) {
                    ++i;
                } else {
                    value = 10u * items[i] + items[i + 1] - 11u * '0';
                    i += 2;
                }
                output[position] = fontChars.chars[value];
                sum += static_cast<uint32_t>(position++) * value;
            } while ((decisions[i] & inSet) != 0);
        } else {
            const uint16_t* symbols = itemSymbols.of[state.codeSet == SetB];
            do {
                uint32_t symbol = symbols[items[i]];
                if (symbol == 0) {
                    output[position] = FontCharForValue(ShiftValue);
                    sum += static_cast<uint32_t>(position++) * ShiftValue;
                    symbol = itemSymbols.of[state.codeSet == SetA][items[i]];
                }
                ++i;
                output[position] = static_cast<Byte>(symbol);
                sum += static_cast<uint32_t>(position++) * (symbol >> 8);
            } while ((decisions[i] & inSet) != 0);
        }
        state.runningSum = sum;
        state.position = static_cast<int32_t>(position);
    }
    return FinishSymbol(state, output);
}

// Decisions with one to spare after them, and for bracketed data the items
// and a copy of the data, each with 8 bytes to spare; on the stack for the
// usual data and from the heap for long data.
class Workspace {
  public:
    explicit Workspace(int32_t count)
        : bytes_(count <= InlineCount ? inline_
                                      : static_cast<Byte*>(std::malloc(3 * static_cast<size_t>(count) + 17))),
          count_(count) {}
    ~Workspace() {
        if (bytes_ != inline_) std::free(bytes_);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    bool Ready() const { return bytes_ != nullptr; }
    Byte* Decisions() { return bytes_; }
    Byte* Items() { return bytes_ + count_ + 1; }
    Byte* DataCopy() { return bytes_ + 2 * count_ + 9; }

  private:
    static constexpr int32_t InlineCount = 512;
    Byte inline_[3 * InlineCount + 17];
    Byte* bytes_;
    int32_t count_;
};

// A symbol carries at most two data bytes; in bracketed data also the two
// brackets of an element string of predefined length whose FNC1 is left out,
// which holds four characters or more ("(20)" and 2 digits): at most three
// bytes for each symbol. From this many bytes on no font text fits.
int32_t LongestUsefulCount(int16_t symbology) {
    return symbology == Gs1128Bracketed ? 3 * WorkAreaSize : MaxEncodableCount;
}

// The symbol's content and its plan, from which it is written.
struct Symbol {
    Plan plan;
    const Byte* items;
    int32_t count;
    bool leadFnc1;
};

// Symbology 105 and the element strings of 106 and 107: the bytes as the
// separator rule reads them. Runs are copied eight bytes at a time, from
// `copy`, which has room for the data and 8 zero bytes after it, to `items`, which
// has room for 8 bytes more than `count`.
int32_t BracketedItems(const Byte* data, int32_t count, Byte* copy, Byte* items) {
    std::memcpy(copy, data, static_cast<size_t>(count));
    std::memset(copy + count, 0, 8);
    struct {
        const Byte* copy;
        Byte* out;
        void Data(int32_t from, int32_t length) {
            // Most runs are AIs and short values: one word.
            std::memcpy(out, copy + from, 8);
            for (int32_t k = 8; k < length; k += 8) std::memcpy(out + k, copy + from + k, 8);
            out += length;
        }
        void Fnc1(int32_t) { *out++ = Fnc1Item; }
        void LeftOut(int32_t) {}
    } sink{copy, items};
    gs1check::WalkSeparated<true>(copy, count, sink);
    return static_cast<int32_t>(sink.out - items);
}

// Where VexloEncode's symbol is already the shortest and the one the search
// chooses, VexloEncode's encoder writes it: data held in one code set
// (101-103, by definition); GTIN-14 and SSCC-18 of digits, all in set C; and
// data for 100 without control bytes or digit pairs, all in set B (where
// VexloEncode starts empty data in set A, the search starts in set C).
bool IsVexloEncodesSymbol(int16_t symbology, const Byte* data, int32_t count) {
    switch (symbology) {
        case Code128Auto: {
            bool afterDigit = false;
            for (int32_t i = 0; i < count; ++i) {
                const bool digit = IsDigit(data[i]);
                if (IsControl(data[i]) || (digit && afterDigit)) return false;
                afterDigit = digit;
            }
            return count > 0;
        }
        case Code128A:
        case Code128B:
        case Code128C:
            return IsHeldInOneSet(static_cast<CodeSet>(symbology - Code128A + SetA), data, count);
        case Gtin14:
        case Sscc18: {
            // The characters kept, padded with '0' when they are fewer.
            const int32_t kept = (symbology == Gtin14 ? Gtin14TextLength : Sscc18TextLength) - 5;
            return std::all_of(data, data + std::min(count, kept), IsDigit);
        }
        default:
            return false;
    }
}

Symbol PlanSymbol(int16_t symbology, const Byte* data, int32_t count, Workspace& workspace) {
    Byte* decisions = workspace.Decisions();
    switch (symbology) {
        case Gs1128:
            return {PlanShortest(data, count, decisions), data, count, true};
        case Gs1128Bracketed:
        case Gtin14:
        case Sscc18: {
            Byte* items = workspace.Items();
            const int32_t n = BracketedItems(data, count, workspace.DataCopy(), items);
            return {PlanShortest(items, n, decisions), items, n, false};
        }
        default:
            // 100, and 101-103 for data their set cannot hold.
            return {PlanShortest(data, count, decisions), data, count, false};
    }
}

int32_t FontTextLength(const Symbol& symbol) {
    // Start, lead FNC1, symbols, check and stop characters.
    return 1 + symbol.leadFnc1 + symbol.plan.symbols + 2;
}

// Runs `use` on the planned symbol of the data (for 106 and 107 of their
// element string, written to `elementString`); returns its result, or
// `tooLong` when no font text fits, or `noMemory`.
template <typename Result, typename Use>
Result WithSymbol(int16_t symbology, const Byte* data, int32_t count, Byte* elementString, Result tooLong,
                  Result noMemory, Use use) {
    if (IsElementStringCode(symbology)) {
        const int32_t textLength = symbology == Gtin14 ? Gtin14TextLength : Sscc18TextLength;
        BuildElementString(data, count, elementString, textLength);
        data = elementString;
        count = textLength;
    } else if (count >= LongestUsefulCount(symbology)) {
        return tooLong;
    }
    Workspace workspace(count);
    if (!workspace.Ready()) return noMemory;
    const Symbol symbol = PlanSymbol(symbology, data, count, workspace);
    if (FontTextLength(symbol) >= WorkAreaSize) return tooLong;
    return use(symbol, workspace.Decisions());
}

}  // namespace

bool ShortestFontText::Write(int16_t symbology, const Byte* data, int32_t count, Byte* elementString,
                             char* fontText, uint16_t fontTextSize) {
    if (IsVexloEncodesSymbol(symbology, data, count))
        return VexloEncodeFontText::Write(symbology, data, count, elementString, fontText, fontTextSize);
    return WithSymbol(symbology, data, count, elementString, false, false,
                      [&](const Symbol& symbol, const Byte* decisions) {
                          if (fontText == nullptr || FontTextLength(symbol) >= fontTextSize) return false;
                          EmitPlan(symbol.plan, symbol.items, symbol.count, symbol.leadFnc1, decisions,
                                   reinterpret_cast<Byte*>(fontText));
                          return true;
                      });
}

int32_t ShortestFontTextLength(int16_t symbology, const Byte* data, int32_t count) {
    Byte elementString[LongestElementString + 1];
    if (IsVexloEncodesSymbol(symbology, data, count)) {
        if (count >= MaxEncodableCount && !IsElementStringCode(symbology)) return WorkAreaSize;
        const auto encoded = static_cast<Byte*>(std::malloc(EncodedAreaSize));
        if (encoded == nullptr) return -1;
        const int32_t length = RunEncoder(symbology, data, count, encoded, elementString);
        std::free(encoded);
        return std::min(length, WorkAreaSize);
    }
    return WithSymbol(symbology, data, count, elementString, WorkAreaSize, -1,
                      [](const Symbol& symbol, const Byte*) { return FontTextLength(symbol); });
}

}  // namespace vexlo::internal
