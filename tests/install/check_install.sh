#!/bin/sh
# Installs the build into a temporary prefix, then, with no LD_LIBRARY_PATH,
# builds and runs a small outside project against it (through CMake's
# find_package and through pkg-config) and runs the installed tool, also
# after the whole prefix has been moved. Each must load the installed
# library, not another copy on the system. Last, the uninstall target must
# remove a second install completely, folders included, and in a prefix
# that holds others' files and folders, exactly what the install made.
set -eu
build=$1
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
unset LD_LIBRARY_PATH

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
for file in include/VexloFontEncoder.h bin/vexlo; do
    test -e "$prefix/$file" || { echo "not installed: $file" >&2; exit 1; }
done
library=$(find "$prefix" -name 'libVexloFontEncoder.so.1' | head -n 1)
test -n "$library" || { echo "libVexloFontEncoder.so.1 not installed" >&2; exit 1; }
readelf -d "$library" | grep -q 'SONAME.*libVexloFontEncoder.so.1' || { echo "no versioned SONAME" >&2; exit 1; }

# run_from PREFIX PROGRAM [ARGS...]: runs it, failing unless it loads a
# library of the project, and each from under PREFIX.
run_from() {
    loaded=$(ldd "$2" | sed -n 's/.*libVexlo[A-Za-z]*.so.1 => \([^ ]*\).*/\1/p')
    test -n "$loaded" || { echo "$2 loads no library of the project" >&2; exit 1; }
    for library in $loaded; do
        case $library in
            "$1"/*) ;;
            *) echo "$2 loads '$library', not the library under $1" >&2; exit 1 ;;
        esac
    done
    shift
    "$@"
}

echo "-- consumer with find_package"
cmake -S "$source_dir/consumer" -B "$work/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log"
cmake --build "$work/cmake-build" > "$work/build.log"
run_from "$prefix" "$work/cmake-build/consumer"

echo "-- consumer with pkg-config"
pc_dir=$(dirname "$(find "$prefix" -name VexloFontEncoder.pc | head -n 1)")
flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs VexloFontEncoder)
libdir=$(PKG_CONFIG_PATH=$pc_dir pkg-config --variable=libdir VexloFontEncoder)
# shellcheck disable=SC2086
cc -o "$work/pkg-consumer" "$source_dir/consumer/main.c" $flags -Wl,-rpath,"$libdir"
run_from "$prefix" "$work/pkg-consumer"

echo "-- installed tool, in place and moved to another prefix"
readelf -d "$prefix/bin/vexlo" | grep -q 'R.*PATH.*\$ORIGIN/' || { echo "vexlo has no relative RPATH" >&2; exit 1; }
run_from "$prefix" "$prefix/bin/vexlo" --symbology gtin14 --format hex 1234567890123
mv "$prefix" "$work/moved"
run_from "$work/moved" "$work/moved/bin/vexlo" --symbology gtin14 --format hex 1234567890123

echo "-- uninstall target, after Python has left its bytecode"
again=$work/again
cmake --install "$build" --prefix "$again" > "$work/install-again.log"
env -u PYTHONDONTWRITEBYTECODE PYTHONPATH="$(echo "$again"/lib/python3*/dist-packages)" python3 -c 'import vexlo'
test -n "$(find "$again" -name __pycache__)" || { echo "Python wrote no bytecode to remove" >&2; exit 1; }
cmake --build "$build" --target uninstall > "$work/uninstall.log"
# The install made the prefix and every folder in it: none is left.
left=$(find "$again" 2> /dev/null || true)
test -z "$left" || { echo "left behind by the uninstall target:" >&2; echo "$left" >&2; exit 1; }

echo "-- uninstall target in a prefix that holds folders and files of others"
shared=$work/shared
mkdir -p "$shared/share/doc" "$shared/lib"
echo other > "$shared/lib/other.txt"
# Installed twice: the folders the first install made stay the install's.
cmake --install "$build" --prefix "$shared" > "$work/install-shared.log"
cmake --install "$build" --prefix "$shared" > "$work/install-shared-again.log"
cmake --build "$build" --target uninstall > "$work/uninstall-shared.log"
left=$(cd "$shared" && find . | sort | paste -sd ' ')
expected=". ./lib ./lib/other.txt ./share ./share/doc"
test "$left" = "$expected" || { echo "after the uninstall target: '$left', not '$expected'" >&2; exit 1; }
