#include "Item.h"

#include <utility>

#include "Check.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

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

bool ChecksGs1(const EncodeSettings& settings) {
    return settings.gs1Check != Gs1Check::Off && IsGs1Symbology(settings.symbology);
}

Encoded EncodeItem(const EncodeSettings& settings, const std::string& data) {
    Encoded encoded;
    char fontText[VexloTextBufferSize];
    char humanReadable[VexloTextBufferSize];
    VexloRefusal refusal{};
    refusal.structSize = sizeof refusal;
    const int32_t result =
        VexloEncodeItem(settings.symbology, data.data(), static_cast<uint32_t>(data.size()),
                        settings.tildeOption == 1 ? VexloTildeEscapes : 0, fontText, sizeof fontText,
                        humanReadable, sizeof humanReadable, &refusal);
    if (result < 0)
        return Refused(encoded, result == -2 ? "out of memory" : "the library could not encode it");
    // Data that is no text to check is refused before the GS1 check.
    if (result == VexloRefusedEmptyData || result == VexloRefusedZeroByte)
        return Refused(encoded, refusal.message);
    if (ChecksGs1(settings)) {
        const CheckOutcome checked = CheckGs1Data(settings.symbology, settings.tildeOption, data);
        encoded.problems = checked.problems;
        if (settings.gs1Check == Gs1Check::Strict && checked.errors > 0) {
            encoded.refusedForProblems = true;
            return Refused(encoded, "the GS1 check found " + std::to_string(checked.errors) +
                                        (checked.errors == 1 ? " error" : " errors"));
        }
    }
    if (result != VexloNotRefused) return Refused(encoded, refusal.message);
    encoded.fontText = fontText;
    encoded.humanReadable = humanReadable;
    return encoded;
}

}  // namespace vexlo::tool
