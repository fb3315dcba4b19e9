#include "Refusal.h"

#include "VexloSymbolTools.h"

namespace vexlo::tool {

std::string ExplainRefusal(int16_t symbology, int16_t tildeOption, const std::string& data) {
    char message[VexloRefusalMessageSize] = "";
    if (VexloExplainRefusal(symbology, data.c_str(), tildeOption, VexloNameUtf8, nullptr, nullptr, message,
                            sizeof message) < 0)
        return "out of memory";
    return message;
}

}  // namespace vexlo::tool
