// Why data is refused, in words: VexloEncode reports only 0, and the rules
// the hosts add on top of it are decided here once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "DataNames.h"
#include "code128/Symbol.h"

namespace vexlo::internal {

// The values of VexloRefusalReason.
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
    UnknownSymbology,
    ZeroByte,       // in the data as given, where it would end a C string
    BadIdentifier,  // VexloGtin or VexloSscc data that is no such identifier
    Gs1Errors,      // with VexloStrictGs1: errors the GS1 check found
};

struct Refusal {
    RefusalReason reason = RefusalReason::None;
    int32_t at = -1;         // index of the byte concerned in the (decoded) data; -1 for none
    int32_t position = 0;    // where the message puts it, from 1: in characters when it names one
    Byte byte = 0;           // the byte at `at`
    int32_t character = -1;  // the character the message names, -1 when it names a byte or nothing
    std::string message;     // empty when not refused
};

// Why VexloEncode(symbology, data, tildeOption) with buffers of
// VexloTextBufferSize bytes refuses the `length` bytes of `data` (which hold
// no zero byte), or with `compact` VexloEncodeCompact, which measures the
// font text on the shortest symbol; None exactly when it encodes them.
// Throws std::bad_alloc when memory runs out.
Refusal ExplainRefusal(int16_t symbology, const Byte* data, size_t length, int16_t tildeOption,
                       ByteNaming naming, bool compact = false);

// The rules every host adds, in the order they are judged: an unknown code,
// empty data (without the tilde option; with it VexloEncode refuses it),
// data too long to count, a zero byte in the `length` bytes given.
Refusal HostRuleRefusal(int32_t symbology, const Byte* data, size_t length, bool tilde, ByteNaming naming);

// Why VexloGtin or VexloSscc data, the `length` bytes of `data` (tilde
// escapes decoded first with `tilde`), is no such identifier. When it is
// one: None, and `keyDigits` receives the 13 or 17 digits that Gtin14 or
// Sscc18 encode it from, with the check digit the identifier has.
Refusal IdentifierRefusal(int32_t symbology, const Byte* data, size_t length, bool tilde, ByteNaming naming,
                          std::string& keyDigits);

// The message for a code or name that is no symbology; the name is quoted
// as given, cut to a readable length and with control bytes as '?'.
std::string UnknownSymbologyMessage(const char* name);

// How many of the first of `length` bytes of data (no more than
// MaxDataLength, holding no zero byte) decide ExplainRefusal's answer, and
// whether VexloEncode encodes them: data taken as it is, whose
// human-readable text is the data itself, is refused for its length from
// WorkAreaSize bytes on, whatever follows (that rule comes first, for the
// shortest symbol too); other data is read to its end. A host that copies
// data for the library copies no more than this, and up to the first zero
// byte beyond it, which HostRuleRefusal refuses before anything else.
size_t DecidingLength(int16_t symbology, size_t length, int16_t tildeOption);

}  // namespace vexlo::internal
