#!/usr/bin/env bash
# Builds the tests a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer (into build-asan/) and runs every test there.
# Any report fails its test: memory errors and leaks stop the program, and
# undefined behaviour is not recovered from. Suppressions, each with its
# reason, live in scripts/sanitizers/ and cover reports inside Qt only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
. "$root/scripts/ccache-env.sh"
build="$root/build-asan"
flags="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRADIO_BUILD_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"

supp="$root/scripts/sanitizers"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
cd "$build"
rc=0
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600 || rc=$?
[ "$rc" -eq 0 ] && exit 0

# Under a full parallel run LeakSanitizer's own tracer now and then dies at
# exit ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal
# error") after every test of the process passed and before it reported
# anything: that says nothing of the program. Such tests, and only when every
# failure is of that kind, run once more; any other failure (a test that
# failed, a sanitizer report, a time-out) fails at once.
tracer_verdict() {
    awk '
    /^[0-9]+\/[0-9]+ Testing: / { name = $3; tracer = 0; report = 0; passed = 0; next }
    /Tracer caught signal/ { tracer = 1 }
    /ERROR: AddressSanitizer|ERROR: LeakSanitizer: detected|runtime error:|\[  FAILED  \]|Timeout/ { report = 1 }
    /\[  PASSED  \]/ { passed = 1 }
    /^Test Passed\./ { name = ""; next }
    /^Test (Failed|Not Run)|^Test .*(Timeout|Exception|Failed)/ {
        if (name == "") next
        failed++
        if (tracer && passed && !report) crashed++
        else print "  " name > "/dev/stderr"
        name = ""
    }
    END { print (failed > 0 && failed == crashed) ? "rerun" : "fail" }
' Testing/Temporary/LastTest.log
}
verdict=$(tracer_verdict)
if [ "$verdict" != rerun ]; then
    exit "$rc"
fi
echo "Only LeakSanitizer tracer crashes at exit; running those tests once more:"
cat Testing/Temporary/LastTestsFailed.log
rc=0
ctest --rerun-failed --output-on-failure --timeout 600 || rc=$?
[ "$rc" -eq 0 ] && exit 0
[ "$(tracer_verdict)" != rerun ] && exit "$rc"

# A process whose dynamic TLS table LeakSanitizer's tracer cannot walk at
# exit ("DTLS ... at 0x...", then "Tracer caught signal 11") dies there
# every time, after its test passed. Such tests, and only when that is
# their only failure again, run once more without the leak check:
# AddressSanitizer and UndefinedBehaviorSanitizer still check them.
echo "LeakSanitizer's tracer died again; these tests run once more without the leak check:"
cat Testing/Temporary/LastTestsFailed.log
ASAN_OPTIONS="detect_leaks=0" ctest --rerun-failed --output-on-failure --timeout 600
