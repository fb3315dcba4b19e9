// Our own deflate (RFC 1951) in a zlib stream (RFC 1950), for builds without
// zlib: greedy LZ77 matches over a 32 KiB window, found through hash chains
// and coded with the fixed Huffman codes. The lines of a symbol's PNG
// repeat, and the Up filter turns a repeated line into zeros, so a few long
// matches carry nearly all of a picture.
#include <algorithm>
#include <array>
#include <iterator>

#include "Deflate.h"

namespace vexlo::render {
namespace {

constexpr size_t WindowSize = 32768;
constexpr size_t MinMatch = 3;
constexpr size_t MaxMatch = 258;
constexpr int HashBits = 15;
// Candidates tried for a match before the longest so far is taken.
constexpr int ChainLimit = 128;

// The length codes 257-285 and distance codes 0-29: the least value each
// stands for, and the extra bits that add to it.
constexpr uint16_t LengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t DistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int EndOfBlock = 256;

constexpr std::array<uint32_t, 256> CrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// The index of the last entry of `bases` that is at most `value`.
template <size_t N, typename T>
size_t CodeFor(const T (&bases)[N], size_t value) {
    return static_cast<size_t>(std::upper_bound(std::begin(bases), std::end(bases), value) -
                               std::begin(bases)) -
           1;
}

// Deflate's bits, packed from the lowest bit of each byte.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}

    void Bits(uint32_t value, int count) {
        pending_ |= static_cast<uint64_t>(value) << pendingCount_;
        pendingCount_ += count;
        for (; pendingCount_ >= 8; pendingCount_ -= 8, pending_ >>= 8)
            out_ += static_cast<char>(pending_ & 0xFF);
    }
    // A Huffman code goes from its highest bit.
    void Code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
        Bits(reversed, length);
    }
    // A literal byte, a length code or the end of a block, in the fixed code.
    void Symbol(int symbol) {
        if (symbol < 144)
            Code(0x30 + symbol, 8);
        else if (symbol < 256)
            Code(0x190 + symbol - 144, 9);
        else if (symbol < 280)
            Code(symbol - 256, 7);
        else
            Code(0xC0 + symbol - 280, 8);
    }
    void Match(size_t length, size_t distance) {
        const size_t l = CodeFor(LengthBase, length);
        Symbol(static_cast<int>(257 + l));
        Bits(static_cast<uint32_t>(length - LengthBase[l]), LengthExtra[l]);
        const size_t d = CodeFor(DistanceBase, distance);
        Code(static_cast<uint32_t>(d), 5);
        Bits(static_cast<uint32_t>(distance - DistanceBase[d]), DistanceExtra[d]);
    }
    void ToByte() {
        if (pendingCount_ > 0) Bits(0, 8 - pendingCount_);
    }

  private:
    std::string& out_;
    uint64_t pending_ = 0;
    int pendingCount_ = 0;
};

}  // namespace

struct Deflater::State {
    State() : head(size_t{1} << HashBits, -1), chain(WindowSize, -1) {
        out = "\x78\x9C";  // deflate with a 32 KiB window, no dictionary
        bits.Bits(0, 1);   // one block that is not the last,
        bits.Bits(1, 2);   // in the fixed codes
    }

    // Codes the bytes that have a whole match's worth ahead of them, or,
    // `finishing`, all of them.
    void Code(bool finishing) {
        const size_t end = base + buffer.size();
        while (next < end && (finishing || end - next >= MaxMatch)) {
            size_t length = 0, distance = 0;
            if (end - next >= MinMatch) {
                FindMatch(end, length, distance);
                Insert(next);
            }
            if (length >= MinMatch) {
                bits.Match(length, distance);
                for (size_t at = next + 1; at < next + length && at + MinMatch <= end; ++at) Insert(at);
                next += length;
            } else {
                bits.Symbol(buffer[next - base]);
                ++next;
            }
        }
        // Only the window behind the next byte is needed; dropped in large
        // steps, so that each byte moves at most once.
        if (next - base > 2 * WindowSize) {
            const size_t drop = next - base - WindowSize;
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(drop));
            base += drop;
        }
    }

    size_t Hash(size_t at) const {
        const uint8_t* b = &buffer[at - base];
        return ((size_t{b[0]} << 10) ^ (size_t{b[1]} << 5) ^ b[2]) & ((size_t{1} << HashBits) - 1);
    }
    void Insert(size_t at) {
        const size_t hash = Hash(at);
        chain[at % WindowSize] = head[hash];
        head[hash] = static_cast<int64_t>(at);
    }
    // The longest earlier copy of the bytes at `next` within the window.
    void FindMatch(size_t end, size_t& length, size_t& distance) const {
        const size_t limit = std::min(MaxMatch, end - next);
        const uint8_t* here = &buffer[next - base];
        int64_t candidate = head[Hash(next)];
        for (int tries = 0;
             candidate >= 0 && next - static_cast<size_t>(candidate) <= WindowSize && tries < ChainLimit;
             ++tries) {
            const uint8_t* there = &buffer[static_cast<size_t>(candidate) - base];
            size_t n = 0;
            while (n < limit && there[n] == here[n]) ++n;
            if (n > length) {
                length = n;
                distance = next - static_cast<size_t>(candidate);
                if (n == limit) return;
            }
            candidate = chain[static_cast<size_t>(candidate) % WindowSize];
        }
    }

    std::string out;
    BitWriter bits{out};
    std::vector<uint8_t> buffer;  // the window behind `next` and the bytes ahead of it
    size_t base = 0;              // the stream position of buffer[0]
    size_t next = 0;              // the stream position of the next byte to code
    std::vector<int64_t> head;    // the latest position of each hash, -1 for none
    std::vector<int64_t> chain;   // the position before each, by position modulo the window
    uint32_t adlerA = 1, adlerB = 0;
};

Deflater::Deflater() : state_(std::make_unique<State>()) {}
Deflater::~Deflater() = default;

void Deflater::Add(const std::vector<uint8_t>& bytes) {
    State& s = *state_;
    for (uint8_t byte : bytes) {
        s.adlerA = (s.adlerA + byte) % 65521;
        s.adlerB = (s.adlerB + s.adlerA) % 65521;
    }
    s.buffer.insert(s.buffer.end(), bytes.begin(), bytes.end());
    s.Code(false);
}

std::string Deflater::Finish() {
    State& s = *state_;
    s.Code(true);
    s.bits.Symbol(EndOfBlock);
    s.bits.Bits(1, 1);  // the last block: empty, in the fixed codes
    s.bits.Bits(1, 2);
    s.bits.Symbol(EndOfBlock);
    s.bits.ToByte();
    const uint32_t adler = s.adlerB << 16 | s.adlerA;
    for (int shift = 24; shift >= 0; shift -= 8) s.out += static_cast<char>((adler >> shift) & 0xFF);
    return std::move(s.out);
}

uint32_t Crc32(const uint8_t* bytes, size_t count) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) crc = CrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace vexlo::render
