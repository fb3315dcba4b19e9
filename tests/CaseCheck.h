// Runs one entry of the shared case table through an encode function.
#pragma once

#include <gtest/gtest.h>

#include "EncodeCases.h"
#include "TestSupport.h"

namespace vexlo::test {

inline ::testing::AssertionResult MatchesCase(EncodeFunction encode, const VexloEncodeCase& c) {
    const Bytes data = c.data;
    const Outcome out = Encode(encode, c.symbology, data, c.tildeOption);
    auto failure = [&]() {
        return ::testing::AssertionFailure()
               << c.name << ": symbology " << c.symbology << " data '" << c.data << "' tilde "
               << c.tildeOption << ": result " << out.result << ", font text [" << ToHex(out.fontText.Text())
               << "], human-readable '" << out.humanReadable.Text() << "': ";
    };
    if (out.result != c.result) return failure() << "expected result " << c.result;
    if (data != c.data) return failure() << "the data was changed";
    if (c.fontText ? !out.fontText.Holds(FromHex(c.fontText)) : !out.fontText.Untouched())
        return failure() << "expected font text " << (c.fontText ? c.fontText : "not written");
    if (c.humanReadable ? !out.humanReadable.Holds(c.humanReadable) : !out.humanReadable.Untouched())
        return failure() << "expected human-readable text "
                         << (c.humanReadable ? c.humanReadable : "not written");
    return ::testing::AssertionSuccess();
}

}  // namespace vexlo::test

// What GoogleTest prints for a case instead of the bytes of the struct,
// whose pointers differ from build to build.
inline void PrintTo(const VexloEncodeCase& c, std::ostream* os) { *os << c.name; }
