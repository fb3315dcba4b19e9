#!/usr/bin/env bash
# Runs the whole test suite: the release build, then the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

need_packages "${build_packages[@]}" "${test_packages[@]}"

configure_and_build "$repo/build" -DVEXLO_BUILD_TESTS=ON
ctest --test-dir "$repo/build" --output-on-failure -j "$jobs"

CC=clang CXX=clang++ configure_and_build "$repo/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DVEXLO_SANITIZE=address,undefined
ctest --test-dir "$repo/build-asan" --output-on-failure -j "$jobs"
