# Shared by the scripts in this folder: package set-up and the build.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# Installs the Debian packages given that are not installed yet.
need_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    # With their recommended packages, as the suite was tested (Wine among them).
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

# The library, the tool and the font (generated with fontTools).
build_packages=(cmake ninja-build g++ python3 python3-fonttools)
# The test suite, with the decoders that read the pictures back.
test_packages=(libgtest-dev clang clang-format libclang-rt-14-dev valgrind pkgconf python3-pytest python3-pil
    python3-zxing-cpp zbar-tools librsvg2-bin g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine64 wine
    libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils fonts-dejavu-core)

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$repo" -B "$dir" -G Ninja -DVEXLO_WERROR=ON "$@"
    cmake --build "$dir" -j "$jobs"
}
