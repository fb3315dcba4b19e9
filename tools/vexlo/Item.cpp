#include "Item.h"

#include <utility>

#include "Check.h"
#include "Refusal.h"
#include "VexloFontEncoder.h"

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
    if (data.find('\0') != std::string::npos)
        return Refused(encoded, "a zero byte in the data (write it as ~d000 with --tilde)");
    if (data.empty()) return Refused(encoded, ExplainRefusal(settings.symbology, settings.tildeOption, data));
    if (ChecksGs1(settings)) {
        const CheckOutcome checked = CheckGs1Data(settings.symbology, settings.tildeOption, data);
        encoded.problems = checked.problems;
        if (settings.gs1Check == Gs1Check::Strict && checked.errors > 0) {
            encoded.refusedForProblems = true;
            return Refused(encoded, "the GS1 check found " + std::to_string(checked.errors) +
                                        (checked.errors == 1 ? " error" : " errors"));
        }
    }
    char fontText[VexloTextBufferSize];
    char humanReadable[VexloTextBufferSize];
    if (VexloEncode(settings.symbology, data.c_str(), settings.tildeOption, fontText, sizeof fontText,
                    humanReadable, sizeof humanReadable) != 1)
        return Refused(encoded, ExplainRefusal(settings.symbology, settings.tildeOption, data));
    encoded.fontText = fontText;
    encoded.humanReadable = humanReadable;
    return encoded;
}

}  // namespace vexlo::tool
