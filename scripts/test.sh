#!/usr/bin/env bash
# Builds everything and runs every test (GUI tests run without a display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300
