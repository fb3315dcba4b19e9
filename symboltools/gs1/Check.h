// The GS1 check of data for GS1-128 (raw or bracketed), GTIN-14 and SSCC-18.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DataNames.h"

namespace vexlo::internal::gs1check {

struct Problem {
    int32_t position;  // of the byte or character concerned, from 1 (see CheckSettings)
    int32_t length;    // how many bytes or characters from there it covers, at least 1
    std::string ai;    // empty where no AI is concerned
    bool error;        // false for a warning
    // The rule broken, a stable name: a linter's name from the dictionary
    // ("csum", "yymmd0", ...) or one of the check's own ("length", "pairing", ...).
    std::string_view kind;
    std::string message;
};

struct CheckSettings {
    // Decode the "~dNNN" escapes first, as the encoder does: positions count
    // in the decoded data.
    bool tildeEscapes = false;
    // How positions count and messages name the bytes 128-255 (DataNames).
    ByteNaming naming = ByteNaming::Utf8;
    // The symbol's length is that of the shortest symbol (VexloEncodeCompact),
    // otherwise that of VexloEncode's.
    bool compact = false;
};

// Every problem of `data` for the encoder `symbology` (104-107), in the order
// of their positions.
std::vector<Problem> CheckGs1(int16_t symbology, std::string_view data, const CheckSettings& settings);

}  // namespace vexlo::internal::gs1check
