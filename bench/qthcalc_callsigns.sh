#!/usr/bin/env bash
# qthcalc HOME - over 1,000,000 callsign targets on one core (taskset), default fields, against the
# bare engine loop over as many locator targets (the floor of any target line). Goals: at most
# 1.3 times the floor per line, and at least 200,000 lines/s. The calls are made from every
# entity's prefixes of the installed country file (or COUNTRY_FILE) with seeded suffixes, a tenth
# of them portable.
# Usage: bench/qthcalc_callsigns.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cty=${COUNTRY_FILE:-/usr/share/hamradio-files/cty.dat}
calls=$(mktemp)
locators=$(mktemp)
trap 'rm -f "$calls" "$locators"' EXIT
/usr/bin/python3 - "$cty" 1000000 >"$calls" <<'PY'
import random, re, sys
text = open(sys.argv[1], encoding="latin-1").read()
prefixes = [p for p in re.findall(r"[\s,]([A-Z0-9]+)(?=[\s,;(\[<{~])", text) if any(c.isalpha() for c in p)]
rng = random.Random(1977)
letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
out = []
for i in range(int(sys.argv[2])):
    p = rng.choice(prefixes)
    call = p + ("" if p[-1].isdigit() else str(rng.randrange(10))) + "".join(rng.choice(letters) for _ in range(rng.randrange(1, 4)))
    if i % 10 == 0:
        call = rng.choice(["EA8/", "KH6/", ""]) + call + rng.choice(["/P", "/4", ""])
    out.append(call)
sys.stdout.write("\n".join(out) + "\n")
PY
/usr/bin/python3 "$(dirname "$0")/make_targets.py" 1000000 >"$locators"

best() {  # best wall time of three runs, in seconds; $1 the input file
    local input=$1 best=
    shift
    for _ in 1 2 3; do
        local t0 t1
        t0=$(date +%s.%N)
        taskset -c 0 "$@" <"$input" >/dev/null 2>&1  # texts that are no call are reported there
        t1=$(date +%s.%N)
        best=$(awk -v a="$t0" -v z="$t1" -v b="$best" 'BEGIN { t = z - a; print (b == "" || t < b) ? t : b }')
    done
    echo "$best"
}
bare=$(best "$locators" "$build/bare_loop" jo43vx)
calls_t=$(best "$calls" "$build/qthcalc" --country-file "$cty" jo43vx -)
fields_t=$(best "$calls" "$build/qthcalc" --country-file "$cty" --fields target,entity,prefix,cq,itu,continent,dxcc,bearing,km jo43vx -)
awk -v b="$bare" -v c="$calls_t" -v f="$fields_t" 'BEGIN {
    printf "bare engine loop, locators:          %.3f s (%.0f lines/s)\n", b, 1e6 / b
    printf "qthcalc, callsigns, default fields:  %.3f s (%.0f lines/s)  %.2f x floor\n", c, 1e6 / c, c / b
    printf "qthcalc, callsigns, callsign fields: %.3f s (%.0f lines/s)  %.2f x floor\n", f, 1e6 / f, f / b
    printf "goal: <= 1.3 x floor: %s; >= 200000 lines/s on one core: %s\n", (c / b <= 1.3) ? "met" : "NOT met", (1e6 / c >= 200000) ? "met" : "NOT met"
}'
