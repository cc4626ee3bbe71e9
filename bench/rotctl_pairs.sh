#!/usr/bin/env bash
# CPU per locator pair, qthcalc against Hamlib's rotctl (`rotctl -m 1`, its dummy rotator, with
# `B lon1 lat1 lon2 lat2` lines: distance and azimuth of each pair), both pinned to one core, over
# the same seeded random pairs (bench/make_pairs.py). Rounds alternate the two programs; the
# medians of user + system CPU time and their ratio are printed. Goal: rotctl / qthcalc >= 2.
# With REFERENCE_QTHCALC (e.g. one built from an older commit) it runs in the same rounds.
# Usage: bench/rotctl_pairs.sh [BUILD_DIR [PAIRS [ROUNDS [REFERENCE_QTHCALC]]]]
set -euo pipefail
build=${1:-build}
pairs=${2:-200000}
rounds=${3:-7}
reference=${4:-}
core=${CORE:-$(($(nproc) - 1))}
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
/usr/bin/python3 "$here/make_pairs.py" "$pairs" >"$dir/pairs"
/usr/bin/python3 "$here/make_pairs.py" "$pairs" --rotctl >"$dir/rotctl"
echo "load before: $(uptime | sed 's/.*load average/load average/')"

cpu() {  # user + system seconds of one pinned run; $1 the input, the rest the command
    local input=$1
    shift
    /usr/bin/time -f '%U %S' -o "$dir/time" taskset -c "$core" "$@" <"$input" >/dev/null
    awk '{ print $1 + $2 }' "$dir/time"
}
for _ in $(seq "$rounds"); do
    cpu "$dir/rotctl" rotctl -m 1 - >>"$dir/rotctl.cpu"
    cpu "$dir/pairs" "$build/qthcalc" --pairs >>"$dir/qthcalc.cpu"
    if [ -n "$reference" ]; then cpu "$dir/pairs" "$reference" --pairs >>"$dir/reference.cpu"; fi
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
r=$(median "$dir/rotctl.cpu")
q=$(median "$dir/qthcalc.cpu")
awk -v r="$r" -v q="$q" -v n="$pairs" -v k="$rounds" -v c="$core" 'BEGIN {
    printf "%d pairs, core %d, medians of %d alternating runs (user + system CPU):\n", n, c, k
    printf "rotctl -m 1 B lines:        %.2f s (%.2f us/pair)\n", r, r / n * 1e6
    printf "qthcalc --pairs, defaults:  %.2f s (%.2f us/pair)  rotctl / qthcalc %.2f (goal >= 2)\n", q, q / n * 1e6, r / q
}'
if [ -n "$reference" ]; then
    f=$(median "$dir/reference.cpu")
    awk -v r="$r" -v f="$f" -v q="$q" -v n="$pairs" 'BEGIN {
        printf "reference qthcalc:          %.2f s (%.2f us/pair)  rotctl / reference %.2f; reference / qthcalc %.2f\n", f, f / n * 1e6, r / f, f / q
    }'
fi
echo "load after: $(uptime | sed 's/.*load average/load average/')"
