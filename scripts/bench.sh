#!/usr/bin/env bash
# Builds and runs the benchmarks (VexloEncode, the floor, zint, threads) and
# prints the ratio tables of bench/README.md. Not part of the test suite.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

need_packages "${build_packages[@]}" libbenchmark-dev libzint-dev
configure_and_build "$repo/build-bench" -DCMAKE_BUILD_TYPE=Release -DVEXLO_BUILD_TESTS=OFF -DVEXLO_BUILD_BENCH=ON
"$repo/build-bench/bench/vexlo-bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$repo/build-bench/results.json" --benchmark_out_format=json "$@" > /dev/null 2>&1
/usr/bin/python3 - "$repo/build-bench/results.json" <<'PY'
# Keep the median of the repetitions, under the plain benchmark names.
import json, sys
path = sys.argv[1]
run = json.load(open(path))
run["benchmarks"] = [dict(b, name=b["run_name"]) for b in run["benchmarks"] if b.get("aggregate_name") == "median"]
json.dump(run, open(path, "w"))
PY
/usr/bin/python3 "$repo/bench/report.py" "$repo/build-bench/results.json"
