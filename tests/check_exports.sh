#!/bin/sh
# Fails unless the functions named (VexloEncode unless given; several in one
# argument, separated by spaces) are the only symbols the shared library
# defines in its dynamic symbol table.
set -eu
library=$1
expected=$(printf '%s\n' ${2:-VexloEncode} | sort)
symbols=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort)
if [ "$symbols" != "$expected" ]; then
    echo "expected only $expected to be exported from $library, found:" >&2
    echo "$symbols" >&2
    exit 1
fi
echo "exports of $library:" $symbols
