#!/usr/bin/env bash
# Builds the library and encodes sample data of every symbology.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

need_packages "${build_packages[@]}"
configure_and_build "$repo/build" -DVEXLO_BUILD_TESTS=OFF
"$repo/build/vexlo-samples"
