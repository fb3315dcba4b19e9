#!/usr/bin/env bash
# Makes the release packages in build/packages/:
#   debian   the Debian packages, with CPack: libvexlofontencoder1,
#            libvexlofontencoder-dev, vexlo, fonts-vexlo-code128, python3-vexlo,
#            libvexlosymboltools1, libreoffice-vexlo-barcode
#   windows  VexloFontEncoder-<version>-windows.zip: the 64-bit and 32-bit DLLs
#            of the encoder and of its companion VexloSymbolTools (cross-built
#            with MinGW-w64) with import libraries for MinGW and for MSVC, the
#            headers, the .def files, the font, the office files (below), the
#            licences and a README for Windows users
#   mac      VexloFontEncoder-<version>-mac.zip: the font, the office files and a
#            README for Excel and Word on the Mac
#   office   the office files: VexloBarcode.xlsm (the label sheet as an Excel
#            workbook), VexloBarcode.xlam (the Excel add-in) and VexloBarcode.oxt
#            (the LibreOffice extension, with the libraries for Linux x86-64 and
#            Windows x64 and x86)
#   web      vexlo-<version>.tgz: the npm package, the library compiled to
#            WebAssembly with emscripten, packed with npm
# Usage: bash scripts/package.sh [debian] [windows] [mac] [office] [web]   (all when none is named)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(debian windows mac office web)
office_kind_packages="${cross_packages[*]} ${office_build_packages[*]}"
declare -A kind_packages=([debian]="${debian_packages[*]}" [windows]="$office_kind_packages"
    [mac]="$office_kind_packages" [office]="$office_kind_packages" [web]="${wasm_packages[*]}")
need_packages_for "package kind" kind_packages "${kinds[@]}"

out="$repo/build/packages"
mkdir -p "$out"

# The native build of the packages: installed under /usr, with Debian's
# hardening flags, no RPATH and Debian's documentation layout.
native="$repo/build-package"
native_build() {
    local cppflags
    cppflags=$(dpkg-buildflags --get CPPFLAGS)
    cmake -S "$repo" -B "$native" -G Ninja -DVEXLO_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr -DVEXLO_INSTALL_RPATH=OFF -DVEXLO_DEBIAN_LAYOUT=ON -DVEXLO_OFFICE_EXTENSION=ON \
        -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    cmake --build "$native" -j "$jobs"
}

version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$native/CMakeCache.txt"
}

debian() {
    rm -f "$out"/*.deb
    rm -rf "$native/cpack"
    (cd "$native" && cpack -G DEB > "$native/cpack.log" 2>&1) || {
        cat "$native/cpack.log" >&2
        return 1
    }
    mv "$native"/cpack/*.deb "$out/"
    echo "Debian packages:"
    ls -1 "$out"/*.deb
}

# The DLLs for 64-bit and 32-bit Windows, cross-built with MinGW-w64 in
# build-windows-x64 and build-windows-x86, once per run.
windows_built=""
windows_dlls() {
    [ -z "$windows_built" ] || return 0
    local arch folder dir
    for arch in x64:x86_64 x86:i686; do
        folder=${arch%%:*}
        dir="$repo/build-windows-$folder"
        configure_and_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-${arch#*:}.cmake" \
            -DVEXLO_BUILD_TOOLS=OFF -DVEXLO_BUILD_TESTS=OFF > "$logs/build-windows-$folder.log" 2>&1 || {
            cat "$logs/build-windows-$folder.log" >&2
            return 1
        }
    done
    windows_built=yes
}

# The office files in build/packages/, the same for every platform: the
# workbooks, and the LibreOffice extension of the native build (which, with
# the Debian layout, carries no libraries) with the companion library, which
# its add-in calls, for Linux x86-64 (the native build's, made with Debian's
# hardening flags) and for Windows added.
office_built=""
office() {
    [ -z "$office_built" ] || return 0
    windows_dlls
    local natives=() library=VexloSymbolTools stripped="$native/office/linux-x86_64"
    mkdir -p "$stripped"
    # Without the debugging information Debian's flags add.
    strip --strip-unneeded -o "$stripped/lib$library.so.1" "$native/lib$library.so.1"
    natives+=(--native "linux-x86_64=$stripped/lib$library.so.1"
        --native "windows-x64=$repo/build-windows-x64/$library.dll"
        --native "windows-x86=$repo/build-windows-x86/$library.dll")
    /usr/bin/python3 "$repo/office/make_extension.py" --base "$native/office/VexloBarcode.oxt" "${natives[@]}" \
        --output "$out/VexloBarcode.oxt"
    cp "$native/office/VexloBarcode.xlsm" "$native/office/VexloBarcode.xlam" "$out/"
    echo "Office files: $out/VexloBarcode.xlsm $out/VexloBarcode.xlam $out/VexloBarcode.oxt"
    office_built=yes
}

# The office files of an archive, in FOLDER/office: the VBA module (with the
# Windows line ends the VBA editor's import reads), labels.ods, the workbooks
# and the extension.
office_folder() {
    mkdir -p "$1/office"
    cp "$native/office/labels.ods" "$out/VexloBarcode.xlsm" "$out/VexloBarcode.xlam" "$out/VexloBarcode.oxt" \
        "$1/office/"
    sed 's/\r*$/\r/' "$repo/office/VexloBarcode.bas" > "$1/office/VexloBarcode.bas"
}

# The folder of the KIND archive (windows, mac), named as the archive, made
# empty; its path is printed. Archives of other versions would be taken for
# this one: they go.
archive_folder() {
    local name
    name="VexloFontEncoder-$(version)-$1"
    rm -rf "${repo:?}/build-package/$1" "$out"/VexloFontEncoder-*-"$1".zip
    mkdir -p "$repo/build-package/$1/$name"
    echo "$repo/build-package/$1/$name"
}

# Packs the archive folder FOLDER into build/packages/.
pack_archive() {
    local name
    name=$(basename "$1")
    (cd "$1/.." && cmake -E tar cf "$out/$name.zip" --format=zip --mtime=2026-12-22 "$name")
    echo "$2 archive: $out/$name.zip"
}

windows() {
    local stage
    office
    stage=$(archive_folder windows)
    mkdir -p "$stage/include"
    for arch in x64:i386:x86-64 x86:i386; do
        local folder=${arch%%:*} machine dir
        machine=${arch#*:}
        dir="$repo/build-windows-$folder"
        mkdir -p "$stage/$folder"
        local library
        for library in VexloFontEncoder VexloSymbolTools; do
            cp "$dir/$library.dll" "$dir/$library.dll.a" "$stage/$folder/"
            # MSVC's linker reads the short import format llvm-dlltool writes.
            # On 32-bit Windows the functions are __stdcall: callers refer to
            # decorated names such as _VexloEncode@28, which -k binds to the
            # DLL's plain names.
            if [ "$folder" = x86 ]; then
                llvm-dlltool-14 -m "$machine" -k -d "$dir/exports/${library}32.def" -l "$stage/$folder/$library.lib"
            else
                llvm-dlltool-14 -m "$machine" -d "$dir/exports/$library.def" -l "$stage/$folder/$library.lib"
            fi
        done
    done
    cp "$repo/include/VexloFontEncoder.h" "$repo/symboltools/include/VexloSymbolTools.h" "$stage/include/"
    # The export lists made from tables/exports.tsv.
    cp "$repo/build-windows-x64/exports/VexloFontEncoder.def" "$repo/build-windows-x64/exports/VexloSymbolTools.def" \
        "$stage/"
    cp "$repo/symboltools/gs1/data/gs1-syntax-dictionary.LICENSE" "$stage/LICENSE-gs1-syntax-dictionary.txt"
    cp "$native/VexloCode128.ttf" "$stage/"
    office_folder "$stage"
    cp "$repo/LICENSE" "$stage/LICENSE.txt"
    cp "$repo/font/LICENSE" "$stage/LICENSE-font.txt"
    sed "s/@VERSION@/$(version)/g" "$repo/packaging/windows/README.txt" > "$stage/README.txt"
    # Windows line ends for the text files that Windows users open.
    sed -i 's/$/\r/' "$stage/README.txt" "$stage"/LICENSE*.txt
    pack_archive "$stage" Windows
}

# The Mac archive: what Excel and Word on the Mac use, and the LibreOffice
# files (the extension runs its Basic module there: it carries no Mac
# libraries).
mac() {
    local stage
    office
    stage=$(archive_folder mac)
    cp "$native/VexloCode128.ttf" "$stage/"
    office_folder "$stage"
    cp "$repo/LICENSE" "$stage/LICENSE.txt"
    cp "$repo/font/LICENSE" "$stage/LICENSE-font.txt"
    sed "s/@VERSION@/$(version)/g" "$repo/packaging/mac/README.txt" > "$stage/README.txt"
    pack_archive "$stage" Mac
}

# The npm package: its own WebAssembly build, configured by emscripten's
# emcmake; its version is the project's, from CMake.
web() {
    local dir="$repo/build-web"
    {
        emcmake cmake -S "$repo" -B "$dir" -G Ninja -DVEXLO_WERROR=ON &&
            cmake --build "$dir" -j "$jobs"
    } > "$logs/build-web.log" 2>&1 || {
        cat "$logs/build-web.log" >&2
        return 1
    }
    rm -f "$out"/vexlo-*.tgz
    npm pack --pack-destination "$out" --loglevel=error "$dir/web/package" > /dev/null
    echo "npm package: $(ls "$out"/vexlo-*.tgz)"
}

mkdir -p "$logs"
# The Debian packages, the archives and the office files share the native build.
if printf '%s\n' "${kinds[@]}" | grep -qvx web; then
    native_build > "$logs/build-package.log" 2>&1 || {
        cat "$logs/build-package.log" >&2
        exit 1
    }
fi
for kind in "${kinds[@]}"; do
    "$kind"
done
