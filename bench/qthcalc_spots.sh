#!/usr/bin/env bash
# qthcalc --spots HOME over 500,000 lines of a cluster's telnet text on one core (taskset): DX de
# lines of DXSpider's columns, skimmer spots, sh/dx listings and a tenth of talk, WWV and
# announcements, against qthcalc HOME - over the same spotted calls as targets (the same lookups
# and figures without the reading of the lines).
# Usage: bench/qthcalc_spots.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cty=${COUNTRY_FILE:-/usr/share/hamradio-files/cty.dat}
lines=$(mktemp)
calls=$(mktemp)
trap 'rm -f "$lines" "$calls"' EXIT
/usr/bin/python3 - "$cty" 500000 "$lines" "$calls" <<'PY'
import random, re, sys
text = open(sys.argv[1], encoding="latin-1").read()
prefixes = [p for p in re.findall(r"[\s,]([A-Z0-9]+)(?=[\s,;(\[<{~])", text) if any(c.isalpha() for c in p) and any(c.isdigit() for c in p) or len(p) <= 2 and p.isalpha()]
rng = random.Random(1977)
letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
out, calls = [], []
for i in range(int(sys.argv[2])):
    if i % 10 == 9:
        out.append(rng.choice(["WWV de W0MU <18>:   SFI=72, A=5, K=1, No Storms -> No Storms",
                               "To ALL de DL1ABC: CQ contest this weekend",
                               "DL9XYZ de GB7DJK 28-Dec-2026 1230Z dxspider >"]))
        continue
    p = rng.choice(prefixes)
    call = p + ("" if p[-1].isdigit() else str(rng.randrange(10))) + "".join(rng.choice(letters) for _ in range(rng.randrange(1, 4)))
    khz = "%.1f" % rng.choice([1830.5, 3520.0, 7012.3, 14025.0, 21074.0, 28015.5])
    form = i % 3
    if form == 0:
        s = "DX de DL1ABC:"
        s += " " * max(1, 24 - len(s) - len(khz)) + khz + "  " + call.ljust(13) + "CW 599 up 2"
        out.append(s.ljust(70) + "1234Z JO62\a\a\r")
    elif form == 1:
        out.append("DX de KM3T-2-#:  %s0  %-14s CW    23 dB  25 WPM  CQ      1234Z\r" % (khz, call))
    else:
        out.append("%10s  %-12s 28-Dec-2026 1234Z CW 599                      <DL1ABC>\r" % (khz, call))
    calls.append(call)
open(sys.argv[3], "w").write("\n".join(out) + "\n")
open(sys.argv[4], "w").write("\n".join(calls) + "\n")
PY
best() {  # best wall time of three runs, in seconds; $1 the input file
    local input=$1 best=
    shift
    for _ in 1 2 3; do
        local t0 t1
        t0=$(date +%s.%N)
        taskset -c 0 "$@" <"$input" >/dev/null 2>&1 || true
        t1=$(date +%s.%N)
        best=$(awk -v a="$t0" -v z="$t1" -v b="$best" 'BEGIN { t = z - a; print (b == "" || t < b) ? t : b }')
    done
    echo "$best"
}
n=$(wc -l <"$lines")
m=$(wc -l <"$calls")
spots_t=$(best "$lines" "$build/qthcalc" --country-file "$cty" --spots jo43vx)
calls_t=$(best "$calls" "$build/qthcalc" --country-file "$cty" --fields target,entity,km,bearing jo43vx -)
awk -v s="$spots_t" -v c="$calls_t" -v n="$n" -v m="$m" 'BEGIN {
    printf "qthcalc --spots, telnet text:   %.3f s (%.0f lines/s, %.0f spots/s)\n", s, n / s, m / s
    printf "qthcalc HOME -, the same calls: %.3f s (%.0f lines/s)\n", c, m / c
    printf "spots per second against calls per second: %.2f\n", (m / s) / (m / c)
}'
