#!/bin/sh
# Fails unless the DLL exports exactly VexloEncode and imports only DLLs that
# every Windows has.
set -eu
dll=$1
dump=$(x86_64-w64-mingw32-objdump -p "$dll")
exports=$(printf '%s\n' "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep '\]' | awk '{print $NF}' |
    grep -v 'Table' || true)
imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
status=0
if [ "$exports" != "VexloEncode" ]; then
    echo "expected only VexloEncode to be exported, found: $exports" >&2
    status=1
fi
for name in $imports; do
    case $(printf '%s' "$name" | tr '[:upper:]' '[:lower:]') in
        kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
        *) echo "imports a DLL that is not part of Windows: $name" >&2; status=1 ;;
    esac
done
echo "exports: $exports"
echo "imports:" $imports
exit $status
