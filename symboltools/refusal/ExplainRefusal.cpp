#include <cstring>
#include <new>

#include "Refusal.h"
#include "VexloSymbolTools.h"

namespace {

using vexlo::internal::RefusalReason;

constexpr bool SameCode(RefusalReason reason, VexloRefusalReason code) {
    return static_cast<int>(reason) == code;
}
static_assert(SameCode(RefusalReason::None, VexloNotRefused) &&
              SameCode(RefusalReason::EmptyData, VexloRefusedEmptyData) &&
              SameCode(RefusalReason::EmptyWithTilde, VexloRefusedEmptyWithTilde) &&
              SameCode(RefusalReason::HumanReadableTooLong, VexloRefusedHumanReadableLong) &&
              SameCode(RefusalReason::NoSymbol, VexloRefusedNoSymbol) &&
              SameCode(RefusalReason::ZeroInElementString, VexloRefusedZeroInElement) &&
              SameCode(RefusalReason::BracketInElementString, VexloRefusedBracketInElement) &&
              SameCode(RefusalReason::FontTextTooLong, VexloRefusedFontTextLong) &&
              SameCode(RefusalReason::DataTooLong, VexloRefusedDataLong) &&
              SameCode(RefusalReason::UnknownSymbology, VexloRefusedUnknownSymbology) &&
              SameCode(RefusalReason::ZeroByte, VexloRefusedZeroByte) &&
              SameCode(RefusalReason::BadIdentifier, VexloRefusedBadIdentifier) &&
              SameCode(RefusalReason::Gs1Errors, VexloRefusedGs1Errors));

}  // namespace

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloExplainRefusal(int16_t symbology, const char* data,
                                                                  int16_t tildeOption, int16_t byteNaming,
                                                                  int32_t* position, int32_t* byteValue,
                                                                  char* message, uint32_t messageSize) {
    using namespace vexlo::internal;
    if (data == nullptr) return -1;
    try {
        const Refusal refusal =
            ExplainRefusal(symbology, reinterpret_cast<const Byte*>(data), std::strlen(data), tildeOption,
                           byteNaming == VexloNameLatin1 ? ByteNaming::Latin1 : ByteNaming::Utf8);
        if (position != nullptr) *position = refusal.at + 1;
        if (byteValue != nullptr) *byteValue = refusal.byte;
        if (message != nullptr && refusal.message.size() < messageSize)
            std::memcpy(message, refusal.message.c_str(), refusal.message.size() + 1);
        return static_cast<int32_t>(refusal.reason);
    } catch (const std::bad_alloc&) {
        return -2;
    }
}
