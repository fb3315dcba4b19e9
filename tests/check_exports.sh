#!/bin/sh
# Fails unless the functions that EXPORTS lists (NAME@BYTES a line, as
# tables/generate_exports.py writes it) are the only symbols the shared
# library defines in its dynamic symbol table.
# Usage: check_exports.sh LIBRARY EXPORTS
set -eu
library=$1
expected=$(sed 's/@.*//' "$2" | sort)
symbols=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort)
if [ "$symbols" != "$expected" ]; then
    echo "expected only" $expected "to be exported from $library, found:" >&2
    echo "$symbols" >&2
    exit 1
fi
echo "exports of $library:" $symbols
