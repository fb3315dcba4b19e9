// A failed heap allocation makes VexloEncode return 0 and write nothing.
// This program replaces malloc with one that can be told to fail; glibc's own
// allocator does the real work.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "TestSupport.h"

extern "C" void* __libc_malloc(size_t size);
extern "C" void __libc_free(void* pointer);

namespace {
thread_local bool failAllocations = false;
}

extern "C" void* malloc(size_t size) { return failAllocations ? nullptr : __libc_malloc(size); }
extern "C" void free(void* pointer) { __libc_free(pointer); }

namespace vexlo::test {
namespace {

// Only data that needs a working copy of its own, decoded data or data the
// font text buffer overlaps, takes one; from 256 bytes on it comes from the heap.
TEST(AllocationFailure, ReturnsZeroAndWritesNeitherBuffer) {
    const std::string data(1000, 'A');
    {
        Buffer font(4096), human(4096);
        failAllocations = true;
        const int16_t result =
            VexloEncode(100, data.c_str(), 1, font.data(), font.size(), human.data(), human.size());
        failAllocations = false;
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(font.Untouched());
        EXPECT_TRUE(human.Untouched());
    }
    {
        Buffer font(4096), human(4096);
        char* inside = font.data() + 3000;
        std::memcpy(inside, data.c_str(), data.size() + 1);
        const std::vector<char> before = font.bytes;
        failAllocations = true;
        const int16_t result =
            VexloEncode(100, inside, 0, font.data(), font.size(), human.data(), human.size());
        failAllocations = false;
        EXPECT_EQ(result, 0);
        EXPECT_EQ(font.bytes, before);
        EXPECT_TRUE(human.Untouched());
    }
    // The same calls encode once memory is there again.
    EXPECT_EQ(Encode(VexloEncode, 100, data, 1).result, 1);
}

}  // namespace
}  // namespace vexlo::test
