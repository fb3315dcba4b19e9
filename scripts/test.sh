#!/usr/bin/env bash
# Runs the whole test suite:
#   1. the release build and every test (ctest), warnings as errors;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the concurrency test built with ThreadSanitizer;
#   4. the unit tests and the tool under valgrind memcheck;
#   5. each fuzz target for a bounded time (FUZZ_SECONDS, default 60);
#   6. the Windows DLL, cross-built with MinGW-w64, and its host test under Wine;
#      the 32-bit DLL's exports and calling convention.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

need_packages "${build_packages[@]}" "${test_packages[@]}"

echo "== release build"
configure_and_build "$repo/build" -DVEXLO_BUILD_TESTS=ON
ctest --test-dir "$repo/build" --output-on-failure -j "$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
CC=clang CXX=clang++ configure_and_build "$repo/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DVEXLO_SANITIZE=address,undefined
ctest --test-dir "$repo/build-asan" --output-on-failure -j "$jobs"

echo "== ThreadSanitizer"
CC=clang CXX=clang++ cmake -S "$repo" -B "$repo/build-tsan" -G Ninja -DVEXLO_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_SANITIZE=thread
cmake --build "$repo/build-tsan" -j "$jobs" --target vexlo-concurrency-test
TSAN_OPTIONS=halt_on_error=1 "$repo/build-tsan/tests/vexlo-concurrency-test"

echo "== valgrind memcheck"
# The unit tests in parallel shards, then the tool on the sample data.
memcheck=(valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect)
seq 0 $((jobs - 1)) | xargs -P "$jobs" -I{} env GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX={} \
    "${memcheck[@]}" "$repo/build/tests/vexlo-tests" --gtest_brief=1
LD_LIBRARY_PATH="$repo/build" "${memcheck[@]}" "$repo/build/tests/vexlo-host-test" --gtest_brief=1
cut -f3 "$repo/samples/samples.tsv" | grep -v '^#' |
    "${memcheck[@]}" "$repo/build/vexlo" --tilde --format hex > /dev/null

echo "== fuzzing"
CC=clang CXX=clang++ configure_and_build "$repo/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEXLO_SANITIZE=address,undefined -DVEXLO_FUZZ=ON -DVEXLO_BUILD_TESTS=OFF
# New inputs go to a corpus in the build tree; the committed seeds stay as they are.
for target in EncodeFuzzer:encode TildeFuzzer:tilde; do
    corpus="$repo/build-fuzz/corpus-${target#*:}"
    mkdir -p "$corpus"
    "$repo/build-fuzz/fuzz/${target%:*}" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=10000 -timeout=10 \
        -print_final_stats=1 "$corpus" "$repo/fuzz/corpus/${target#*:}"
done
echo "== Windows DLL under Wine"
configure_and_build "$repo/build-windows" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DVEXLO_BUILD_TOOLS=OFF
ctest --test-dir "$repo/build-windows" --output-on-failure
# 32-bit: only the DLL, its exports and its calling convention (Debian's Wine
# here runs 64-bit programs only).
configure_and_build "$repo/build-windows32" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-i686.cmake" \
    -DVEXLO_BUILD_TOOLS=OFF -DVEXLO_BUILD_TESTS=OFF
sh "$repo/tests/windows/check_dll.sh" i686-w64-mingw32-objdump "$repo/build-windows32/VexloFontEncoder.dll"

echo "== all tests passed"
