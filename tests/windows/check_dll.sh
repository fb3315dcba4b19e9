#!/bin/sh
# Fails unless the DLL exports exactly VexloEncode, undecorated, and imports
# only DLLs that every Windows has; for a 32-bit DLL also that VexloEncode is
# __stdcall (it removes its 28 bytes of arguments on return).
# Usage: check_dll.sh OBJDUMP DLL
set -eu
objdump=$1
dll=$2
dump=$("$objdump" -p "$dll")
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
if printf '%s\n' "$dump" | grep -q 'file format pei-i386'; then
    returns=$("$objdump" -d "$dll" | awk '/<_VexloEncode@28>:/,/^$/' | grep -c 'ret  *\$0x1c' || true)
    if [ "$returns" -eq 0 ]; then
        echo "VexloEncode is not __stdcall with 28 bytes of arguments" >&2
        status=1
    fi
    echo "calling convention: __stdcall"
fi
echo "exports: $exports"
echo "imports:" $imports
exit $status
