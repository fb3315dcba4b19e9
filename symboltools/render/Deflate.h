// The zlib stream (RFC 1950) that a PNG's image data is, and the CRC-32 of
// its chunks. Native builds take both from zlib (Deflate.cpp); WebAssembly,
// which has no zlib without a download, from our own small deflate
// (OwnDeflate.cpp), which draws the same pixels in a larger stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexlo::render {

// A zlib stream fed a line at a time.
class Deflater {
  public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Add(const std::vector<uint8_t>& bytes);
    // The whole stream; the deflater takes no more bytes after it.
    std::string Finish();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

uint32_t Crc32(const uint8_t* bytes, size_t count);

}  // namespace vexlo::render
