// Calls whose data and buffers share memory: the caller may pass one buffer
// as data and as an output, or one output inside the other. Every such call
// must act as if the data were read in full first and the font text written
// before the human-readable text, each where it fits.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"

namespace vexlo::test {
namespace {

struct Call {
    int16_t symbology;
    Bytes data;
    int16_t tildeOption;
};

const Call calls[] = {
    {100, "12AB", 0},
    {100, "Hello World", 0},
    {101, "ABCabc", 0},  // falls back to the automatic encoder
    {103, "123456", 0},
    {105, "(01)12345678901231(10)ABC", 0},
    {106, "1234567890123", 0},
    {107, "12345678901234567", 0},
    {0, "12AB", 0},
    {100, "A~d000B", 1},
    {106, "~d049234567890123", 1},
    {100, std::string(600, 'x'), 0},  // a working copy from the heap
};

// Offsets into one arena of memory; each buffer is declared 4096 bytes or
// the length of its text plus its zero byte.
struct Arrangement {
    const char* name;
    size_t data, fontText, humanReadable;
};

const Arrangement arrangements[] = {
    {"data in the font text buffer", 0, 0, 5000},
    {"data in the human-readable buffer", 0, 5000, 0},
    {"both texts in one buffer", 5000, 0, 0},
    {"data inside the font text buffer", 100, 0, 5000},
    {"data inside the human-readable buffer", 100, 5000, 0},
    {"data just behind the font text", 20, 0, 5000},
    {"human-readable buffer inside the font text buffer", 5000, 0, 10},
    {"font text buffer inside the human-readable buffer", 5000, 10, 0},
    {"one buffer for all three", 0, 0, 0},
};

constexpr size_t ArenaSize = 10000;

void Put(std::vector<char>& arena, size_t offset, const Bytes& text) {
    std::memcpy(arena.data() + offset, text.c_str(), text.size() + 1);
}

TEST(Overlap, SharedMemoryGivesWhatSeparateBuffersGiveInOrder) {
    for (const Call& call : calls) {
        const Outcome separate = Encode(VexloEncode, call.symbology, call.data, call.tildeOption);
        ASSERT_FALSE(separate.fontText.Untouched());
        ASSERT_FALSE(separate.humanReadable.Untouched());
        const Bytes font = separate.fontText.Text(), human = separate.humanReadable.Text();
        for (const Arrangement& a : arrangements) {
            // Ample buffers, where the encoder may write in place, and buffers
            // of exactly the text's size, where it goes through its scratch area.
            for (const size_t fontSize : {size_t{4096}, font.size() + 1}) {
                for (const size_t humanSize : {size_t{4096}, human.size() + 1}) {
                    SCOPED_TRACE(std::string(a.name) + ", symbology " + std::to_string(call.symbology) +
                                 " data '" + call.data.substr(0, 20) + "' sizes " + std::to_string(fontSize) +
                                 "/" + std::to_string(humanSize));
                    std::vector<char> arena(ArenaSize, Sentinel);
                    Put(arena, a.data, call.data);
                    std::vector<char> expected = arena;
                    Put(expected, a.fontText, font);
                    Put(expected, a.humanReadable, human);
                    const int16_t result =
                        VexloEncode(call.symbology, arena.data() + a.data, call.tildeOption,
                                    arena.data() + a.fontText, static_cast<uint16_t>(fontSize),
                                    arena.data() + a.humanReadable, static_cast<uint16_t>(humanSize));
                    EXPECT_EQ(result, 1);
                    EXPECT_TRUE(arena == expected);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vexlo::test
