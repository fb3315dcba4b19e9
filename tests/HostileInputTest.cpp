// Hostile inputs through the exported function: every call must give its
// expected texts and result, and leave everything outside its texts alone.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/Invariants.h"
#include "support/Repeat.h"

namespace vexlo::test {
namespace {

const int16_t allSymbologies[] = {100, 101, 102, 103, 104, 105, 106, 107, 0, -1, 108, 32767};

// Holds every text of data up to 29 bytes (a GTIN-14 or SSCC-18 font text
// at most 47 bytes), so short data is checked with buffers it cannot overrun
// at no cost of scanning 4096-byte ones; the sizes have their own test.
constexpr uint16_t ShortDataBufferSize = 64;

std::string Printable(const std::string& data) {
    std::string out;
    for (unsigned char c : data.substr(0, 40)) {
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    return data.size() > 40 ? out + "... (" + std::to_string(data.size()) + " bytes)" : out;
}

#define EXPECT_CALL_OK(symbology, data, tilde, fontSize, humanSize)                                          \
    EXPECT_EQ(CheckCall(symbology, data, tilde, fontSize, humanSize), "")                                    \
        << "symbology " << (symbology) << " data '" << Printable(data) << "' tilde " << (tilde) << " sizes " \
        << (fontSize) << "/" << (humanSize)

TEST(HostileInput, EveryBufferSizeAroundTheTexts) {
    const uint16_t sizes[] = {0, 1, 2, 3, 4, 5, 8, 9, 12, 13, 18, 19, 22, 23, 47, 48, 4095, 4096, 65535};
    for (int16_t symbology : allSymbologies)
        for (const char* data : {"", "1", "12AB", "(01)12345678901231", "12345678901234567", "~d065"})
            for (int16_t tilde : {0, 1})
                for (uint16_t fontSize : sizes)
                    for (uint16_t humanSize : sizes)
                        EXPECT_CALL_OK(symbology, data, tilde, fontSize, humanSize);
}

TEST(HostileInput, DataFromNothingToOneMegabyte) {
    const size_t lengths[] = {0, 1, 2, 100, 2045, 2046, 4095, 4096, 8191, 8192, 65535, 65536, 1 << 20};
    const std::string units[] = {"7", "x", "\x1F", "A\x01", "12(", "~d200", "~d000", "\xE9"};
    for (size_t length : lengths) {
        for (const std::string& unit : units) {
            const std::string data = Repeat(unit, length);
            for (int16_t symbology : {100, 103, 104, 105, 106, 0})
                for (int16_t tilde : {0, 1}) EXPECT_CALL_OK(symbology, data, tilde, 65535, 65535);
        }
    }
}

TEST(HostileInput, EverySingleByte) {
    for (int byte = 1; byte < 256; ++byte)
        for (int16_t symbology : allSymbologies)
            EXPECT_CALL_OK(symbology, std::string(1, static_cast<char>(byte)), 0, ShortDataBufferSize,
                           ShortDataBufferSize);
}

TEST(HostileInput, EveryPairOfBytes) {
    for (int first = 1; first < 256; ++first) {
        for (int second = 1; second < 256; ++second) {
            const std::string data{static_cast<char>(first), static_cast<char>(second)};
            for (int16_t symbology : allSymbologies) {
                const std::string problem =
                    CheckCall(symbology, data, 0, ShortDataBufferSize, ShortDataBufferSize);
                if (!problem.empty()) {
                    ADD_FAILURE() << "symbology " << symbology << " bytes " << first << ", " << second << ": "
                                  << problem;
                    return;
                }
            }
        }
    }
}

TEST(HostileInput, EveryTildeForm) {
    const char* forms[] = {
        "~",
        "~d",
        "~d0",
        "~d06",
        "~d065",
        "~D065",
        "~~d065",
        "~d~d065",
        "~d0650",
        "~d256",
        "~d999",
        "~d-01",
        "~d 65",
        "~dABC",
        "~d0:0",
        "~d01/",
        "~d00\xC8",
        "~d\xFF\xFF\xFF",
        "A~d",
        "A~d0",
        "A~d06",
        "~d126",
        "~d126d065",
        "~d126~d126",
        "~~~~~",
        "~d000",
        "~d000~d000",
        "~d001~d031~d127",
        "~d128",
        "~d255",
        "12~d05",
        "~d0651",
        "(~d040)~d041",
    };
    for (const char* form : forms)
        for (int16_t symbology : allSymbologies)
            for (int16_t tilde : {0, 1, 2, -1})
                EXPECT_CALL_OK(symbology, form, tilde, ShortDataBufferSize, ShortDataBufferSize);
}

// Every string of up to six characters from "()0A" and a control byte.
TEST(HostileInput, ParenthesesInEveryArrangement) {
    const std::string alphabet = "()0A\t";
    std::vector<std::string> strings{""};
    for (size_t begin = 0, length = 0; length < 6; ++length) {
        const size_t end = strings.size();
        for (size_t i = begin; i < end; ++i)
            for (char c : alphabet) strings.push_back(strings[i] + c);
        begin = end;
    }
    for (const std::string& data : strings)
        for (int16_t symbology : {104, 105, 106, 107})
            EXPECT_CALL_OK(symbology, data, 0, ShortDataBufferSize, ShortDataBufferSize);
}

TEST(HostileInput, GtinAndSsccDataOfEveryLength) {
    const std::string units[] = {"0123456789", "9", "AB", "1 2", "(1)", "~d000", "~d200", "~d009"};
    for (size_t length = 0; length <= 40; ++length) {
        for (const std::string& unit : units) {
            const std::string data = Repeat(unit, length);
            for (int16_t symbology : {106, 107})
                for (int16_t tilde : {0, 1})
                    EXPECT_CALL_OK(symbology, data, tilde, ShortDataBufferSize, ShortDataBufferSize);
        }
    }
}

// Buffers just below and above the longest possible font text, where the
// encoder switches between writing in place and through its scratch area.
TEST(HostileInput, InPlaceAndScratchPathsAgree) {
    // Digits before a byte that set A or set B cannot carry: the fixed-set
    // encoders hand over to a shorter automatic text.
    const std::string units[] = {
        "0123456789",          "a", "\x01", "A\x01", "1a", "(01)2", "12~d000", "~d200", "0123456789012345a",
        "0123456789012345\x01"};
    for (size_t length = 0; length <= 40; ++length) {
        for (const std::string& unit : units) {
            const std::string data = Repeat(unit, length);
            for (int16_t symbology : {100, 101, 102, 103, 104, 105, 106, 107})
                for (int16_t tilde : {0, 1})
                    EXPECT_EQ(CheckPathsAgree(symbology, data, tilde), "")
                        << "symbology " << symbology << " data '" << Printable(data) << "' tilde " << tilde;
        }
    }
}

}  // namespace
}  // namespace vexlo::test
