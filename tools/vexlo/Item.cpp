#include "Item.h"

#include <utility>

#include "Check.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"
#include "generated/ToolMessages.inc"

namespace vexlo::tool {
namespace {

Encoded Refused(Encoded encoded, std::string reason) {
    Refuse(encoded, std::move(reason));
    return encoded;
}

}  // namespace

void Refuse(Encoded& encoded, std::string reason) {
    encoded.refused = true;
    encoded.fontText.clear();
    encoded.humanReadable.clear();
    encoded.reason = std::move(reason);
}

int32_t ItemFlags(const EncodeSettings& settings) {
    return (settings.tildeOption == 1 ? VexloTildeEscapes : 0) | (settings.compact ? VexloCompactSymbol : 0);
}

bool ChecksGs1(const EncodeSettings& settings) {
    return settings.gs1Check != Gs1Check::Off && IsGs1Symbology(settings.symbology);
}

Encoded EncodeItem(const EncodeSettings& settings, const std::string& data) {
    Encoded encoded;
    char fontText[VexloTextBufferSize];
    char humanReadable[VexloTextBufferSize];
    VexloRefusal refusal{};
    refusal.structSize = sizeof refusal;
    const int32_t flags = ItemFlags(settings) | (settings.gs1Check == Gs1Check::Strict ? VexloStrictGs1 : 0);
    const int32_t result =
        VexloEncodeItem(settings.symbology, data.data(), static_cast<uint32_t>(data.size()), flags, fontText,
                        sizeof fontText, humanReadable, sizeof humanReadable, &refusal);
    if (result < 0)
        return Refused(encoded, result == -2 ? messages::OutOfMemory() : "the library could not encode it");
    // Data that is no text to check is refused before the GS1 check.
    if (result == VexloRefusedEmptyData || result == VexloRefusedZeroByte)
        return Refused(encoded, refusal.message);
    const CheckOutcome checked =
        ChecksGs1(settings) ? CheckGs1Data(settings.symbology, ItemFlags(settings), data) : CheckOutcome{};
    if (!checked.refusal.empty()) return Refused(encoded, checked.refusal);
    encoded.problems = checked.problems;
    if (result != VexloNotRefused) {
        // The problems say why already: the errors that refuse with --strict,
        // and a GTIN's or SSCC's fault, which the check tells as an error.
        encoded.refusedForProblems =
            result == VexloRefusedGs1Errors || (result == VexloRefusedBadIdentifier && checked.errors > 0);
        return Refused(encoded, refusal.message);
    }
    encoded.fontText = fontText;
    encoded.humanReadable = humanReadable;
    return encoded;
}

}  // namespace vexlo::tool
