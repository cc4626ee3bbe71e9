#!/usr/bin/env bash
# qthcalc HOME - over 1,000,000 targets against the bare loop of the same engine calls.
# Prints both times and the ratio of what the text output adds to what the calls cost.
# Usage: bench/qthcalc_throughput.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
targets=$(mktemp)
trap 'rm -f "$targets"' EXIT
/usr/bin/python3 "$(dirname "$0")/make_targets.py" 1000000 >"$targets"

best() {  # best wall time of three runs, in seconds
    local best=
    for _ in 1 2 3; do
        local t0 t1
        t0=$(date +%s.%N)
        "$@" <"$targets" >/dev/null
        t1=$(date +%s.%N)
        best=$(awk -v a="$t0" -v z="$t1" -v b="$best" 'BEGIN { t = z - a; print (b == "" || t < b) ? t : b }')
    done
    echo "$best"
}
bare=$(best "$build/bare_loop" jo43vx)
full=$(best "$build/qthcalc" jo43vx -)
awk -v b="$bare" -v f="$full" 'BEGIN {
    printf "bare engine calls: %.3f s (%.0f ns/target)\n", b, b * 1000
    printf "qthcalc jo43vx -:  %.3f s (%.0f ns/target)\n", f, f * 1000
    printf "output cost / calls: %.2f (goal <= 1.5); total / calls: %.2f\n", (f - b) / b, f / b
}'
