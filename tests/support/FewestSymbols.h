// The fewest Code 128 symbol characters that can carry a content, found by
// trying every sequence of code sets: the tests' and the fuzz target's own
// measure of the shortest symbol, written from the Code 128 rules.
#pragma once

#include <climits>
#include <functional>

#include "Code128Reader.h"

namespace vexlo::test {

// The fewest symbols after the start character that carry `content`, found
// by trying every sequence of code sets: each item is written in set A, B or
// C (a digit pair in C), in the set the symbol stands in or after a code
// change to it, or after a Shift from the other of sets A and B; FNC1 in
// any set.
inline int FewestSymbols(const Content& content) {
    enum { A, B, C };
    const auto has = [](int set, int item) { return set == A ? item < 96 : item >= 32; };
    const auto digit = [&](size_t at) {
        return at < content.size() && content[at] >= '0' && content[at] <= '9';
    };
    int best = INT_MAX;
    std::function<void(size_t, int, int)> search = [&](size_t at, int set, int used) {
        if (used >= best) return;
        if (at == content.size()) {
            best = used;
            return;
        }
        const int item = content[at];
        for (int next : {A, B, C}) {
            const int change = next == set ? 0 : 1;
            if (item == Fnc1) {
                search(at + 1, next, used + change + 1);
            } else if (next == C) {
                if (digit(at) && digit(at + 1)) search(at + 2, C, used + change + 1);
            } else if (has(next, item)) {
                search(at + 1, next, used + change + 1);
            } else {
                search(at + 1, next, used + change + 2);  // Shift
            }
        }
    };
    // The start character sets the first code set at no cost.
    for (int start : {A, B, C}) search(0, start, 0);
    return best;
}

}  // namespace vexlo::test
