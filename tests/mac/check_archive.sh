#!/bin/sh
# Checks the Mac archive as a Mac user gets it: every file the README lists,
# the office files the same as those of build/packages (which tests/office
# tests), the VBA module with the line ends the VBA editor imports, and the
# README of this version.
# Usage: check_archive.sh VexloFontEncoder-<version>-mac.zip PACKAGES
set -eu
archive=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
packages=$(cd "$2" && pwd)
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cmake -E tar xf "$archive")
top=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
version=$(basename "$top" | sed 's/^VexloFontEncoder-\(.*\)-mac$/\1/')
for file in README.txt LICENSE.txt LICENSE-font.txt; do
    test -s "$top/$file" || { echo "missing from the archive: $file" >&2; exit 1; }
done
for file in VexloCode128.ttf office/VexloBarcode.xlsm office/VexloBarcode.xlam office/VexloBarcode.bas \
    office/labels.ods office/VexloBarcode.oxt; do
    test -s "$top/$file" || { echo "missing from the archive: $file" >&2; exit 1; }
    grep -q "^  $file " "$top/README.txt" || { echo "README.txt does not list $file" >&2; exit 1; }
done
for file in VexloBarcode.xlsm VexloBarcode.xlam VexloBarcode.oxt; do
    cmp "$top/office/$file" "$packages/$file" || { echo "office/$file is not that of $packages" >&2; exit 1; }
done
module="$top/office/VexloBarcode.bas"
[ "$(grep -c "$(printf '\r')\$" "$module")" = "$(wc -l < "$module")" ] ||
    { echo "office/VexloBarcode.bas has lines without CR LF" >&2; exit 1; }
tr -d '\r' < "$module" > "$work/archive.bas"
tr -d '\r' < "$repo/office/VexloBarcode.bas" > "$work/source.bas"
cmp "$work/archive.bas" "$work/source.bas" || { echo "office/VexloBarcode.bas is not the module" >&2; exit 1; }
head -n 1 "$top/README.txt" | grep -qx "VexloFontEncoder $version for the Mac" ||
    { echo "README.txt is not that of version $version" >&2; exit 1; }
echo "Mac archive $(basename "$archive"): every file, the office files of $packages"
