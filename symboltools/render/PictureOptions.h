// The picture options behind VexloPictureOptions: one table of them
// (tables/picture-options.tsv, generated into PictureOptionTable.inc), the
// values set as text, and the options named as the host names them.
#pragma once

#include <cstdint>
#include <string>

#include "VexloSymbolTools.h"

namespace vexlo::render {

// int: a whole number; mm: millimetres, kept as whole micrometres; colour:
// 0xRRGGBB; bool: 0 or 1.
enum class OptionType { Int, Mm, Colour, Bool };

struct OptionInfo {
    const char* names[3];  // by VexloOptionNaming
    OptionType type;
    const char* unit;
    bool hasDefault;  // false: none unless given
    int32_t defaultValue, lowest, highest;
};

#include "PictureOptionTable.inc"

constexpr int32_t NamingCount = 3;
static_assert(VexloNamesC == 0 && VexloNamesTool == 1 && VexloNamesJavaScript == 2 && NamingCount == 3,
              "the table's columns are in the order of VexloOptionNaming");

const OptionInfo& InfoOf(Option option);

}  // namespace vexlo::render

struct VexloPictureOptions {
    // Tells a handle from other memory passed for one; cleared when freed.
    static constexpr uint32_t Mark = 0x56504F31;  // "VPO1"
    uint32_t mark = Mark;
    int32_t naming = VexloNamesC;
    int32_t value[vexlo::render::OptionCount] = {};
    bool given[vexlo::render::OptionCount] = {};

    // The defaults, the options named as `naming` names them.
    explicit VexloPictureOptions(int32_t naming);
    bool Valid() const { return mark == Mark; }
    int32_t Value(vexlo::render::Option option) const { return value[static_cast<int>(option)]; }
    bool Given(vexlo::render::Option option) const { return given[static_cast<int>(option)]; }
    // The option as the host names it: "--dpi" for the tool, "dpi" otherwise.
    std::string Name(vexlo::render::Option option) const;
};

namespace vexlo::render {

// Sets the option `name` (as `options` name them) to `text`. Returns a
// VexloOptionResult; `message` says why a value is refused.
int32_t SetOption(VexloPictureOptions& options, const char* name, const char* text, std::string& message);

}  // namespace vexlo::render
