#!/usr/bin/env bash
# Builds the program and starts it in its program folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
cd "$root/build/program"
exec ./radiotool "$@"
