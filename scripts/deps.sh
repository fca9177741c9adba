#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are on this
# machine: nothing to do when they all are; otherwise installs the missing ones
# with apt-get when run as root, else names them and fails.
set -euo pipefail
packages=(cmake make g++ clang libncurses-dev googletest libgtest-dev libgmock-dev
          libbenchmark-dev libsqlite3-dev tmux libclang-rt-dev)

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
