#!/usr/bin/env bash
# One qthcalc call as a script makes it, `qthcalc jo43vx jo62qm`, against a C program that does
# nothing: medians of interleaved whole-process runs (bench/oneshot.cpp) and their ratio, goal
# <= 1.2. Also the first WGS84 field (GeographicLib's module loaded) for comparison, and, where
# valgrind is installed, the instructions each run takes, which no load on the machine changes,
# with a C program that only loads libm and makes one sincosl, atanl and write for comparison.
# With REFERENCE_BUILD (e.g. a build of an older commit) its qthcalc runs too, for before and after.
# Usage: bench/oneshot_bench.sh [BUILD_DIR] [ROUNDS] [REFERENCE_BUILD]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-2000}
reference=${3:+$(cd "$3" && pwd)}
echo "load: $(uptime | sed 's/.*load average/load average/')"
run() { "$build/oneshot" "$rounds" "$build/empty_program" -- "$@"; }
run "$build/qthcalc" jo43vx jo62qm >/dev/null  # warm the disk cache once
default=$(run "$build/qthcalc" jo43vx jo62qm)
wgs84=$(run "$build/qthcalc" --fields km,wgs84_km jo43vx jo62qm)
libm=$(run "$build/libm_program")
field() { sed -n "s/.*$2=\([0-9.]*\).*/\1/p" <<<"$1"; }
printf 'qthcalc jo43vx jo62qm (median of %d): %s ms against an empty C program %s ms: ratio %s (goal <= 1.2)\n' \
    "$rounds" "$(field "$default" program_ms)" "$(field "$default" floor_ms)" "$(field "$default" ratio)"
printf '  a C program that only loads libm and makes one sincosl, atanl and write: %s ms, ratio %s\n' \
    "$(field "$libm" program_ms)" "$(field "$libm" ratio)"
printf '  with a WGS84 field, GeographicLib loaded: %s ms, ratio %s\n' \
    "$(field "$wgs84" program_ms)" "$(field "$wgs84" ratio)"
if [ -n "$reference" ]; then
    before=$(run "$reference/qthcalc" jo43vx jo62qm)
    printf '  reference qthcalc: %s ms, ratio %s\n' "$(field "$before" program_ms)" "$(field "$before" ratio)"
fi
if command -v valgrind >/dev/null; then
    instructions() {
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
            sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
    }
    echo "instructions, loader included: empty C program $(instructions "$build/empty_program")," \
         "one sincosl, atanl and write through libm $(instructions "$build/libm_program")," \
         "qthcalc $(instructions "$build/qthcalc" jo43vx jo62qm)," \
         "with a WGS84 field $(instructions "$build/qthcalc" --fields km,wgs84_km jo43vx jo62qm)"
    if [ -n "$reference" ]; then
        echo "  reference qthcalc $(instructions "$reference/qthcalc" jo43vx jo62qm)"
    fi
fi
