// The PNG writer's compression from zlib, at its best level.
#include "Deflate.h"

#include <zlib.h>

#include <new>

namespace vexlo::render {

struct Deflater::State {
    State() {
        if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) throw std::bad_alloc();
    }
    ~State() { deflateEnd(&stream); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void Run(const uint8_t* bytes, size_t count, int flush) {
        stream.next_in = const_cast<Bytef*>(bytes);
        stream.avail_in = static_cast<uInt>(count);
        int result;
        do {
            Bytef buffer[16384];
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            result = deflate(&stream, flush);
            out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }

    z_stream stream{};
    std::string out;
};

Deflater::Deflater() : state_(std::make_unique<State>()) {}
Deflater::~Deflater() = default;

void Deflater::Add(const std::vector<uint8_t>& bytes) { state_->Run(bytes.data(), bytes.size(), Z_NO_FLUSH); }

std::string Deflater::Finish() {
    state_->Run(nullptr, 0, Z_FINISH);
    return std::move(state_->out);
}

uint32_t Crc32(const uint8_t* bytes, size_t count) {
    return static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(count)));
}

}  // namespace vexlo::render
