// Why VexloEncode refuses data, in words: the library itself reports only 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "DataNames.h"
#include "code128/Symbol.h"

namespace vexlo::internal {

enum class RefusalReason : int32_t {
    None = 0,
    EmptyData,             // encoded as a symbol without data, which hosts refuse
    EmptyWithTilde,        // tilde decoding fails for empty data
    HumanReadableTooLong,  // WorkAreaSize bytes or more up to the first zero byte
    NoSymbol,              // a byte 128-255
    ZeroInElementString,   // GTIN-14 and SSCC-18 only
    BracketInElementString,
    FontTextTooLong,
    DataTooLong,  // 2^31 - 1 bytes or more, refused before anything else
};

struct Refusal {
    RefusalReason reason = RefusalReason::None;
    int32_t position = 0;  // of the byte concerned, from 1, in the decoded data; 0 for none
    Byte byte = 0;
    std::string message;  // empty when not refused
};

// Why VexloEncode(symbology, data, tildeOption) with buffers of
// VexloTextBufferSize bytes refuses the `length` bytes of `data` (which hold
// no zero byte), or with `compact` VexloEncodeCompact, which measures the
// font text on the shortest symbol. Throws std::bad_alloc when memory runs
// out.
Refusal ExplainRefusal(int16_t symbology, const Byte* data, size_t length, int16_t tildeOption,
                       ByteNaming naming, bool compact = false);

// How many of the first of `length` bytes of data (no more than
// MaxDataLength, holding no zero byte) decide ExplainRefusal's answer, and
// whether VexloEncode encodes them: data taken as it is, whose
// human-readable text is the data itself, is refused for its length from
// WorkAreaSize bytes on, whatever follows (that rule comes first, for the
// shortest symbol too); other data is read to its end.
// A host that copies data for the library copies no more than this.
size_t DecidingLength(int16_t symbology, size_t length, int16_t tildeOption);

}  // namespace vexlo::internal
