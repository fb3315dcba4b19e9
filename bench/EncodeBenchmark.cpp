// VexloEncode against the work the design cannot avoid (the floor), against
// the companion's shortest symbol (VexloEncodeCompact) and against zint's
// Code 128 and GS1-128 encoders, in one run.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"
#include "support/Repeat.h"

namespace {

struct Input {
    const char* name;
    int16_t symbology;
    int16_t tildeOption;
    std::string data;
    int zintSymbology;     // 0: zint has no encoder for this input
    std::string zintData;  // zint's GS1 input uses [AI] brackets
};

const Input typicalInputs[] = {
    {"gtin14", Gtin14, 0, "1234567890123", BARCODE_GS1_128, "[01]12345678901231"},
    {"sscc18", Sscc18, 0, "12345678901234567", BARCODE_GS1_128, "[00]123456789012345675"},
    {"part_number", Code128Auto, 0, "PN-4711-AX23-B90-QZ7", BARCODE_CODE128, "PN-4711-AX23-B90-QZ7"},
    {"hello_world", Code128Auto, 0, "Hello World", BARCODE_CODE128, "Hello World"},
    {"gs1_three_ais", Gs1128Bracketed, 0, "(01)12345678901231(10)ABC123(21)XYZ", BARCODE_GS1_128,
     "[01]12345678901231[10]ABC123[21]XYZ"},
    {"tilde_escapes", Code128Auto, 1, "ABC~d009DEF~d013~d010", BARCODE_CODE128, "ABC\tDEF\r\n"},
};

struct Buffers {
    char fontText[4096];
    char humanReadable[4096];
};

using EncodeFunction = int16_t (*)(int16_t, const char*, int16_t, char*, uint16_t, char*, uint16_t);

void Encode(benchmark::State& state, EncodeFunction encode, const Input& input) {
    Buffers out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(encode(input.symbology, input.data.c_str(), input.tildeOption, out.fontText,
                                        sizeof out.fontText, out.humanReadable, sizeof out.humanReadable));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.data.size()));
}

// What every call must do whatever the encoding: allocate and free the
// working copy of n + 1 bytes, copy the data in, to the human-readable area
// and out to the caller.
void Floor(benchmark::State& state, const std::string& data) {
    Buffers out;
    char humanArea[4096];
    const size_t n = data.size();
    for (auto _ : state) {
        char* work = static_cast<char*>(std::malloc(n + 1));
        benchmark::DoNotOptimize(work);
        std::memcpy(work, data.c_str(), n + 1);
        std::memcpy(humanArea, work, n + 1);
        benchmark::DoNotOptimize(humanArea);
        std::memcpy(out.humanReadable, humanArea, n + 1);
        benchmark::ClobberMemory();
        std::free(work);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}

void Zint(benchmark::State& state, const Input& input) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = input.zintSymbology;
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(input.zintData.data()),
                            static_cast<int>(input.zintData.size()));
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->width);
    }
    ZBarcode_Delete(symbol);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.data.size()));
}

// Data of `length` bytes made of one class of bytes, or alternating classes.
std::string ScalingData(const std::string& kind, size_t length) {
    const std::string unit = kind == "digits" ? "0123456789" : kind == "letters" ? "abcdefghij" : "a\x01";
    return vexlo::test::Repeat(unit, length);
}

void Throughput(benchmark::State& state) {
    Buffers out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VexloEncode(Gtin14, "1234567890123", 0, out.fontText, sizeof out.fontText,
                                             out.humanReadable, sizeof out.humanReadable));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// The machine is shared, so other work only ever adds time: the fastest
// repetition is the best estimate of the cost, and the highest rate.
benchmark::internal::Benchmark* WithExtremes(benchmark::internal::Benchmark* b) {
    return b
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

template <typename... Args>
void Register(const std::string& name, Args&&... args) {
    WithExtremes(benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...));
}

void RegisterAll() {
    for (const Input& input : typicalInputs) {
        Register(std::string("vexlo/") + input.name, Encode, VexloEncode, input);
        Register(std::string("compact/") + input.name, Encode, VexloEncodeCompact, input);
        Register(std::string("floor/") + input.name, Floor, input.data);
        Register(std::string("zint/") + input.name, Zint, input);
    }
    static std::vector<Input> scaling;  // the registered benchmarks refer to its elements
    scaling.reserve(3 * 4);
    for (const char* kind : {"digits", "letters", "alternating"}) {
        for (size_t length : {8, 64, 512, 4000}) {
            scaling.push_back({kind, Code128Auto, 0, ScalingData(kind, length), BARCODE_CODE128,
                               ScalingData(kind, length)});
            const Input& input = scaling.back();
            const std::string suffix = std::string(kind) + "/" + std::to_string(length);
            Register("vexlo_scaling/" + suffix, Encode, VexloEncode, input);
            Register("compact_scaling/" + suffix, Encode, VexloEncodeCompact, input);
            Register("floor_scaling/" + suffix, Floor, input.data);
            Register("zint_scaling/" + suffix, Zint, input);
        }
    }
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    WithExtremes(benchmark::RegisterBenchmark("vexlo_threads/gtin14", Throughput))
        ->Threads(1)
        ->Threads(2)
        ->Threads(cores > 2 ? cores : 2)
        ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
