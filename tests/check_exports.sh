#!/bin/sh
# Fails unless VexloEncode is the only symbol the shared library defines in
# its dynamic symbol table.
set -eu
library=$1
symbols=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort)
if [ "$symbols" != "VexloEncode" ]; then
    echo "expected only VexloEncode to be exported from $library, found:" >&2
    echo "$symbols" >&2
    exit 1
fi
echo "exports of $library: $symbols"
