#!/usr/bin/env bash
# The layer check must fail when a file includes a header of a layer above its
# own: a copy of the sources with one upward include planted in each of a few
# layers is checked, and each plant must be named.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/src" "$root/tools" "$work/"
bash "$work/tools/check-layers.sh" "$work" >/dev/null || { echo "the clean copy already fails"; exit 1; }

plant() {   # FILE HEADER: FILE gets an include of HEADER; the check must name it
    local file=$1 header=$2
    cp "$work/src/$file" "$work/keep"
    printf '#include "%s"\n' "$header" >> "$work/src/$file"
    if out=$(bash "$work/tools/check-layers.sh" "$work"); then
        echo "not caught: src/$file including $header"; exit 1
    fi
    grep -q "src/$file: includes $header" <<<"$out" || { echo "wrong report: $out"; exit 1; }
    cp "$work/keep" "$work/src/$file"
}
plant data/records.h ui/dialogs.h
plant sys/file_io.cpp data/records.h
plant kit/windows.cpp ui/attributes.h
plant ui/dialogs.cpp shell/handlers.h
plant reports/rank_handlers.cpp shell/menu_tree.h
plant data/reports/rankings.cpp kit/kit.h
plant export/run.cpp kit/kit.h
plant log/run.cpp ui/league.h
plant serve/board.cpp kit/kit.h
plant serve/run.cpp import/run.h
echo "every planted upward include was caught"
