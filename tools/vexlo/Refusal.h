// Why the library refused an item, in words: VexloEncode reports only 0.
#pragma once

#include <cstdint>
#include <string>

namespace vexlo::tool {

// The reason `data` was refused by VexloEncode(symbology, data, tildeOption).
std::string ExplainRefusal(int16_t symbology, int16_t tildeOption, const std::string& data);

}  // namespace vexlo::tool
