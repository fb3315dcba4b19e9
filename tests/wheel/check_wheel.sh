#!/usr/bin/env bash
# Checks the Python wheel as a Python user gets it: built by pip from a clean
# clone of the repository's committed state (the libraries built by CMake on
# the way), installed with pip into a new venv and used there in an empty
# environment, as the README says; then the Python tests run against the
# installed package, and mypy checks a typed program that imports it.
# Usage: check_wheel.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clean=(env -i PATH=/usr/bin:/bin HOME="$work")

echo "-- pip wheel from a clone of $(git -C "$repo" rev-parse --short HEAD)"
git clone -q "$repo" "$work/clone"
(cd "$work/clone" && "${clean[@]}" CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}" \
    python3 -m pip wheel --no-build-isolation --no-deps -w "$work/wheel" . > "$work/wheel.log" 2>&1) ||
    { cat "$work/wheel.log" >&2; exit 1; }
wheels=("$work"/wheel/*.whl)
version=$(sed -n 's/^project(VexloFontEncoder VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
platform=$(python3 -c 'import sysconfig; print(sysconfig.get_platform().replace("-", "_").replace(".", "_"))')
[ "${wheels[*]##*/}" = "vexlo-$version-py3-none-$platform.whl" ] ||
    { echo "expected the one wheel vexlo-$version-py3-none-$platform.whl, got: ${wheels[*]##*/}" >&2; exit 1; }
echo "${wheels[0]##*/}"

echo "-- installed into a new venv, used with no variable set"
"${clean[@]}" python3 -m venv "$work/venv"
"${clean[@]}" "$work/venv/bin/pip" install -q "${wheels[0]}"
expected="Encoded(font_text='ËÈ!,BXnz,?jÌ', human_readable='(01)12345678901231') $version"
got=$("${clean[@]}" PYTHONIOENCODING=utf-8 "$work/venv/bin/python" -c \
    'import vexlo; print(vexlo.encode("1234567890123", symbology="gtin14"), vexlo.__version__)')
[ "$got" = "$expected" ] || { printf 'expected\n%s\ngot\n%s\n' "$expected" "$got" >&2; exit 1; }
echo "$got"

# pytest, zxing-cpp and Pillow are Debian's, seen through the system's
# site-packages; the package comes from the venv's, before them.
echo "-- the Python tests against the installed package"
"${clean[@]}" python3 -m venv --system-site-packages "$work/test-venv"
"${clean[@]}" "$work/test-venv/bin/pip" install -q "${wheels[0]}"
(cd "$work" && "${clean[@]}" "$work/test-venv/bin/python" -m pytest -q -p no:cacheprovider \
    "$work/clone/python/tests" "$work/clone/symboltools/gs1/tests/test_check_python.py")

echo "-- mypy --strict on a program that uses it (the package's py.typed)"
cat > "$work/user.py" <<'PY'
import vexlo

encoded: vexlo.Encoded = vexlo.encode("1234567890123", symbology="gtin14")
font_text: str = encoded.font_text
problems: list[vexlo.Problem] = vexlo.check_gs1(b"(01)09506000134353")
svg: str = vexlo.svg("ABC", module_width=3, foreground="#000080")
png: bytes = vexlo.png("ABC", dpi=300, module_mm=0.254)
print(font_text, [problem.position for problem in problems], vexlo.__version__, len(svg), len(png))
PY
"${clean[@]}" mypy --strict --cache-dir "$work/mypy-cache" --python-executable "$work/venv/bin/python" "$work/user.py"
