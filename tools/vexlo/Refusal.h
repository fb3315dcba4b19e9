// Why the library refused an item, in words: VexloEncode reports only 0, and
// the companion library says why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "VexloFontEncoder.h"

namespace vexlo::tool {

// The size of the tool's text buffers, which no text the library returns
// reaches.
constexpr size_t TextBufferSize = VexloTextBufferSize;

// The reason `data` is refused by VexloEncode(symbology, data, tildeOption),
// or empty when it is not; empty data is refused too.
std::string ExplainRefusal(int16_t symbology, int16_t tildeOption, const std::string& data);

}  // namespace vexlo::tool
