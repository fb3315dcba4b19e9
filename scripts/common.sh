# Shared by the scripts in this folder: package set-up and the build.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# VEXLO_JOBS caps the parallel builds and tests on a shared machine.
jobs=${VEXLO_JOBS:-$(nproc 2>/dev/null || echo 2)}
logs="$repo/build/logs"

# Installs the Debian packages given that are not installed yet, without
# their recommended packages (what a test needs is named below instead).
# Says first how many packages apt-get will add and how much it will
# download and take on disk, then how far it has come at every tenth.
# apt's output goes to build/logs/apt.log and is shown only when it fails.
# Names with ":i386" turn on Debian's i386 multiarch first.
need_packages() {
    local missing=() package
    declare -A seen=()
    for package in "$@"; do
        [ -z "${seen[$package]:-}" ] || continue
        seen[$package]=1
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Debian packages missing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    mkdir -p "$logs"
    local log="$logs/apt.log"
    local apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600)
    local install=(install -y --no-install-recommends "${missing[@]}")
    echo "apt-get update: reading Debian's package lists"
    if ! {
        case " ${missing[*]}" in
            *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386 ;;
        esac
        "${apt[@]}" update &&
            "${apt[@]}" --print-uris "${install[@]}" > "$logs/apt-plan.txt"
    } > "$log" 2>&1; then
        cat "$log" >&2
        echo "apt-get failed; its output is above and in $log" >&2
        return 1
    fi
    echo "apt-get install: $(apt_plan "$logs/apt-plan.txt") (the list: $logs/apt-plan.txt)"
    if ! "${apt[@]}" -o APT::Status-Fd=3 "${install[@]}" 3>&1 >> "$log" 2>&1 | apt_progress; then
        tail -n 30 "$log" >&2
        echo "apt-get failed; the end of its output is above, all of it in $log" >&2
        return 1
    fi
}

# apt_plan FILE: "N packages, X MB to download, Y MB on disk" from the
# output of apt-get install --print-uris.
apt_plan() {
    sed -n -e 's/^.* \([0-9][0-9]*\) newly installed.*$/\1 packages/p' \
        -e 's/^Need to get \([^/]*\).* of archives\.$/\1 to download/p' \
        -e 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1 on disk/p' "$1" |
        paste -sd '|' | sed 's/|/, /g'
}

# Reads apt-get's status lines (APT::Status-Fd) and prints a line as the
# download and the installation pass each tenth.
apt_progress() {
    awk -F: '
        $1 == "dlstatus" { percent = $3; what = "downloaded" }
        $1 == "pmstatus" { for (i = 3; i <= NF; i++) if ($i ~ /^[0-9.]+$/) { percent = $i; break }
                           what = "installed" }
        $1 == "dlstatus" || $1 == "pmstatus" {
            step = int(percent / 10) * 10
            if (what != shown || step > last) {
                printf "  apt-get: %d%% %s\n", step, what
                fflush()
                shown = what
                last = step
            }
        }'
}

# The library, the tool, its manual page (help2man) and the font (generated
# with fontTools). python3-munkres meets fontTools' dependency
# "python3-scipy | python3-munkres" with a small package instead of SciPy;
# python3-brotli lets fontTools write the web font (WOFF2).
build_packages=(cmake ninja-build g++ zlib1g-dev help2man python3 python3-fonttools python3-munkres python3-brotli)
# The office files: the LibreOffice extension's type library is compiled
# with the LibreOffice SDK's unoidl-write.
office_build_packages=(libreoffice-dev)
# The release build's tests: ctest with GoogleTest, the Python tests, the
# decoders that read the pictures back, the installed package's consumers,
# man-db to show the manual page, python3-uno to work a Calc sheet over and
# run the VBA module and the extension in it, python3-olefile to read the
# workbooks' VBA projects back.
test_packages=(libgtest-dev zint clang-format pkgconf python3-pytest python3-pil python3-zxing-cpp mypy zbar-tools
    librsvg2-bin libreoffice-writer-nogui libreoffice-calc-nogui python3-uno poppler-utils fonts-dejavu-core
    fontconfig man-db python3-olefile "${office_build_packages[@]}")
# The wheel: git to clone the repository, pip and venv, the build backend
# (Debian's, as no package index is reached), and what its tests use (zxing-cpp
# and librsvg read the pictures back).
python_packages=(git python3-pip python3-venv python3-hatchling python3-pytest python3-pil python3-zxing-cpp librsvg2-bin
    mypy)
# The sanitizer builds and the fuzz targets (clang with its runtimes).
sanitizer_packages=(clang libclang-rt-14-dev)
valgrind_packages=(valgrind)
# The Windows DLLs (MinGW-w64 with the win32 thread model only: the library
# starts no threads; zlib for MinGW-w64, linked into the companion DLL),
# their release archive (llvm-dlltool writes the import libraries for MSVC's
# linker) and both run under Wine: 64-bit and 32-bit.
cross_packages=(g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32 libz-mingw-w64-dev llvm-14)
windows_packages=("${cross_packages[@]}" "${office_build_packages[@]}" wine wine64 wine32:i386)
# The npm package: the library compiled to WebAssembly by emscripten, packed
# by npm. A Node.js from elsewhere (which brings its own npm, and conflicts
# with Debian's) is used as it is; only a missing npm is installed.
wasm_packages=(emscripten nodejs)
command -v npm > /dev/null || wasm_packages+=(npm)
# Debian's emscripten finds its optimizer's JavaScript modules here; a
# Node.js from elsewhere does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The npm package's tests: the package in Node and its page in Chromium
# (driven by puppeteer-core from npm), whose screenshots zxing-cpp and zbar
# read, and pdftoppm renders the label sheets Chromium prints to PDF; the
# native build gives the case table's texts to compare with.
web_packages=("${wasm_packages[@]}" chromium fonts-dejavu-core python3-zxing-cpp python3-pil zbar-tools libgtest-dev
    poppler-utils)
# The Debian packages: dpkg-shlibdeps and file for CPack, lintian to check
# them, fontconfig to find the installed font.
debian_packages=(dpkg-dev file lintian fontconfig pkgconf "${office_build_packages[@]}")

# run_ctest STAGE DIR: the tests of the build in DIR, their progress and
# each failure's cause on the terminal, their output in build/logs/.
run_ctest() {
    "$repo/scripts/run_ctest.py" "$logs/$1-ctest" "$2" "$jobs"
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$repo" -B "$dir" -G Ninja -DVEXLO_WERROR=ON "$@"
    cmake --build "$dir" -j "$jobs"
}

# need_packages_for WHAT TABLE NAME...: installs the build packages and, for
# each NAME (a stage, a kind of package), the packages TABLE lists for it;
# TABLE is an associative array of space-separated package names.
need_packages_for() {
    local what=$1 name known more
    local -n table=$2
    shift 2
    local packages=("${build_packages[@]}")
    for name in "$@"; do
        if [ -z "${table[$name]+set}" ]; then
            known=$(printf '%s\n' "${!table[@]}" | sort | paste -sd ' ')
            echo "unknown $what '$name'; one of: $known" >&2
            exit 2
        fi
        read -ra more <<< "${table[$name]}"
        packages+=("${more[@]}")
    done
    need_packages "${packages[@]}"
}
