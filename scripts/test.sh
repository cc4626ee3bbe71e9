#!/usr/bin/env bash
# Builds and runs every test: installs what is missing, then
#   0. checks that every C++ file is as .clang-format lays it out,
#   1. the normal build and its whole test suite (window tests offscreen, real-window tests
#      under their own Xvfb), then the part free of Qt built and tested alone (QTH_BUILD_GUI=OFF),
#   2. the fuzz targets, built with clang and ASan+UBSan, each for a bounded time,
#   3. the whole test suite again under ASan+UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/deps.sh

jobs=$(nproc)
fuzz_seconds=${QTH_FUZZ_SECONDS:-30}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
unset DISPLAY

echo "== layout (clang-format)"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "every C++ file as .clang-format lays it out"

# The configurations are the presets of CMakePresets.json.
echo "== normal build and tests"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

echo "== the part free of Qt alone (QTH_BUILD_GUI=OFF)"
cmake --preset qtfree >/dev/null
cmake --build --preset qtfree -j "$jobs"
ctest --preset qtfree -j "$jobs"

echo "== fuzzing (${fuzz_seconds}s per target)"
cmake --preset fuzz >/dev/null
# One seed corpus folder per target: fuzz/corpus/NAME/ goes with fuzz_NAME.
targets=()
for corpus in fuzz/corpus/*/; do targets+=("fuzz_$(basename "$corpus")"); done
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"
for corpus in fuzz/corpus/*/; do
    name=$(basename "$corpus")
    work=$(mktemp -d)
    cp -r "$corpus" "$work/corpus"
    echo "-- fuzz_$name"
    if ! (cd "$work" && "$root/build-fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" \
            -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$work/" corpus >"$work/log" 2>&1); then
        tail -n 60 "$work/log"
        echo "fuzz_$name found a fault; the input is in $work"
        exit 1
    fi
    grep -E '^Done' "$work/log"
    rm -rf "$work"
done

echo "== ASan+UBSan build and tests"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
