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
    std::string message;
};

// Every problem of `data` for the encoder `symbology` (104-107), in the order
// of the data; pairing warnings come last.
std::vector<Problem> CheckGs1(int16_t symbology, std::string_view data);

}  // namespace vexlo::internal::gs1check
