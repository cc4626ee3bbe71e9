#!/usr/bin/env bash
# Every benchmark of bench/README.md, one after the other, each with the machine's load before it:
# the figures of one run on one machine. REFERENCE_BUILD (e.g. a build of an older commit in a
# folder of its own) adds its programs where a bench compares before and after.
# Usage: bench/run_all.sh [BUILD_DIR [REFERENCE_BUILD]]
set -uo pipefail
build=${1:-build}
reference=${2:-}
here=$(dirname "$0")
step() {
    echo
    echo "\$ $*"
    echo "load: $(uptime | sed 's/.*load average/load average/')"
    "$@" || echo "(exit status $?)"
}
step "$here/rotctl_pairs.sh" "$build" 200000 7 ${reference:+"$reference/qthcalc"}
step "$here/qthcalc_callsigns.sh" "$build"
step "$here/oneshot_bench.sh" "$build" 2000 ${reference:+"$reference"}
step "$here/qthcalc_throughput.sh" "$build" ${reference:+"$reference/qthcalc"}
step "$here/qthcalc_spots.sh" "$build"
step taskset -c "$(($(nproc) - 1))" "$build/callsign_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
step taskset -c "$(($(nproc) - 1))" "$build/engine_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
step "$here/window_bench.sh" "$build" 15
step "$here/pointer_move.sh" "$build"
step "$build/azimuthal_bench"
step "$build/greyline_bench"
step "$build/spots_bench"
step "$build/sky_bench"
step /usr/bin/python3 "$here/station_bench.py" "$build"
step /usr/bin/python3 "$here/rotctld_bench.py" "$build"
if [ -n "$reference" ]; then step "$here/compare_outputs.sh" "$reference/qthcalc" "$build"; fi
