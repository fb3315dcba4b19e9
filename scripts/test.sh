#!/usr/bin/env bash
# Runs the whole test suite: the release build, then the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

need_packages "${build_packages[@]}" clang libclang-rt-14-dev

configure_and_build "$repo/build"
ctest --test-dir "$repo/build" --output-on-failure -j "$jobs"

CC=clang CXX=clang++ configure_and_build "$repo/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DVEXLO_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$repo/build-asan" --output-on-failure -j "$jobs"
