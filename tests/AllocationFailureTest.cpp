// A failed heap allocation makes VexloEncode return 0 and write nothing.
// This program replaces malloc with one that can be told to fail; glibc's own
// allocator does the real work.
#include <gtest/gtest.h>

#include <cstddef>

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

// Short data is copied to the stack, so only longer data needs the heap.
TEST(AllocationFailure, ReturnsZeroAndWritesNeitherBuffer) {
    const std::string data(1000, 'A');
    for (int16_t tildeOption : {0, 1}) {
        Buffer font(4096), human(4096);
        failAllocations = true;
        const int16_t result =
            VexloEncode(100, data.c_str(), tildeOption, font.data(), font.size(), human.data(), human.size());
        failAllocations = false;
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(font.Untouched());
        EXPECT_TRUE(human.Untouched());
    }
    // The same call encodes once memory is there again.
    EXPECT_EQ(Encode(VexloEncode, 100, data).result, 1);
}

}  // namespace
}  // namespace vexlo::test
