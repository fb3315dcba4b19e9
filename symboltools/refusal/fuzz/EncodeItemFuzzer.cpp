// Drives VexloEncodeItem, VexloExplainRefusal and VexloSymbologyCode with
// fuzzer-chosen codes, flags, buffer sizes and data (zero bytes included),
// and aborts where they disagree with VexloEncode (VexloEncodeCompact with
// VexloCompactSymbol) or with each other: the item is encoded exactly when
// the encoder encodes it and no host rule refuses it, with its texts; a refusal carries a reason, a
// message and a position inside the data; VexloExplainRefusal finds a reason
// exactly when VexloEncode refuses, in the words VexloEncodeItem uses.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VexloSymbolTools.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "disagreement: %s\n", what);
    std::abort();
}

void Expect(bool holds, const char* what) {
    if (!holds) Fail(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 3) return 0;
    // Mostly the table's codes, sometimes one beside them.
    const int32_t symbology = input[0] < 240 ? 100 + input[0] % 8 : 96 + input[0] % 16;
    const int32_t flags = input[1] & (VexloTildeEscapes | VexloCompactSymbol | VexloBytesAsLatin1);
    const uint32_t fontSize = input[2] < 128 ? VexloTextBufferSize : input[2] * 4u;
    const std::string data(reinterpret_cast<const char*>(input) + 3, size - 3);
    const bool tilde = (flags & VexloTildeEscapes) != 0, latin1 = (flags & VexloBytesAsLatin1) != 0;
    const bool compact = (flags & VexloCompactSymbol) != 0;

    // The data alone in its block, so that a read past it is caught.
    const std::unique_ptr<char[]> exact(new char[data.size()]);
    std::memcpy(exact.get(), data.data(), data.size());
    std::vector<char> font(VexloTextBufferSize), human(VexloTextBufferSize);
    VexloRefusal refusal{};
    refusal.structSize = sizeof refusal;
    const int32_t result =
        VexloEncodeItem(symbology, exact.get(), static_cast<uint32_t>(data.size()), flags, font.data(),
                        fontSize, human.data(), VexloTextBufferSize, &refusal);
    Expect(result == -1 || result == refusal.reason, "the result is the refusal's reason");
    Expect((refusal.reason == VexloNotRefused) == (refusal.message[0] == '\0'), "a refusal has a message");
    Expect(refusal.position >= 0 && static_cast<size_t>(refusal.position) <= data.size(),
           "the position is inside");
    Expect(std::strlen(refusal.message) < sizeof refusal.message, "the message fits");

    // The host rules, in their order.
    const bool known = symbology >= 100 && symbology <= 107;
    const bool zero = data.find('\0') != std::string::npos;
    if (!known) {
        Expect(result == VexloRefusedUnknownSymbology, "an unknown code is refused");
        char message[VexloRefusalMessageSize];
        Expect(VexloSymbologyCode(std::to_string(symbology).c_str(), message, sizeof message) == -1 &&
                   std::strcmp(message, refusal.message) == 0,
               "an unknown code is refused as its digits are");
        return 0;
    }
    if (data.empty() && !tilde) {
        Expect(result == VexloRefusedEmptyData, "empty data is refused");
        return 0;
    }
    if (zero) {
        Expect(result == VexloRefusedZeroByte, "a zero byte is refused");
        return 0;
    }

    // Everything else as VexloEncode (or VexloEncodeCompact) judges it.
    std::vector<char> expectedFont(VexloTextBufferSize), expectedHuman(VexloTextBufferSize);
    const int16_t encoded = (compact ? VexloEncodeCompact : VexloEncode)(
        static_cast<int16_t>(symbology), data.c_str(), tilde ? 1 : 0, expectedFont.data(),
        VexloTextBufferSize, expectedHuman.data(), VexloTextBufferSize);
    Expect((refusal.reason == VexloNotRefused) == (encoded == 1),
           "the item is refused as the encoder refuses it");
    char message[VexloRefusalMessageSize] = "";
    int32_t position = -1, byteValue = -1;
    const int32_t reason = VexloExplainRefusal(static_cast<int16_t>(symbology), data.c_str(), tilde ? 1 : 0,
                                               latin1 && !tilde ? VexloNameLatin1 : VexloNameUtf8, &position,
                                               &byteValue, message, sizeof message);
    if (!compact) {
        Expect((reason == VexloNotRefused) == (encoded == 1),
               "VexloExplainRefusal refuses what VexloEncode does");
        Expect(reason == refusal.reason && std::strcmp(message, refusal.message) == 0,
               "both explain a refusal alike");
    }
    if (encoded != 1) return 0;
    const bool fits = std::strlen(expectedFont.data()) < fontSize;
    Expect(result == (fits ? VexloNotRefused : -1), "encoded data is written where it fits");
    if (fits)
        Expect(std::strcmp(font.data(), expectedFont.data()) == 0 &&
                   std::strcmp(human.data(), expectedHuman.data()) == 0,
               "the texts are the encoder's");
    return 0;
}
