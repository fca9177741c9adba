#!/usr/bin/env bash
# Builds the libFuzzer harnesses and runs each on its seed corpus.
#
#   scripts/fuzz.sh [--seed=S] [SECONDS] [NAME...]   runs of SECONDS each
#   scripts/fuzz.sh --runs=N [--seed=S] [NAME...]    N inputs each from seed S
#
# A harness is tests/fuzz/NAME_fuzz.cpp with its seeds in tests/fuzz/corpus/NAME/.
# The harnesses are the CMake project tests/fuzz/, built with clang, libFuzzer
# and the address and undefined-behaviour sanitizers against the data layer
# (rebuilt only when a source is newer; one build at a time). Without NAMEs every harness
# runs. The seeds in the checkout stay as they are; a crash leaves its input
# beside the harness binary and the exit status is 1.
#
# A timed run (SECONDS, default 60) takes a new random seed each time (unless
# --seed names one; the time still makes it differ from run to run) and keeps
# the inputs it finds in a working corpus that later timed runs start from: the
# way to look for new faults. A counted run (--runs) starts from the checked-in
# seeds alone with a fixed seed (--seed, default 1), so it tries the same inputs
# every time and passes or fails the same way: the way ctest runs them.
#
# FUZZ_BUILD_DIR: where binaries, working corpora and logs go (build/fuzz).
# Exit status 77 when clang or its libFuzzer is missing: ctest counts that as
# skipped.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
number() { case "$2" in '' | *[!0-9]*) echo "fuzz.sh: $1 must be a number" >&2; exit 2 ;; esac; }
runs=""
seed=""
while [ $# -gt 0 ]; do
    case "$1" in
        --runs=*) runs="${1#--runs=}"; number --runs "$runs" ;;
        --seed=*) seed="${1#--seed=}"; number --seed "$seed" ;;
        -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
    shift
done
seconds=60
if [ -z "$runs" ]; then
    # The first word is SECONDS when it is a number (a harness name never is).
    case "${1:-}" in '' | *[!0-9]*) ;; *) seconds="$1"; shift ;; esac
    # An empty first word stands for the default SECONDS.
    if [ $# -gt 0 ] && [ -z "$1" ]; then shift; fi
fi
out="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
cxx="${FUZZ_CXX:-clang++}"
mkdir -p "$out"

if [ $# -gt 0 ]; then
    names=("$@")
else
    names=()
    for h in "$root"/tests/fuzz/*_fuzz.cpp; do
        [ -e "$h" ] || continue
        b="$(basename "$h")"
        names+=("${b%_fuzz.cpp}")
    done
fi

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

# libFuzzer comes with clang's runtime package; without it nothing can run.
probe_dir="$(mktemp -d "$out/probe.XXXXXX")"
trap 'rm -rf "$probe_dir"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    > "$probe_dir/probe.cpp"
if ! command -v "$cxx" >/dev/null 2>&1 ||
   ! "$cxx" "${flags[@]}" "$probe_dir/probe.cpp" -o "$probe_dir/probe" >/dev/null 2>&1; then
    echo "fuzz.sh: $cxx with libFuzzer is not available; skipping (install clang and libclang-rt-dev)"
    exit 77
fi

# One configure and build for every harness asked for, one build at a time
# (ctest runs the harnesses side by side).
targets=()
for name in "${names[@]}"; do targets+=("${name}_fuzz"); done
if ! flock "$out/build.lock" sh -c '
        cmake -S "$1/tests/fuzz" -B "$2/cmake" -DCMAKE_CXX_COMPILER="$3" -DCMAKE_BUILD_TYPE=Debug >/dev/null &&
        shift 3 && cmake --build "$0" -j 4 --target "$@" >/dev/null' \
        "$out/cmake" "$root" "$out" "$cxx" "${targets[@]}"; then
    echo "fuzz.sh: the harnesses do not build (see cmake --build $out/cmake)" >&2
    exit 1
fi

status=0
for name in "${names[@]}"; do
    harness="$root/tests/fuzz/${name}_fuzz.cpp"
    seeds="$root/tests/fuzz/corpus/$name"
    if [ ! -f "$harness" ]; then
        echo "fuzz.sh: no harness $harness" >&2
        status=1
        continue
    fi
    bin="$out/cmake/${name}_fuzz"

    if [ -n "$runs" ]; then
        # New inputs go to a fresh directory, so no earlier run changes this one,
        # and that directory is not read back while the run goes on (libFuzzer
        # does so each second by default, which makes what it tries depend on
        # the machine's speed).
        work="$out/counted/$name"
        rm -rf "$work"
        limit=(-runs="$runs" -seed="${seed:-1}" -reload=0)
        what="$runs runs from seed ${seed:-1}"
    else
        work="$out/corpus/$name"
        limit=(-max_total_time="$seconds")
        [ -z "$seed" ] || limit+=(-seed="$seed")
        what="${seconds}s"
    fi
    mkdir -p "$work"
    [ -d "$seeds" ] || seeds="$work"
    log="$out/$name.log"
    echo "fuzz.sh: running $name, $what"
    if "$bin" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
           -artifact_prefix="$out/$name-" "$work" "$seeds" > "$log" 2>&1; then
        done_runs="$(grep -Eo 'Done [0-9]+ runs' "$log" | tail -n 1 || true)"
        echo "fuzz.sh: $name passed (${done_runs:-see $log})"
    else
        echo "fuzz.sh: $name FAILED; the end of $log:" >&2
        tail -n 40 "$log" >&2
        status=1
    fi
done
exit $status
