#!/usr/bin/env bash
# `make run`'s build needs neither GoogleTest nor Google Benchmark: a fresh
# configure of the sources with both hidden from CMake, tests off, must build
# the program and its companion commands, and nothing of the tests.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --no-warn-unused-cli -S "$root" -B "$work" -DFAIRLOG_TESTS=OFF -DFAIRLOG_WERROR=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE >/dev/null
cmake --build "$work" -j "${JOBS:-4}" >/dev/null
for program in fairlog fairlog-export fairlog-publish; do
    [ -x "$work/$program" ] || { echo "missing: $program"; exit 1; }
done
if find "$work" -name 'test_*' -type f -perm -u+x | grep -q .; then
    echo "a test program was built"; exit 1
fi
if grep -q "^GTest_DIR\|^benchmark_DIR" "$work/CMakeCache.txt"; then
    echo "the lean build looked for the test packages"; exit 1
fi
"$work/fairlog-export" --help >/dev/null
echo "the program and its commands built without the test packages"
