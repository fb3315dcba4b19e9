// Our own deflate against zlib's inflate: the input, fed in pieces whose
// sizes its first two bytes choose, must come back whole.
#include <zlib.h>

#include <cstdlib>
#include <vector>

#include "Deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t piece = (size_t{data[0]} << 8 | data[1]) + 1;
    data += 2;
    size -= 2;
    vexlo::render::Deflater deflater;
    for (size_t at = 0; at < size; at += piece)
        deflater.Add(std::vector<uint8_t>(data + at, data + std::min(size, at + piece)));
    const std::string stream = deflater.Finish();
    std::vector<uint8_t> back(size + 1);
    uLongf backSize = static_cast<uLongf>(back.size());
    uLong used = static_cast<uLong>(stream.size());
    if (uncompress2(back.data(), &backSize, reinterpret_cast<const Bytef*>(stream.data()), &used) != Z_OK ||
        used != stream.size() || backSize != size || !std::equal(data, data + size, back.data()))
        std::abort();
    return 0;
}
