#!/usr/bin/env bash
# Byte-for-byte comparison of this build's qthcalc with another one (e.g. built from an older
# commit in a folder of its own) over N seeded random pairs (default 10,000,000: six-character
# locators, coordinates, 2- to 10-character locators) and every special case: poles,
# the antimeridian, zero and near-zero arcs, antipodes, exact cell edges and QRA locators.
# Both run with the default fields and with every path field. Prints the line counts and "same"
# or the first difference; exit status 1 on a difference.
# Usage: bench/compare_outputs.sh OTHER_QTHCALC [BUILD_DIR [N]]
set -euo pipefail
other=$1
build=${2:-build}
n=${3:-10000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
/usr/bin/python3 - "$n" >"$dir/pairs" <<'PY'
import random, sys
n = int(sys.argv[1])
rng = random.Random(37)
F, S = "ABCDEFGHIJKLMNOPQR", "abcdefghijklmnopqrstuvwx"
def loc(length=6):
    t = rng.choice(F) + rng.choice(F)
    if length >= 4: t += str(rng.randrange(10)) + str(rng.randrange(10))
    if length >= 6: t += rng.choice(S) + rng.choice(S)
    if length >= 8: t += str(rng.randrange(10)) + str(rng.randrange(10))
    if length >= 10: t += rng.choice(S) + rng.choice(S)
    return t
def coord():
    return f"{rng.uniform(-180, 180):+.{rng.randrange(1, 6)}f}/{rng.uniform(-90, 90):+.{rng.randrange(1, 6)}f}"
def edge():  # an exact cell edge as D:M:S text: lon on 5', lat on 2.5'
    lon, lat = rng.randrange(-2160, 2161) * 5, rng.randrange(-2160, 2161) * 150
    def dms(v, seconds):
        s = "-" if v < 0 else "+"
        v = abs(v) * (60 if not seconds else 1)
        return f"{s}{v // 3600}:{v // 60 % 60}:{v % 60}"
    return f"{dms(lon, False)}/{dms(lat, True)}"
special = []
for a in ["+0/+90", "+0/-90", "+180/+90", "-180/-90", "+13.4/+90.0", "+0/+0", "-0/-0",
          "+180/+0", "-180/+0", "+179.9999/+0.0", "-179.9999/+0.0", "+180/+45", "-180/-45",
          "AA00aa", "RR99xx", "JJ00aa", "AR09ax", "RA90xa", "JO43vx", "JO62qm", "IO91vl",
          "EK57C", "EK57C/3", "AA", "RR", "JO43", "JO43VX12", "JO43VX12AB", "+90:0:0/+45:0:0",
          "-0:0:1/-0:0:1", "+2:0:0/+1:0:0", "+2:5:0/+1:2:30", "-2:5:0/-1:2:30"]:
    for b in ["+0/-90", "+0/+90", "-180/+0", "+180/+0", "+0/+0", "JO43vx", "AA00aa", "RR99xx",
              "-166.625/-52.5208", "+166.625/+52.5208", "+2:5:0/+1:2:30"]:
        special.append(f"{a} {b}")
    special.append(f"{a} {a}")
for _ in range(2000):  # antipodes, zero arcs, near-zero arcs
    lon, lat = rng.uniform(-180, 180), rng.uniform(-90, 90)
    anti = lon + 180 if lon < 0 else lon - 180
    special.append(f"{lon:+.4f}/{lat:+.4f} {anti:+.4f}/{-lat:+.4f}")
    special.append(f"{lon:+.4f}/{lat:+.4f} {lon:+.4f}/{lat:+.4f}")
    special.append(f"{lon:+.5f}/{lat:+.5f} {lon + 1e-5:+.5f}/{lat:+.5f}")
    special.append(f"{edge()} {edge()}")
out = special
for i in range(n):
    k = i % 10
    if k < 6: out.append(f"{loc()} {loc()}")
    elif k < 8: out.append(f"{coord()} {coord()}")
    elif k == 8: out.append(f"{loc(rng.choice([2, 4, 8, 10]))} {loc(rng.choice([2, 4, 6, 8, 10]))}")
    else: out.append(f"{edge()} {loc()}")
    if len(out) >= 100000:
        sys.stdout.write("\n".join(out) + "\n")
        out = []
sys.stdout.write("\n".join(out) + "\n" if out else "")
PY
status=0
for fields in default home,target,km,bearing,reverse,lon,lat,dms,locator,lp_km,lp_bearing; do
    args=(--pairs)
    [ "$fields" = default ] || args+=(--fields "$fields")
    "$other" "${args[@]}" <"$dir/pairs" >"$dir/other.out" 2>"$dir/other.err" || true
    "$build/qthcalc" "${args[@]}" <"$dir/pairs" >"$dir/this.out" 2>"$dir/this.err" || true
    lines=$(wc -l <"$dir/this.out")
    if cmp -s "$dir/other.out" "$dir/this.out" && cmp -s "$dir/other.err" "$dir/this.err"; then
        echo "fields $fields: $(wc -l <"$dir/pairs") pairs, $lines lines of output: same (stdout and stderr)"
    else
        echo "fields $fields: DIFFERENT"
        cmp "$dir/other.out" "$dir/this.out" || true
        status=1
    fi
done
exit $status
