#!/usr/bin/env bash
# Builds and runs the benchmarks (VexloEncode, the floor, zint, threads) and
# prints the ratio tables of bench/README.md. Not part of the test suite.
#   bash scripts/bench.sh [BENCHMARK ARGUMENTS...]
#   bash scripts/bench.sh web    the npm package: sizes, and calls per second
#                                in Node beside the native library
#   bash scripts/bench.sh office [--rows N]
#                                LibreOffice Calc: a sheet of labels through the
#                                VBA module, the extension and its fallback
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ "${1:-}" = office ]; then
    shift
    need_packages "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build "$repo/build-bench-office" -DCMAKE_BUILD_TYPE=Release -DVEXLO_BUILD_TESTS=OFF
    /usr/bin/python3 "$repo/bench/OfficeBenchmark.py" --module "$repo/office/VexloBarcode.bas" \
        --extension "$repo/build-bench-office/office/VexloBarcode.oxt" "$@"
    exit
fi
if [ "${1:-}" = web ]; then
    need_packages "${build_packages[@]}" "${wasm_packages[@]}" libbenchmark-dev libzint-dev
else
    need_packages "${build_packages[@]}" libbenchmark-dev libzint-dev
fi
configure_and_build "$repo/build-bench" -DCMAKE_BUILD_TYPE=Release -DVEXLO_BUILD_TESTS=OFF -DVEXLO_BUILD_BENCH=ON
if [ "${1:-}" = web ]; then
    bash "$repo/scripts/package.sh" web
    node "$repo/bench/WebBenchmark.mjs" "$repo/build-web/web/package" "$repo/build-bench/bench/vexlo-call-count"
    exit
fi
# Repetitions interleaved at random, so that a burst of other work on the
# machine hits a few repetitions of many benchmarks rather than all of one.
"$repo/build-bench/bench/vexlo-bench" --benchmark_repetitions=7 --benchmark_min_time=0.2 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$repo/build-bench/results.json" --benchmark_out_format=json "$@" > /dev/null 2>&1
/usr/bin/python3 "$repo/bench/report.py" "$repo/build-bench/results.json"
