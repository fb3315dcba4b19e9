// Our own deflate (the WebAssembly build's) read back by zlib's inflate:
// every stream is the bytes it was fed, fed in any pieces, and what a PNG
// of a symbol holds shrinks as zlib's does.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "Deflate.h"

namespace vexlo::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The stream of `input` fed in pieces of `piece` bytes (0 for one piece).
std::string Deflated(const Bytes& input, size_t piece = 0) {
    render::Deflater deflater;
    if (piece == 0) piece = input.size() + 1;
    for (size_t at = 0; at < input.size(); at += piece)
        deflater.Add(Bytes(input.begin() + static_cast<std::ptrdiff_t>(at),
                           input.begin() + static_cast<std::ptrdiff_t>(std::min(input.size(), at + piece))));
    return deflater.Finish();
}

// What zlib's inflate makes of `stream`, which must end exactly with it.
Bytes Inflated(const std::string& stream, size_t expected) {
    Bytes out(expected + 1);
    uLongf size = static_cast<uLongf>(out.size());
    uLong used = static_cast<uLong>(stream.size());
    const int result = uncompress2(out.data(), &size, reinterpret_cast<const Bytef*>(stream.data()), &used);
    EXPECT_EQ(result, Z_OK);
    EXPECT_EQ(used, stream.size()) << "bytes after the stream's end";
    out.resize(size);
    return out;
}

Bytes Random(size_t count, uint32_t seed, int alphabet = 256) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<uint8_t>(random() % static_cast<uint32_t>(alphabet));
    return bytes;
}

// PNG lines as the renderer stores them: a filter byte, then the line as the
// Up filter leaves it, every repeated line zeros.
Bytes PictureLines(size_t width, size_t lines) {
    Bytes bytes;
    const Bytes bars = Random(width, 7);
    for (size_t y = 0; y < lines; ++y) {
        bytes.push_back(2);
        if (y == 0)
            bytes.insert(bytes.end(), bars.begin(), bars.end());
        else
            bytes.insert(bytes.end(), width, 0);
    }
    return bytes;
}

Bytes Periodic(size_t count, size_t period) {
    const Bytes unit = Random(period, 11);
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = unit[i % period];
    return bytes;
}

TEST(OwnDeflate, InflatesToWhatItWasFed) {
    struct Case {
        const char* name;
        Bytes input;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"one byte", {0x41}},
        {"two bytes, no match possible", {0x00, 0x00}},
        {"the shortest match", {1, 2, 3, 1, 2, 3}},
        {"a run of one byte", Bytes(100000, 0)},
        {"every byte value, twice",
         [] {
             Bytes b;
             for (int r = 0; r < 2; ++r)
                 for (int v = 0; v < 256; ++v) b.push_back(static_cast<uint8_t>(v));
             return b;
         }()},
        {"random bytes", Random(200000, 1)},
        {"few symbols, many short matches", Random(200000, 2, 4)},
        // Repeats at the window's edge and beyond it, where no match may reach.
        {"period of the whole window", Periodic(100000, 32768)},
        {"period just past the window", Periodic(100000, 32769)},
        {"period of every length code", Periodic(5000, 259)},
        {"picture lines", PictureLines(75, 300)},
        {"wide picture lines", PictureLines(40000, 6)},
    };
    for (const Case& c : cases)
        for (size_t piece : {size_t{0}, size_t{1}, size_t{257}, size_t{40000}})
            EXPECT_EQ(Inflated(Deflated(c.input, piece), c.input.size()), c.input)
                << c.name << ", pieces of " << piece;
}

TEST(OwnDeflate, PicturesShrinkAsWithZlib) {
    // A symbol of 300 dots by 80 lines, and one of 2400 by 600 at high resolution.
    for (const auto& [width, lines] : {std::pair<size_t, size_t>{38, 80}, {300, 600}}) {
        const Bytes input = PictureLines(width, lines);
        std::vector<Bytef> zlibOut(compressBound(static_cast<uLong>(input.size())));
        uLongf zlibSize = static_cast<uLongf>(zlibOut.size());
        ASSERT_EQ(compress2(zlibOut.data(), &zlibSize, input.data(), static_cast<uLong>(input.size()), 9),
                  Z_OK);
        const size_t ours = Deflated(input, width + 1).size();
        EXPECT_LT(ours, input.size() / 10) << width;
        // The fixed codes spend about 20 bits on each match of a repeated line,
        // where zlib's own codes for the picture spend a few.
        EXPECT_LT(ours, zlibSize * 3) << width << ": zlib " << zlibSize;
    }
}

TEST(OwnDeflate, Crc32IsZlibs) {
    const Bytes check{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(render::Crc32(check.data(), check.size()), 0xCBF43926u);
    EXPECT_EQ(render::Crc32(nullptr, 0), 0u);
    const Bytes random = Random(100000, 3);
    EXPECT_EQ(render::Crc32(random.data(), random.size()),
              crc32(0L, random.data(), static_cast<uInt>(random.size())));
}

}  // namespace
}  // namespace vexlo::test
