#!/usr/bin/env bash
# Builds the library, the tool and the font, then encodes the sample data of
# every symbology: prints each font text as hex bytes with its human-readable
# text, and draws each symbol as PNG and SVG into build/samples/.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

need_packages "${build_packages[@]}"
configure_and_build "$repo/build" -DVEXLO_BUILD_TESTS=OFF

out="$repo/build/samples"
mkdir -p "$out"
while IFS=$'\t' read -r symbology tilde data; do
    case "$symbology" in "#"* | "") continue ;; esac
    options=(--symbology "$symbology")
    [ "$tilde" = tilde ] && options+=(--tilde)
    printf '%-14s %-30s ' "$symbology" "$data"
    "$repo/build/vexlo" "${options[@]}" --format hex \
        --png "$out/$symbology.png" --svg "$out/$symbology.svg" "$data"
done < "$repo/samples/samples.tsv"

echo
echo "Tool:     $repo/build/vexlo (export PATH=\"$repo/build:\$PATH\" to call it as vexlo)"
echo "Library:  $repo/build/libVexloFontEncoder.so.1 (its companion: $repo/build/libVexloSymbolTools.so.1)"
echo "Font:     $repo/build/VexloCode128.ttf"
echo "Pictures: $out/*.png and $out/*.svg"
echo "Office:   $repo/office/VexloBarcode.bas (the VBA module), $repo/build/office/labels.ods (a ready sheet)"
if compgen -G "$repo/build/packages/*" > /dev/null; then
    echo "Packages: $repo/build/packages/:" $(cd "$repo/build/packages" && ls)
else
    echo "Packages: none built yet; bash scripts/package.sh makes them in $repo/build/packages/"
fi
