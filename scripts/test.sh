#!/usr/bin/env bash
# Runs the test suite, or the stages named:
#   bash scripts/test.sh [release] [python] [asan] [tsan] [valgrind] [fuzz] [windows] [packages] [web]
# Stages (all of them, in this order, when none is named):
#   release   the release build and every test (ctest), warnings as errors
#   python    the wheel built by pip from a clean clone, installed in a venv, tested there
#   asan      the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#   tsan      the concurrency test built with ThreadSanitizer
#   valgrind  the unit tests and the tool under valgrind memcheck
#   fuzz      every fuzz target the build lists, side by side, for FUZZ_SECONDS (default 60)
#   windows   the Windows and Mac release archives; the Windows DLLs run the case
#             tables under Wine
#   packages  the Debian packages: lintian, installed with apt-get, used, purged
#   web       the npm package, installed from its tarball: the case tables in Node
#             against the native libraries, and its page in headless Chromium
# Says first which Debian packages it installs, with the download and disk
# sizes; the tests show their progress and each failure's cause, their
# whole output going to build/logs/. Ends with one line per stage: passed
# or FAILED, and its time. A failed stage does not stop the later ones; the
# exit status is 1 if any failed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

all_stages=(release python asan tsan valgrind fuzz windows packages web)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")

declare -A stage_packages=(
    [release]="${test_packages[*]}"
    [python]="${python_packages[*]}"
    [asan]="${test_packages[*]} ${sanitizer_packages[*]}"
    [tsan]="libgtest-dev ${sanitizer_packages[*]}"
    [valgrind]="${test_packages[*]} ${valgrind_packages[*]}"
    [fuzz]="${sanitizer_packages[*]}"
    [windows]="${windows_packages[*]}"
    [packages]="${debian_packages[*]}"
    [web]="${web_packages[*]}"
)
need_packages_for stage stage_packages "${stages[@]}"

release_build() {
    configure_and_build "$repo/build" -DVEXLO_BUILD_TESTS=ON -DVEXLO_OFFICE_EXTENSION=ON
}

stage_release() {
    release_build
    run_ctest release "$repo/build"
}

stage_python() {
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs bash "$repo/tests/wheel/check_wheel.sh"
}

stage_asan() {
    CC=clang CXX=clang++ configure_and_build "$repo/build-asan" -DCMAKE_BUILD_TYPE=Debug \
        -DVEXLO_SANITIZE=address,undefined
    run_ctest asan "$repo/build-asan"
}

stage_tsan() {
    CC=clang CXX=clang++ cmake -S "$repo" -B "$repo/build-tsan" -G Ninja -DVEXLO_WERROR=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_SANITIZE=thread
    cmake --build "$repo/build-tsan" -j "$jobs" --target vexlo-concurrency-test
    TSAN_OPTIONS=halt_on_error=1 "$repo/build-tsan/tests/vexlo-concurrency-test"
}

stage_valgrind() {
    release_build
    # The unit tests in parallel shards, then the tool on the sample data.
    local memcheck=(valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect)
    seq 0 $((jobs - 1)) | xargs -P "$jobs" -I{} env GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX={} \
        "${memcheck[@]}" "$repo/build/tests/vexlo-tests" --gtest_brief=1
    LD_LIBRARY_PATH="$repo/build" "${memcheck[@]}" "$repo/build/tests/vexlo-host-test" --gtest_brief=1
    "${memcheck[@]}" "$repo/build/symboltools/gs1/tests/vexlo-gs1check-tests" --gtest_brief=1
    "${memcheck[@]}" "$repo/build/symboltools/refusal/tests/vexlo-refusal-tests" --gtest_brief=1
    "${memcheck[@]}" "$repo/build/symboltools/render/tests/vexlo-picture-tests" --gtest_brief=1
    cut -f3 "$repo/samples/samples.tsv" | grep -v '^#' |
        "${memcheck[@]}" "$repo/build/vexlo" --tilde --format hex > /dev/null
}

stage_fuzz() {
    CC=clang CXX=clang++ configure_and_build "$repo/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVEXLO_SANITIZE=address,undefined -DVEXLO_FUZZ=ON -DVEXLO_BUILD_TESTS=OFF
    # Every target the build lists, side by side for FUZZ_SECONDS each.
    "$repo/scripts/run_fuzz.py" "$repo/build-fuzz/fuzz-targets.tsv" "${FUZZ_SECONDS:-60}" "$repo/build-fuzz"
}

stage_windows() {
    bash "$repo/scripts/package.sh" windows mac
    sh "$repo/tests/windows/check_archive.sh" "$repo"/build/packages/VexloFontEncoder-*-windows.zip "$repo/build-package"
    sh "$repo/tests/mac/check_archive.sh" "$repo"/build/packages/VexloFontEncoder-*-mac.zip "$repo/build/packages"
}

stage_packages() {
    bash "$repo/scripts/package.sh" debian
    bash "$repo/tests/packages/check_packages.sh" "$repo/build/packages"
}

stage_web() {
    # The native library's results for the case table, to compare with.
    cmake -S "$repo" -B "$repo/build" -G Ninja -DVEXLO_WERROR=ON -DVEXLO_BUILD_TESTS=ON > /dev/null
    cmake --build "$repo/build" -j "$jobs" --target vexlo-export-cases
    bash "$repo/scripts/package.sh" web
    sh "$repo/web/tests/check_package.sh" "$repo"/build/packages/vexlo-*.tgz \
        "$repo/build/tests/vexlo-export-cases" "$repo/build-web/installed"
    # The installed package answers the host table as the tool does.
    cmake --build "$repo/build" -j "$jobs" --target vexlo
    sh "$repo/tests/hosts/check_hosts.sh" npm "$repo/build" "$repo/build-web/installed"
}

summary=()
failed=0
for stage in "${stages[@]}"; do
    echo "== $stage"
    start=$SECONDS
    set +e
    (
        set -e
        "stage_$stage"
    )
    status=$?
    set -e
    result=passed
    if [ $status -ne 0 ]; then
        result=FAILED
        failed=1
    fi
    summary+=("$(printf '%-9s %-7s %5d s' "$stage" "$result" $((SECONDS - start)))")
done

echo "== summary"
printf '%s\n' "${summary[@]}"
if [ $failed -ne 0 ]; then
    echo "== some stages FAILED"
    exit 1
fi
echo "== all stages passed"
