#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "Check.h"
#include "Refusal.h"
#include "Symbologies.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"
#include "generated/Messages.inc"

namespace vexlo::internal {
namespace {

// The flags this library takes; a caller's other bits are refused rather
// than ignored.
constexpr int32_t KnownFlags = VexloTildeEscapes | VexloCompactSymbol | VexloBytesAsLatin1 | VexloStrictGs1;

// Data up to this long is copied to the stack to be encoded.
constexpr uint32_t InlineCopySize = 256;

// Writes the fields of `refusal` that `out->structSize` covers: a caller
// built against an older, shorter VexloRefusal gets only what it has room for.
void Store(const Refusal& refusal, VexloRefusal* out) {
    if (out == nullptr) return;
    const auto covers = [out](size_t offset, size_t size) { return out->structSize >= offset + size; };
    if (covers(offsetof(VexloRefusal, reason), sizeof out->reason))
        out->reason = static_cast<int32_t>(refusal.reason);
    if (covers(offsetof(VexloRefusal, position), sizeof out->position)) out->position = refusal.position;
    if (covers(offsetof(VexloRefusal, byteValue), sizeof out->byteValue))
        out->byteValue = refusal.at < 0 ? 0 : refusal.byte;
    if (covers(offsetof(VexloRefusal, character), sizeof out->character)) out->character = refusal.character;
    if (covers(offsetof(VexloRefusal, message), sizeof out->message)) {
        const size_t length = std::min(refusal.message.size(), sizeof out->message - 1);
        std::memcpy(out->message, refusal.message.data(), length);
        out->message[length] = '\0';
    }
}

bool CopyIfFits(const char* text, char* buffer, uint32_t size) {
    const size_t length = std::strlen(text);
    if (buffer == nullptr || length >= size) return false;
    std::memmove(buffer, text, length + 1);
    return true;
}

// With VexloStrictGs1: the data refused when the GS1 check finds errors in it.
Refusal Gs1ErrorsRefusal(int32_t symbology, const Byte* data, uint32_t length, bool tilde, bool compact) {
    gs1check::CheckSettings settings;
    settings.tildeEscapes = tilde;
    settings.compact = compact;
    const auto problems =
        gs1check::CheckGs1(static_cast<int16_t>(symbology),
                           std::string_view(reinterpret_cast<const char*>(data), length), settings);
    const auto errors =
        std::count_if(problems.begin(), problems.end(), [](const auto& p) { return p.error; });
    Refusal refusal;
    if (errors == 0) return refusal;
    refusal.reason = RefusalReason::Gs1Errors;
    refusal.message = messages::Gs1Errors(std::to_string(errors) + (errors == 1 ? " error" : " errors"));
    return refusal;
}

// Encodes as VexloEncodeItem does; the texts are written to the caller's
// buffers only when the data is not refused. Returns the reason, or -1.
int32_t EncodeItem(int32_t symbology, const Byte* data, uint32_t length, int32_t flags, char* fontText,
                   uint32_t fontTextSize, char* humanReadable, uint32_t humanReadableSize, Refusal& refusal) {
    bool tilde = (flags & VexloTildeEscapes) != 0;
    const bool compact = (flags & VexloCompactSymbol) != 0;
    const bool latin1 = (flags & VexloBytesAsLatin1) != 0;
    const ByteNaming naming = latin1 ? ByteNaming::Latin1 : ByteNaming::Utf8;
    refusal = HostRuleRefusal(symbology, data, length, tilde, naming);
    if (refusal.reason != RefusalReason::None) return static_cast<int32_t>(refusal.reason);
    // A GTIN or SSCC as held is encoded as Gtin14 or Sscc18 encode the digits
    // before its check digit, which then write the same check digit.
    std::string keyDigits;
    const bool identifier = symbology == VexloGtin || symbology == VexloSscc;
    if (identifier) {
        refusal = IdentifierRefusal(symbology, data, length, tilde, naming, keyDigits);
        if (refusal.reason != RefusalReason::None) return static_cast<int32_t>(refusal.reason);
    }
    if ((flags & VexloStrictGs1) != 0 && SymbologyOfCode(symbology)->gs1) {
        refusal = Gs1ErrorsRefusal(symbology, data, length, tilde, compact);
        if (refusal.reason != RefusalReason::None) return static_cast<int32_t>(refusal.reason);
    }
    if (identifier) {
        symbology = symbology == VexloGtin ? Gtin14 : Sscc18;
        data = reinterpret_cast<const Byte*>(keyDigits.data());
        length = static_cast<uint32_t>(keyDigits.size());
        tilde = false;
    }

    // VexloEncode reads a C string: the data with a zero byte after it,
    // copied to the stack when it is as short as label data is. The texts
    // are made on the stack too, and copied to the caller only when encoded.
    char inlineCopy[InlineCopySize];
    std::unique_ptr<char[]> longCopy;
    if (length >= InlineCopySize) longCopy.reset(new char[size_t{length} + 1]);
    char* const copy = length < InlineCopySize ? inlineCopy : longCopy.get();
    std::memcpy(copy, data, length);
    copy[length] = 0;
    char font[VexloTextBufferSize], human[VexloTextBufferSize];
    const auto encode = compact ? VexloEncodeCompact : VexloEncode;
    if (encode(static_cast<int16_t>(symbology), copy, tilde ? 1 : 0, font, VexloTextBufferSize, human,
               VexloTextBufferSize) != 1) {
        // Bytes that escapes make are named as the tool names them, whatever
        // the host's strings hold.
        refusal =
            ExplainRefusal(static_cast<int16_t>(symbology), reinterpret_cast<const Byte*>(copy), length,
                           tilde ? 1 : 0, latin1 && !tilde ? ByteNaming::Latin1 : ByteNaming::Utf8, compact);
        return refusal.reason == RefusalReason::None ? -1 : static_cast<int32_t>(refusal.reason);
    }
    const bool fontWritten = CopyIfFits(font, fontText, fontTextSize);
    const bool humanWritten = CopyIfFits(human, humanReadable, humanReadableSize);
    return fontWritten && humanWritten ? VexloNotRefused : -1;
}

}  // namespace
}  // namespace vexlo::internal

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloEncodeItem(int32_t symbology, const char* data,
                                                              uint32_t dataLength, int32_t flags,
                                                              char* fontText, uint32_t fontTextSize,
                                                              char* humanReadable, uint32_t humanReadableSize,
                                                              VexloRefusal* refusal) {
    using namespace vexlo::internal;
    if (data == nullptr || (flags & ~KnownFlags) != 0) return -1;
    try {
        Refusal found;
        const int32_t result = EncodeItem(symbology, reinterpret_cast<const Byte*>(data), dataLength, flags,
                                          fontText, fontTextSize, humanReadable, humanReadableSize, found);
        Store(found, refusal);
        return result;
    } catch (const std::bad_alloc&) {
        return -2;
    }
}
