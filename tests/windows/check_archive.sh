#!/bin/sh
# Checks the Windows release archive as a Windows user gets it: unpacks it,
# then for each architecture (x64 under 64-bit Wine, x86 under 32-bit Wine)
#   - the exports and imports of both DLLs (check_dll.sh),
#   - the shared case table through LoadLibrary/GetProcAddress (HostTest.c;
#     on x86 the function pointer is __stdcall, as the header's VEXLO_CALL says),
#   - examples/encode.c linked with each of the two import libraries,
#   - the GS1 case table and the refusal table through VexloSymbolTools.dll,
#     linked with each of its import libraries (SymbolToolsHost.c), giving
#     byte for byte what the native library in BUILD gives;
#   - the host table (tests/hosts) through the C host of the companion's
#     interface, with the answers of the native tool and companion;
# that the archive's .def files are those tables/exports.tsv gives, and that
# the VBA module has Windows line ends (tests/office tests the office files
# themselves).
# Usage: check_archive.sh VexloFontEncoder-<version>-windows.zip BUILD
set -eu
archive=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
native=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cmake -E tar xf "$archive")
top=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
for file in README.txt LICENSE.txt LICENSE-font.txt LICENSE-gs1-syntax-dictionary.txt VexloCode128.ttf \
    VexloFontEncoder.def VexloSymbolTools.def include/VexloFontEncoder.h include/VexloSymbolTools.h \
    x64/VexloFontEncoder.dll x64/VexloFontEncoder.dll.a x64/VexloFontEncoder.lib \
    x86/VexloFontEncoder.dll x86/VexloFontEncoder.dll.a x86/VexloFontEncoder.lib \
    x64/VexloSymbolTools.dll x64/VexloSymbolTools.dll.a x64/VexloSymbolTools.lib \
    x86/VexloSymbolTools.dll x86/VexloSymbolTools.dll.a x86/VexloSymbolTools.lib \
    office/VexloBarcode.bas office/labels.ods office/VexloBarcode.oxt office/VexloBarcode.xlsm \
    office/VexloBarcode.xlam; do
    test -s "$top/$file" || { echo "missing from the archive: $file" >&2; exit 1; }
done
# The extension carries the companion DLL, which its add-in loads in
# LibreOffice for Windows.
mkdir "$work/extension"
(cd "$work/extension" && cmake -E tar xf "$top/office/VexloBarcode.oxt")
for folder in x64 x86; do
    cmp "$work/extension/native/windows-$folder/VexloSymbolTools.dll" "$top/$folder/VexloSymbolTools.dll" ||
        { echo "office/VexloBarcode.oxt does not carry $folder/VexloSymbolTools.dll" >&2; exit 1; }
done
for library in VexloFontEncoder VexloSymbolTools; do
    cmp "$top/$library.def" "$native/exports/$library.def" ||
        { echo "$library.def of the archive is not the one tables/exports.tsv gives" >&2; exit 1; }
done
# The VBA editor imports a module by its Windows line ends.
module="$top/office/VexloBarcode.bas"
[ "$(grep -c "$(printf '\r')\$" "$module")" = "$(wc -l < "$module")" ] ||
    { echo "office/VexloBarcode.bas has lines without CR LF" >&2; exit 1; }

# What the native tool and companion answer to the host table (tests/hosts).
hosts() { /usr/bin/python3 "$repo/tests/hosts/hosts.py" "$@"; }
mkdir "$work/pictures"
cc -std=c99 -O2 -Wall -Wextra -Werror -I "$top/include" -o "$work/host-answers" "$repo/tests/hosts/answers.c" \
    -L "$native" -lVexloSymbolTools -Wl,-rpath,"$native"
"$work/host-answers" "$repo/tests/hosts/agreement.tsv" "$work/pictures" > "$work/hosts.txt"
hosts c "$work/hosts.txt" > "$work/hosts.json"
hosts tool "$native/vexlo" > "$work/tool.json"
host_answers="tool=$work/tool.json c=$work/hosts.json"

# What the native library answers to both tables.
/usr/bin/python3 "$here/host_inputs.py" > "$work/inputs.tsv"
cc -std=c99 -O2 -Wall -Wextra -Werror -I "$top/include" -o "$work/tools-host" "$here/SymbolToolsHost.c" \
    -L "$native" -lVexloSymbolTools -Wl,-rpath,"$native"
"$work/tools-host" < "$work/inputs.tsv" > "$work/native.txt"
echo "native VexloSymbolTools: $(grep -c '^check' "$work/native.txt") rows of the GS1 case and refusal tables," \
    "$(grep -c '^png 0 ' "$work/native.txt") pictures of each kind"

# One Wine prefix for both: 32-bit programs run in a 64-bit prefix through
# 32-bit Wine (Debian's wine32).
export WINEPREFIX="$repo/build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
expected="CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC"
for arch in x64:x86_64 x86:i686; do
    folder=${arch%%:*}
    triple=${arch#*:}-w64-mingw32
    run="$work/run-$folder"
    mkdir -p "$run"
    echo "-- $folder"
    # The export lists that tables/exports.tsv gives, as the native build made them.
    for library in VexloFontEncoder VexloSymbolTools; do
        # shellcheck disable=SC2046
        sh "$here/check_dll.sh" "$triple-objdump" "$top/$folder/$library.dll" $(cat "$native/exports/$library.exports")
    done
    # The DLLs beside the programs, where LoadLibrary looks first.
    cp "$top/$folder/VexloFontEncoder.dll" "$top/$folder/VexloSymbolTools.dll" "$run/"
    "$triple-gcc" -std=c99 -O2 -Wall -Wextra -Werror -static -I "$top/include" -o "$run/host.exe" "$here/HostTest.c"
    "$triple-objdump" -f "$run/host.exe" | grep -q "file format pei-$(
        [ "$folder" = x64 ] && echo x86-64 || echo i386
    )" || { echo "host.exe is not a $folder program" >&2; exit 1; }
    wine "$run/host.exe"
    # The MinGW import library, then MSVC's (GNU ld reads its short import format too).
    for library in VexloFontEncoder.dll.a VexloFontEncoder.lib; do
        "$triple-gcc" -std=c99 -O2 -I "$top/include" -o "$run/encode.exe" "$repo/examples/encode.c" \
            "$top/$folder/$library"
        output=$(wine "$run/encode.exe" 1234567890123 | tr -d '\r')
        case $output in
            "$expected "*"(01)12345678901231") echo "examples/encode.c linked with $folder/$library: $expected" ;;
            *) echo "encode.exe linked with $folder/$library printed: $output" >&2; exit 1 ;;
        esac
    done
    for library in VexloSymbolTools.dll.a VexloSymbolTools.lib; do
        # The companion's import library alone, as its hosts link with it.
        "$triple-gcc" -std=c99 -O2 -Wall -Wextra -Werror -I "$top/include" -o "$run/tools-host.exe" \
            "$here/SymbolToolsHost.c" "$top/$folder/$library"
        wine "$run/tools-host.exe" < "$work/inputs.tsv" | tr -d '\r' > "$run/answers.txt"
        if ! cmp -s "$work/native.txt" "$run/answers.txt"; then
            diff "$work/native.txt" "$run/answers.txt" | head -n 20 >&2
            echo "$folder/VexloSymbolTools.dll linked with $library answers otherwise than the native library" >&2
            exit 1
        fi
        echo "$folder/VexloSymbolTools.dll linked with $library: the same answers to every row"
    done
    # The host table, as a C host on Windows gives it.
    "$triple-gcc" -std=c99 -O2 -Wall -Wextra -Werror -I "$top/include" -o "$run/host-answers.exe" \
        "$repo/tests/hosts/answers.c" "$top/$folder/VexloSymbolTools.dll.a"
    mkdir -p "$run/pictures"
    (cd "$run" && wine ./host-answers.exe "$repo/tests/hosts/agreement.tsv" pictures | tr -d '\r' > hosts.txt)
    (cd "$run" && hosts c hosts.txt > hosts.json)
    host_answers="$host_answers dll-$folder=$run/hosts.json"
done
# shellcheck disable=SC2086
hosts compare $host_answers
