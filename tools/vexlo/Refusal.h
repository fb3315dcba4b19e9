// Why the library refused an item, in words: VexloEncode reports only 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexlo::tool {

// The size of the tool's text buffers, which no text the library returns
// reaches; the refusals of data too long name it.
constexpr size_t TextBufferSize = 4096;

// The reason `data` was refused by VexloEncode(symbology, data, tildeOption).
std::string ExplainRefusal(int16_t symbology, int16_t tildeOption, const std::string& data);

}  // namespace vexlo::tool
