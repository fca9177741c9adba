#!/usr/bin/env bash
# The companion commands stand on the data layer alone: none of them links
# curses (or anything else of the screen).
set -euo pipefail
status=0
for program in "$@"; do
    if ldd "$program" | grep -Eq 'libncurses|libtinfo|libpanel'; then
        echo "$program links the screen:"; ldd "$program" | grep -E 'ncurses|tinfo|panel'; status=1
    fi
done
[ $status -eq 0 ] && echo "no companion command links curses"
exit $status
