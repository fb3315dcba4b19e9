#include "code128/AutoEncoder.h"

namespace vexlo::internal {

int32_t EncodeCode128Auto(const Byte* data, int32_t length, Byte* __restrict output) {
    // With no data this looks at the zero byte after it, giving Start A.
    const CodeSet start = IsControl(data[0]) ? SetA : SetB;
    return ContinueAutoEncoding(data, length, StartSymbol(output, start), output);
}

}  // namespace vexlo::internal
