#!/usr/bin/env bash
# Makes the release packages in build/packages/:
#   debian   the Debian packages, with CPack: libvexlofontencoder1,
#            libvexlofontencoder-dev, vexlo, fonts-vexlo-code128, python3-vexlo,
#            libvexlosymboltools1, libreoffice-vexlo-barcode
#   windows  VexloFontEncoder-<version>-windows.zip: the 64-bit and 32-bit DLLs
#            of the encoder and of its companion VexloSymbolTools (cross-built
#            with MinGW-w64) with import libraries for MinGW and for MSVC, the
#            headers, the .def files, the font, the VBA module, labels.ods and
#            the LibreOffice extension, the licences and a README for Windows
#            users
#   web      vexlo-<version>.tgz: the npm package, the library compiled to
#            WebAssembly with emscripten, packed with npm
# and, with debian or windows, VexloBarcode.oxt, the LibreOffice extension.
# Usage: bash scripts/package.sh [debian] [windows] [web]   (all when none is named)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(debian windows web)
declare -A kind_packages=([debian]="${debian_packages[*]}" [windows]="${cross_packages[*]} ${office_build_packages[*]}"
    [web]="${wasm_packages[*]}")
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

windows() {
    local stage name
    name="VexloFontEncoder-$(version)-windows"
    stage="$repo/build-package/windows/$name"
    # Archives of other versions would be taken for this one.
    rm -rf "$repo/build-package/windows" "$out"/VexloFontEncoder-*-windows.zip
    mkdir -p "$stage/include"
    for arch in x64:x86_64:i386:x86-64 x86:i686:i386; do
        local folder=${arch%%:*} triple machine dir
        triple=$(cut -d: -f2 <<< "$arch")-w64-mingw32
        machine=${arch#*:*:}
        dir="$repo/build-windows-$folder"
        configure_and_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-$(cut -d: -f2 <<< "$arch").cmake" \
            -DVEXLO_BUILD_TOOLS=OFF -DVEXLO_BUILD_TESTS=OFF > "$logs/build-windows-$folder.log" 2>&1 || {
            cat "$logs/build-windows-$folder.log" >&2
            return 1
        }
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
    mkdir -p "$stage/office"
    cp "$native/office/labels.ods" "$native/office/VexloBarcode.oxt" "$stage/office/"
    # The VBA editor's import reads Windows line ends.
    sed 's/\r*$/\r/' "$repo/office/VexloBarcode.bas" > "$stage/office/VexloBarcode.bas"
    cp "$repo/LICENSE" "$stage/LICENSE.txt"
    cp "$repo/font/LICENSE" "$stage/LICENSE-font.txt"
    sed "s/@VERSION@/$(version)/g" "$repo/packaging/windows/README.txt" > "$stage/README.txt"
    # Windows line ends for the text files that Windows users open.
    sed -i 's/$/\r/' "$stage/README.txt" "$stage"/LICENSE*.txt
    (cd "$stage/.." && cmake -E tar cf "$out/$name.zip" --format=zip --mtime=2026-12-22 "$name")
    echo "Windows archive: $out/$name.zip"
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
# The Debian packages and the Windows archive share the native build.
if printf '%s\n' "${kinds[@]}" | grep -qvx web; then
    native_build > "$logs/build-package.log" 2>&1 || {
        cat "$logs/build-package.log" >&2
        exit 1
    }
    # The LibreOffice extension, the same for every platform, beside the packages.
    cp "$native/office/VexloBarcode.oxt" "$out/"
    echo "LibreOffice extension: $out/VexloBarcode.oxt"
fi
for kind in "${kinds[@]}"; do
    "$kind"
done
