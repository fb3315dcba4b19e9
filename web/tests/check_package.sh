#!/bin/sh
# Installs the npm package from its tarball into a new folder, as a user's
# project would, and runs its tests there with Node's test runner.
#   sh web/tests/check_package.sh TARBALL CASE_EXPORTER FOLDER
# CASE_EXPORTER is the native build's vexlo-export-cases; FOLDER is made anew.
set -eu
tarball=$(realpath "$1")
exporter=$(realpath "$2")
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cp -r "$here/package.json" "$here/package-lock.json" "$here"/*.mjs "$here/consumer.ts" "$here/app" "$work/"
# puppeteer-core drives the system's Chromium; it downloads no browser.
cd "$work"
# The tests' own tools at their locked versions, then the package itself.
npm ci --no-audit --no-fund --loglevel=error
npm install --no-audit --no-fund --loglevel=error --no-save "$tarball"
"$exporter" > cases.jsonl
source=$(cd "$here/../.." && pwd)
# Tests that hang fail after 20 minutes (Node 18 has no --test-timeout).
VEXLO_CASES="$PWD/cases.jsonl" VEXLO_EXPORTER="$exporter" VEXLO_REFUSALS="$source/tests/refusals.tsv" \
    VEXLO_SPELLINGS="$source/tests/symbology-spellings.tsv" \
    VEXLO_PICTURE_OPTIONS="$source/tables/picture-options.tsv" VEXLO_SYMBOLOGIES="$source/tables/symbologies.tsv" \
    VEXLO_GS1_CASES="$source/symboltools/gs1/tests/cases.tsv" VEXLO_IDENTIFIERS="$source/tests/identifiers.tsv" \
    VEXLO_SYMBOL_READER="$here/read_symbol.py" \
    timeout 1200 node --test ./*.test.mjs
