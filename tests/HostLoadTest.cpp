// Uses the shared library the way a host program does: loads it by its SONAME
// (the name the runtime package installs; the unversioned link comes only
// with the development files) and looks VexloEncode up by name, then runs the
// shared case table through it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "CaseCheck.h"

namespace vexlo::test {
namespace {

TEST(HostLoad, EncodesThroughTheLookedUpFunction) {
    void* library = dlopen(VEXLO_LIBRARY_SONAME, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto encode = reinterpret_cast<EncodeFunction>(dlsym(library, "VexloEncode"));
    ASSERT_NE(encode, nullptr) << dlerror();

    for (const VexloEncodeCase& c : VexloEncodeCases) EXPECT_TRUE(MatchesCase(encode, c));
    EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
}  // namespace vexlo::test
