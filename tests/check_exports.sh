#!/bin/sh
# Fails unless the function named (VexloEncode unless given) is the only
# symbol the shared library defines in its dynamic symbol table.
set -eu
library=$1
expected=${2:-VexloEncode}
symbols=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort)
if [ "$symbols" != "$expected" ]; then
    echo "expected only $expected to be exported from $library, found:" >&2
    echo "$symbols" >&2
    exit 1
fi
echo "exports of $library: $symbols"
