#!/usr/bin/env bash
# Checks the house keeps its shape: every source file under src/ and tools/
# may include headers of its own layer and of the layers below it, never of a
# layer above. Prints each upward include and exits 1 when there is one.
#
#   tools/check-layers.sh [SOURCE_ROOT]
#
# The layers, lowest first (a folder's layer is its rank in this list):
#   sys, text, data, kit, ui, handlers (roster courses scoring reports teams),
#   shell; the companion commands (export, import, publish, log, serve,
#   tools/*) sit on data and below. A command may build on another's headers
#   where `builds_on` says so (serve serves publish's pages).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

rank_of() {
    case "$1" in
    sys) echo 0 ;;
    text) echo 1 ;;
    data) echo 2 ;;
    kit) echo 3 ;;
    ui) echo 4 ;;
    handlers | roster | courses | scoring | reports | teams) echo 5 ;;
    shell) echo 6 ;;
    *) echo "" ;;
    esac
}
# What a companion command may reach: data and below.
command_rank=2
commands=" export import publish log serve "
builds_on=" serve:publish "

status=0
cd "$root"
while IFS= read -r file; do
    folder=${file#src/}
    folder=${folder%%/*}
    if [[ $file == tools/* ]] || [[ $commands == *" $folder "* ]]; then
        own=$command_rank
    else
        own=$(rank_of "$folder")
        [ -n "$own" ] || continue   # src/main.cpp and the like: the top
    fi
    while IFS= read -r line; do
        target=${line#*\"}
        target=${target%%\"*}
        tfolder=${target%%/*}
        [ "$tfolder" = "$target" ] && continue   # a header beside the file
        [[ $commands == *" $tfolder "* ]] && [ "$tfolder" = "$folder" ] && continue
        trank=$(rank_of "$tfolder")
        if [ -z "$trank" ]; then
            # Another command's folder: only the same command may include it.
            [[ $commands == *" $tfolder "* ]] && [ "$tfolder" != "$folder" ] && [[ $file != tools/* ]] &&
                [[ $builds_on != *" $folder:$tfolder "* ]] && {
                echo "$file: includes $target (another command's header)"; status=1; }
            continue
        fi
        if [ "$trank" -gt "$own" ]; then
            echo "$file: includes $target from a layer above its own"
            status=1
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
done < <(find src tools -name '*.h' -o -name '*.cpp' | sort)
[ $status -eq 0 ] && echo "layers: every include goes down or across"
exit $status
