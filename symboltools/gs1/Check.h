// The GS1 check of data for GS1-128 (raw or bracketed), GTIN-14 and SSCC-18.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::internal::gs1check {

struct Problem {
    int32_t position;  // of the byte concerned, from 1
    std::string ai;    // empty where no AI is concerned
    bool error;        // false for a warning
    // The rule broken, a stable name: a linter's name from the dictionary
    // ("csum", "yymmd0", ...) or one of the check's own ("length", "pairing", ...).
    std::string_view kind;
    std::string message;
};

// Every problem of `data` for the encoder `symbology` (104-107), in the order
// of their positions. With `tildeEscapes` the "~dNNN" escapes are decoded
// first, as the encoder does, and positions count in the decoded data. With
// `compact` the symbol's length is that of the shortest symbol
// (VexloEncodeCompact), otherwise that of VexloEncode's.
std::vector<Problem> CheckGs1(int16_t symbology, std::string_view data, bool tildeEscapes,
                              bool compact = false);

}  // namespace vexlo::internal::gs1check
