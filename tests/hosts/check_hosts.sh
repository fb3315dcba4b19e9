#!/bin/sh
# The hosts answer the rows of agreement.tsv alike (hosts.py compares them):
#   check_hosts.sh native BUILD         the tool, Python and a C host of the
#                                       companion's interface, all of BUILD
#   check_hosts.sh sanitized BUILD      the tool and the C host of a sanitizer
#                                       build (Python cannot load its libraries)
#   check_hosts.sh npm BUILD FOLDER     the npm package installed in FOLDER,
#                                       and BUILD's tool
# The Windows DLLs answer through the same C host in
# tests/windows/check_archive.sh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hosts() { /usr/bin/python3 "$here/hosts.py" "$@"; }

hosts tool "$build/vexlo" > "$work/tool.json"
case $1 in
    native | sanitized)
        mkdir "$work/pictures"
        "$build/tests/vexlo-host-answers" "$here/agreement.tsv" "$work/pictures" > "$work/c.txt"
        hosts c "$work/c.txt" > "$work/c.json"
        if [ "$1" = native ]; then
            PYTHONPATH="$build/python" hosts python > "$work/python.json"
            hosts compare tool="$work/tool.json" python="$work/python.json" c="$work/c.json"
        else
            hosts compare tool="$work/tool.json" c="$work/c.json"
        fi
        ;;
    npm)
        # The script imports the package as a program in FOLDER does.
        cp "$here/answers.mjs" "$3/host-answers.mjs"
        (cd "$3" && node host-answers.mjs "$here/agreement.tsv" "$repo/tables/picture-options.tsv") > "$work/npm.txt"
        rm "$3/host-answers.mjs"
        hosts npm "$work/npm.txt" > "$work/npm.json"
        hosts compare tool="$work/tool.json" npm="$work/npm.json"
        ;;
    *) echo "usage: check_hosts.sh native|sanitized BUILD | npm BUILD FOLDER" >&2; exit 2 ;;
esac
