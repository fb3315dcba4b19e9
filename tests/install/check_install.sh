#!/bin/sh
# Installs the build into a temporary prefix, then builds and runs a small
# outside project against it, once through CMake's find_package and once
# through pkg-config.
set -eu
build=$1
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
for file in include/VexloFontEncoder.h bin/vexlo; do
    test -e "$prefix/$file" || { echo "not installed: $file" >&2; exit 1; }
done
library=$(find "$prefix" -name 'libVexloFontEncoder.so.1' | head -n 1)
test -n "$library" || { echo "libVexloFontEncoder.so.1 not installed" >&2; exit 1; }
readelf -d "$library" | grep -q 'SONAME.*libVexloFontEncoder.so.1' || { echo "no versioned SONAME" >&2; exit 1; }
libdir=$(dirname "$library")

echo "-- consumer with find_package"
cmake -S "$source_dir/consumer" -B "$work/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log"
cmake --build "$work/cmake-build" > "$work/build.log"
LD_LIBRARY_PATH=$libdir "$work/cmake-build/consumer"

echo "-- consumer with pkg-config"
pc_dir=$(dirname "$(find "$prefix" -name VexloFontEncoder.pc | head -n 1)")
flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs VexloFontEncoder)
# shellcheck disable=SC2086
cc -o "$work/pkg-consumer" "$source_dir/consumer/main.c" $flags
LD_LIBRARY_PATH=$libdir "$work/pkg-consumer"

echo "-- installed tool"
LD_LIBRARY_PATH=$libdir "$prefix/bin/vexlo" --symbology gtin14 --format hex 1234567890123
