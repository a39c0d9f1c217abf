#!/usr/bin/env bash
# Builds the program and its program folder only (the tests and benchmarks are
# built by scripts/test.sh) and starts it in its program folder. The program
# needs a graphical display; without one, run it under a virtual display
# (xvfb-run bash scripts/run.sh) or with QT_QPA_PLATFORM=offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
. "$root/scripts/ccache-env.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "${JOBS:-$(nproc)}" --target radiotool program_folder
cd "$root/build/program"
exec ./radiotool "$@"
