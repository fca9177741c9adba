#!/usr/bin/env bash
# Makes sure the Debian packages a build needs are on this machine:
#   scripts/deps.sh run    what building and running the program needs
#   scripts/deps.sh test   that, and what the tests and benchmarks need
# Nothing to do when they all are; otherwise installs the missing ones with
# apt-get when run as root, else names them and fails.
set -euo pipefail
run_packages=(cmake make g++ pkg-config libncurses-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core
              libmicrohttpd-dev)
test_packages=(clang googletest libgtest-dev libgmock-dev libbenchmark-dev tmux libclang-rt-dev
               poppler-utils chromium zlib1g-dev groff-base man-db dpkg-dev
               libsqlite3-dev sqlite3 lintian)

case "${1:-test}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*) echo "usage: scripts/deps.sh run|test" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null; then
    echo "deps: not a Debian system; make sure these (or their equivalents) are installed:" >&2
    echo "      ${packages[*]}" >&2
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
else
    echo "Fairlog needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
