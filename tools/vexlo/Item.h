// One item encoded as the tool does it: as every host does (VexloEncodeItem),
// with the GS1 check and --strict, and the texts or the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexlo::tool {

// How GS1 data is checked while it is encoded: its problems told (the
// default for the GS1 symbologies), not at all (--no-check), or told with
// the data refused when there is an error among them (--strict).
enum class Gs1Check { Tell, Off, Strict };

struct EncodeSettings {
    int16_t symbology;
    int16_t tildeOption;
    Gs1Check gs1Check;
    bool compact = false;  // --compact: the shortest symbol
};

// The flags of VexloEncodeItem and VexloCheckGs1Data for the settings.
int32_t ItemFlags(const EncodeSettings& settings);

struct Encoded {
    bool refused = false;
    std::string fontText;               // empty when refused
    std::string humanReadable;          // empty when refused
    std::string reason;                 // why it was refused
    bool refusedForProblems = false;    // by --strict: the problems say why
    std::vector<std::string> problems;  // the GS1 check's, one a problem
};

// Marks the item refused for `reason`, its texts left empty.
void Refuse(Encoded& encoded, std::string reason);

// Whether the settings check the data with the GS1 check.
bool ChecksGs1(const EncodeSettings& settings);

Encoded EncodeItem(const EncodeSettings& settings, const std::string& data);

}  // namespace vexlo::tool
