// Many threads encoding at once (VexloEncode and the shortest symbol,
// VexloEncodeCompact), each into its own buffers, must get exactly what a
// single thread gets for the same calls.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "TestSupport.h"
#include "VexloSymbolTools.h"

namespace vexlo::test {
namespace {

struct Call {
    int16_t symbology;
    Bytes data;
    int16_t tildeOption;
    uint16_t fontTextSize;
    EncodeFunction encode;
};

struct Answer {
    int16_t result;
    Bytes fontText;
    Bytes humanReadable;
    bool operator==(const Answer& other) const {
        return result == other.result && fontText == other.fontText && humanReadable == other.humanReadable;
    }
};

std::vector<Call> VariedCalls() {
    std::mt19937 random(20261222);
    const std::string pieces[] = {"0123", "98",    "ABC",   "xyz", "\x01", "\t",   "(01)", "(10)",
                                  ")",    "~d065", "~d000", " ",   "\x7F", "\xE9", "5"};
    std::vector<Call> calls;
    for (int i = 0; i < 2000; ++i) {
        Call call{static_cast<int16_t>(99 + random() % 10), "", static_cast<int16_t>(random() % 2),
                  static_cast<uint16_t>(random() % 4 == 0 ? random() % 40 : 4096),
                  random() % 2 == 0 ? VexloEncode : VexloEncodeCompact};
        const int count = static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k) call.data += pieces[random() % std::size(pieces)];
        calls.push_back(call);
    }
    return calls;
}

Answer Perform(const Call& call) {
    char fontText[4096], humanReadable[4096];
    fontText[0] = humanReadable[0] = '\0';
    const int16_t result = call.encode(call.symbology, call.data.c_str(), call.tildeOption, fontText,
                                       call.fontTextSize, humanReadable, sizeof humanReadable);
    return {result, fontText, humanReadable};
}

TEST(Concurrency, SixteenThreadsGetTheSingleThreadedAnswers) {
    const std::vector<Call> calls = VariedCalls();
    std::vector<Answer> expected;
    for (const Call& call : calls) expected.push_back(Perform(call));

    constexpr int threads = 16;
    constexpr int callsPerThread = 120000;
    std::atomic<long> mismatches{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int k = 0; k < callsPerThread; ++k) {
                const size_t i = (static_cast<size_t>(t) * 7919 + k) % calls.size();
                if (!(Perform(calls[i]) == expected[i])) ++mismatches;
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace vexlo::test
