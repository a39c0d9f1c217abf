#!/usr/bin/env bash
# Builds everything and runs every benchmark of bench/ once in its short
# mode (RADIO_BENCH_SHORT, bench/BenchMode.h): each step is timed once, so
# that every benchmark's own checks run in seconds. A benchmark that fails
# its checks, or that was not built, fails the run. The figures printed are
# one sample each and judge no goal; a full run is the benchmark's program
# without RADIO_BENCH_SHORT (build/bench/bench_csv).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
export RADIO_BENCH_SHORT=1
failed=()
for source in "$root"/bench/bench_*.cpp; do
    name=$(basename "$source" .cpp)
    program="$root/build/bench/$name"
    echo "== $name"
    if [ ! -x "$program" ]; then
        echo "$name was not built" >&2
        failed+=("$name")
        continue
    fi
    rc=0
    (cd "$root/build/bench" && timeout 600 "$program") || rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "$name failed (exit status $rc)" >&2
        failed+=("$name")
    fi
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "benchmarks that failed their checks: ${failed[*]}" >&2
    exit 1
fi
echo "every benchmark passed its checks (short mode)"
