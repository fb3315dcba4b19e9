// Why the library refused an item, in words: VexloEncode reports only 0, and
// the companion library says why.
#pragma once

#include <cstdint>
#include <string>

namespace vexlo::tool {

// The reason `data` is refused by VexloEncode(symbology, data, tildeOption),
// or empty when it is not; empty data is refused too.
std::string ExplainRefusal(int16_t symbology, int16_t tildeOption, const std::string& data);

}  // namespace vexlo::tool
