#!/usr/bin/env bash
# Checks the Debian packages as a user of this machine gets them: lintian
# finds no error; apt-get installs them; then, in an empty environment, the
# tool, a C program built with pkg-config, a CMake project with
# find_package, Python, fontconfig and LibreOffice find what was installed
# (the LibreOffice extension calls the libraries of the packages); apt-get purge
# removes them and leaves none of their files behind.
# The packages are installed system-wide: run it as root, on a test machine.
# Usage: check_packages.sh DIR (where package.sh put the .deb files)
set -euo pipefail
dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
mkdir -p "$repo/build/logs"
log="$repo/build/logs/apt-packages.log"

debs=("$dir"/*.deb)
names=()
for deb in "${debs[@]}"; do
    names+=("$(dpkg-deb -f "$deb" Package)")
done
for name in libvexlofontencoder1 libvexlofontencoder-dev vexlo fonts-vexlo-code128 python3-vexlo \
    libvexlosymboltools1 libreoffice-vexlo-barcode; do
    [[ " ${names[*]} " == *" $name "* ]] || { echo "no package $name in $dir" >&2; exit 1; }
done

# The tool, Python and the office add-in load the companion library alone,
# which holds the encoder's code: they depend on it, not on the encoder's.
for name in vexlo python3-vexlo libreoffice-vexlo-barcode; do
    depends=$(dpkg-deb -f "$dir/${name}_"*.deb Depends)
    [[ $depends == *libvexlosymboltools1* && $depends != *libvexlofontencoder1* ]] || {
        echo "$name depends on: $depends; expected libvexlosymboltools1, and not libvexlofontencoder1" >&2
        exit 1
    }
done

apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=600)
purge() {
    "${apt[@]}" purge "${names[@]}" >> "$log" 2>&1 || { cat "$log" >&2; return 1; }
}
cleanup() {
    # Never leave the packages installed for the tests that run after this one.
    dpkg-query -W -f='${Status}\n' "${names[@]}" 2>/dev/null | grep -q 'ok installed' && purge
    rm -rf "$work"
}
trap cleanup EXIT

echo "-- lintian"
lintian --fail-on error "${debs[@]}" 2>&1 | { grep -v "^running with root" || true; } | tee "$work/lintian.txt"
echo "lintian: $(grep -c '^E:' "$work/lintian.txt" || true) errors, $(grep -c '^W:' "$work/lintian.txt" || true) warnings"

echo "-- apt-get install ${debs[*]##*/}"
"${apt[@]}" install --no-install-recommends "${debs[@]}" > "$log" 2>&1 || { cat "$log" >&2; exit 1; }
files=$(dpkg -L "${names[@]}" | sort -u)

# Each shared library is in the dynamic linker's cache (by dpkg's trigger).
for deb in "${debs[@]}"; do
    { dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./shlibs 2>/dev/null || true; } | while read -r library soversion _; do
        ldconfig -p | grep -q "$library.so.$soversion " || { echo "$library.so.$soversion not in ldconfig's cache" >&2; exit 1; }
        echo "ldconfig: $library.so.$soversion"
    done
done

# What follows runs as a user's shell does, with nothing set but PATH and HOME.
clean=(env -i PATH=/usr/bin:/bin HOME="$work")
expect() { # expect WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || { printf '%s: expected\n%s\ngot\n%s\n' "$1" "$2" "$3" >&2; exit 1; }
    echo "$1: ok"
}
font_text=$'\xc3\x8b\xc3\x88!,BXnz,?j\xc3\x8c'  # the font text as UTF-8
expect "vexlo" "$font_text	(01)12345678901231" "$("${clean[@]}" vexlo --symbology gtin14 1234567890123)"
expect "vexlo --format hex" "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC	(01)12345678901231" \
    "$("${clean[@]}" vexlo --symbology gtin14 --format hex 1234567890123)"

# shellcheck disable=SC2016
"${clean[@]}" sh -c 'cc -o "$1/encode" "$2" $(pkg-config --cflags --libs VexloFontEncoder)' sh "$work" \
    "$repo/examples/encode.c"
expect "examples/encode.c with pkg-config" "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC 
(01)12345678901231" "$("${clean[@]}" "$work/encode" 1234567890123)"
expect "its library" "$(readlink -f "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libVexloFontEncoder.so.1")" \
    "$(readlink -f "$("${clean[@]}" ldd "$work/encode" | sed -n 's/.*libVexloFontEncoder.so.1 => \([^ ]*\).*/\1/p')")"
# A package of that program depends on the library's package, with a version.
mkdir -p "$work/dependent/debian"
printf 'Source: dependent\n\nPackage: dependent\nArchitecture: any\n' > "$work/dependent/debian/control"
expect "dpkg-shlibdeps of a dependent" "libvexlofontencoder1 (>= 1.0.0)" \
    "$(cd "$work/dependent" && dpkg-shlibdeps -O "$work/encode" 2>/dev/null | grep -o 'libvexlofontencoder1[^,]*')"

"${clean[@]}" cmake -S "$repo/tests/install/consumer" -B "$work/consumer" -G Ninja > "$work/consumer.log" 2>&1 &&
    "${clean[@]}" cmake --build "$work/consumer" >> "$work/consumer.log" 2>&1 || {
    cat "$work/consumer.log" >&2
    exit 1
}
expect "CMake find_package consumer" "installed library: (01)12345678901231" "$("${clean[@]}" "$work/consumer/consumer")"

expect "python3 -c 'import vexlo'" \
    "Encoded(font_text='ËÈ!,BXnz,?jÌ', human_readable='(01)12345678901231') /usr/lib/python3/dist-packages/vexlo" \
    "$("${clean[@]}" PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import os, vexlo
print(vexlo.encode("1234567890123", symbology="gtin14"), os.path.dirname(vexlo.__file__))')"

# The GS1 check library, found by its SONAME from the tool and Python.
gs1_problems=$("${clean[@]}" vexlo --check '(01)09506000134353(17)251301' || true)
expect "vexlo --check" "2" "$(grep -c ': error: ' <<< "$gs1_problems")"
expect "python3 vexlo.check_gs1" "2" \
    "$("${clean[@]}" /usr/bin/python3 -c 'import vexlo; print(len(vexlo.check_gs1("(01)09506000134353(17)251301")))')"

expect "fc-list" "/usr/share/fonts/truetype/vexlo/VexloCode128.ttf: Vexlo Code 128" \
    "$("${clean[@]}" fc-list : file family | grep -i vexlo)"
# The package's fontconfig rule is on: the font is never hinted.
expect "fc-match -v: hinting" "hinting: False hintstyle: 0" \
    "$("${clean[@]}" fc-match -v "Vexlo Code 128" | sed -n 's/^\t\(hinting\|hintstyle\): \([^(]*\)(.*/\1: \2/p' | sort | paste -sd ' ')"

# The office files, and the extension that LibreOffice gives every user.
for file in VexloBarcode.bas labels.ods VexloBarcode.xlsm VexloBarcode.xlam; do
    test -s "/usr/share/vexlo/$file" || { echo "/usr/share/vexlo/$file is missing" >&2; exit 1; }
done
expect "unopkg list --bundled" "Identifier: org.vexlofontencoder.barcode" \
    "$("${clean[@]}" unopkg list --bundled "-env:UserInstallation=file://$work/office" 2>/dev/null | grep -o 'Identifier: org.vexlofontencoder.barcode')"
# In LibreOffice Calc: the extension's formula, through the libraries where
# the dynamic linker has them, and the workbook's sample row.
libraries=$(dirname "$(readlink -f "$(ldconfig -p | sed -n 's/.*libVexloSymbolTools\.so\.1 .*=> //p' | head -n 1)")")
expect "LibreOffice Calc: VEXLOFONTTEXT over $libraries, VexloBarcode.xlsm" \
    "$(printf '%s\n%s\n%s' "$font_text" "$libraries" "$font_text")" \
    "$("${clean[@]}" /usr/bin/python3 "$here/check_office.py" "$work/calc")"

echo "-- apt-get purge ${names[*]}"
purge
left=$(dpkg-query -W -f='${Package} ${Status}\n' "${names[@]}" 2>/dev/null | grep -v 'not-installed$' || true)
[ -z "$left" ] || { echo "still known to dpkg after purge: $left" >&2; exit 1; }
# Their files are gone, and so are their folders that no other package
# shares (one left behind holds files nobody owns, such as __pycache__).
remaining=$(while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        dpkg -S "$path" > /dev/null 2>&1 || echo "$path"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        echo "$path"
    fi
done <<< "$files")
[ -z "$remaining" ] || { printf 'left behind after purge:\n%s\n' "$remaining" >&2; exit 1; }
echo "purged: nothing left behind"
