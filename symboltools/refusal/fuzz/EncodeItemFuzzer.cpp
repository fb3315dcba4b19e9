// Drives VexloEncodeItem, VexloExplainRefusal and VexloSymbologyCode with
// fuzzer-chosen codes, flags, buffer sizes and data (zero bytes included),
// and aborts where they disagree with VexloEncode (VexloEncodeCompact with
// VexloCompactSymbol) or with each other: the item is encoded exactly when
// the encoder encodes it and no host rule refuses it, with its texts; a refusal carries a reason, a
// message and a position inside the data; VexloExplainRefusal finds a reason
// exactly when VexloEncode refuses, in the words VexloEncodeItem uses. A
// GTIN or SSCC as held (VexloGtin, VexloSscc) is encoded as Gtin14 or Sscc18
// encode its digits; with VexloStrictGs1 GS1 data may be refused for the
// errors the GS1 check finds in it, and only then.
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
    const int32_t symbology = input[0] < 220   ? 100 + input[0] % 8
                              : input[0] < 240 ? (input[0] % 2 == 0 ? VexloGtin : VexloSscc)
                                               : 96 + input[0] % 16;
    const int32_t flags =
        input[1] & (VexloTildeEscapes | VexloCompactSymbol | VexloBytesAsLatin1 | VexloStrictGs1);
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
    const bool identifier = symbology == VexloGtin || symbology == VexloSscc;
    const bool known = (symbology >= 100 && symbology <= 107) || identifier;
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

    if (result == VexloRefusedGs1Errors) {
        Expect((flags & VexloStrictGs1) != 0 && symbology >= Gs1128, "only strict refuses GS1 errors");
        VexloGs1Problems* problems = nullptr;
        const int32_t count = VexloCheckGs1Data(symbology, data.c_str(), flags & ~VexloStrictGs1, &problems);
        bool error = false;
        for (int32_t i = 0; i < count; ++i) {
            VexloGs1Problem problem{};
            problem.structSize = sizeof problem;
            error = error ||
                    (VexloGetGs1Problem(problems, i, &problem) == 0 && problem.severity == VexloGs1Error);
        }
        VexloFreeGs1Problems(problems);
        Expect(error, "strict refuses data the check finds an error in");
        return 0;
    }
    if (identifier) {
        Expect(result == VexloNotRefused || result == VexloRefusedBadIdentifier || result == -1,
               "an identifier is encoded or refused as none");
        if (result != VexloNotRefused) return 0;
        // "(01)" or "(00)", the digits, the check digit: the symbol of the digits.
        const std::string readable = human.data();
        std::vector<char> expected(VexloTextBufferSize), text(VexloTextBufferSize);
        const std::string digits = readable.substr(4, readable.size() - 5);
        Expect((compact ? VexloEncodeCompact : VexloEncode)(
                   symbology == VexloGtin ? Gtin14 : Sscc18, digits.c_str(), 0, expected.data(),
                   VexloTextBufferSize, text.data(), VexloTextBufferSize) == 1 &&
                   readable == text.data() && std::strcmp(font.data(), expected.data()) == 0,
               "an identifier has the symbol of its digits");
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
