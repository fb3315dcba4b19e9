// Calls VexloEncode (or, after --compact, VexloEncodeCompact) on one of the
// benchmark's typical inputs a given number of times, for instruction counts
// per call under callgrind:
//   valgrind --tool=callgrind --toggle-collect=VexloEncode vexlo-call-count gtin14 100000
//   valgrind --tool=callgrind --toggle-collect=VexloEncodeCompact
//       vexlo-call-count --compact gtin14 100000
// and for the web benchmark, which times it beside the WebAssembly build and
// takes the inputs from "vexlo-call-count --list" (name, symbology, tilde
// option and data, separated by tabs). With --host it makes the calls a
// host makes for one symbol with its defaults, as the npm package's
// encode() does: VexloEncodeItem, after the GS1 check for GS1 data.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

namespace {

struct Input {
    const char* name;
    int16_t symbology;
    int16_t tildeOption;
    const char* data;
};

const Input inputs[] = {
    {"gtin14", Gtin14, 0, "1234567890123"},
    {"sscc18", Sscc18, 0, "12345678901234567"},
    {"part_number", Code128Auto, 0, "PN-4711-AX23-B90-QZ7"},
    {"hello_world", Code128Auto, 0, "Hello World"},
    {"gs1_three_ais", Gs1128Bracketed, 0, "(01)12345678901231(10)ABC123(21)XYZ"},
    {"tilde_escapes", Code128Auto, 1, "ABC~d009DEF~d013~d010"},
};

// What a host does for one symbol: the GS1 check where the symbology takes
// it, then the encoding with the host rules. Returns whether it encoded.
bool EncodeAsHost(const Input& input, char* fontText, char* humanReadable) {
    const int32_t flags = input.tildeOption == 1 ? VexloTildeEscapes : 0;
    VexloGs1Problems* problems = nullptr;
    if (VexloCheckGs1Data(input.symbology, input.data, flags, &problems) >= 0) VexloFreeGs1Problems(problems);
    VexloRefusal refusal;
    refusal.structSize = sizeof refusal;
    return VexloEncodeItem(input.symbology, input.data, static_cast<uint32_t>(std::strlen(input.data)), flags,
                           fontText, VexloTextBufferSize, humanReadable, VexloTextBufferSize,
                           &refusal) == VexloNotRefused;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Input& input : inputs)
            std::printf("%s\t%d\t%d\t%s\n", input.name, input.symbology, input.tildeOption, input.data);
        return 0;
    }
    const bool host = argc == 4 && std::strcmp(argv[1], "--host") == 0;
    const bool compact = argc == 4 && std::strcmp(argv[1], "--compact") == 0;
    const Input* input = nullptr;
    for (const Input& candidate : inputs)
        if (argc == (host || compact ? 4 : 3) && std::strcmp(argv[argc - 2], candidate.name) == 0)
            input = &candidate;
    if (input == nullptr) {
        std::fprintf(stderr,
                     "usage: vexlo-call-count [--host|--compact] gtin14|sscc18|part_number|hello_world|"
                     "gs1_three_ais|tilde_escapes CALLS, or vexlo-call-count --list\n");
        return 2;
    }
    const long calls = std::atol(argv[argc - 1]);
    const auto encode = compact ? VexloEncodeCompact : VexloEncode;
    static char fontText[VexloTextBufferSize], humanReadable[VexloTextBufferSize];
    int failures = 0;
    for (long i = 0; i < calls; ++i)
        failures += host ? !EncodeAsHost(*input, fontText, humanReadable)
                         : encode(input->symbology, input->data, input->tildeOption, fontText,
                                  sizeof fontText, humanReadable, sizeof humanReadable) != 1;
    return failures == 0 ? 0 : 1;
}
