#!/bin/sh
# Fails unless the DLL exports exactly the functions named, undecorated, and
# imports only DLLs that every Windows has; for a 32-bit DLL also that each
# function is __stdcall (it removes its BYTES of arguments on return).
# Usage: check_dll.sh OBJDUMP DLL NAME@BYTES...
set -eu
objdump=$1
dll=$2
shift 2
dump=$("$objdump" -p "$dll")
exports=$(printf '%s\n' "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep '\]' | awk '{print $NF}' |
    grep -v 'Table' | sort || true)
expected=$(for function in "$@"; do echo "${function%@*}"; done | sort)
imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
status=0
if [ "$exports" != "$expected" ]; then
    echo "expected exactly" $expected "to be exported from $dll, found:" $exports >&2
    status=1
fi
for name in $imports; do
    case $(printf '%s' "$name" | tr '[:upper:]' '[:lower:]') in
        kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
        *) echo "imports a DLL that is not part of Windows: $name" >&2; status=1 ;;
    esac
done
if printf '%s\n' "$dump" | grep -q 'file format pei-i386'; then
    code=$("$objdump" -d "$dll")
    for function in "$@"; do
        bytes=$(printf '0x%x' "${function#*@}")
        returns=$(printf '%s\n' "$code" | awk "/<_$function>:/,/^\$/" | grep -c "ret  *\\\$$bytes" || true)
        if [ "$returns" -eq 0 ]; then
            echo "${function%@*} is not __stdcall with ${function#*@} bytes of arguments" >&2
            status=1
        fi
    done
    echo "calling convention: __stdcall"
fi
echo "exports:" $exports
echo "imports:" $imports
exit $status
