#!/usr/bin/env bash
# Builds and runs the benchmarks (VexloEncode, the floor, zint, threads) and
# prints the ratio tables of bench/README.md. Not part of the test suite.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

need_packages "${build_packages[@]}" libbenchmark-dev libzint-dev
configure_and_build "$repo/build-bench" -DCMAKE_BUILD_TYPE=Release -DVEXLO_BUILD_TESTS=OFF -DVEXLO_BUILD_BENCH=ON
# Repetitions interleaved at random, so that a burst of other work on the
# machine hits a few repetitions of many benchmarks rather than all of one.
"$repo/build-bench/bench/vexlo-bench" --benchmark_repetitions=7 --benchmark_min_time=0.2 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$repo/build-bench/results.json" --benchmark_out_format=json "$@" > /dev/null 2>&1
/usr/bin/python3 "$repo/bench/report.py" "$repo/build-bench/results.json"
