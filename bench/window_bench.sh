#!/usr/bin/env bash
# Start-up to the first painted frame and idle resident memory of qth, each against the smallest
# Qt Widgets window (one label) started the same way on the same Xvfb display. Runs them
# alternately and compares medians. Usage: bench/window_bench.sh [BUILD_DIR] [RUNS]
#
# The floor for start-up is the one-label window at qth's own place and size: how long a first
# frame takes grows with the window's area (the X server and the kernel hand out memory for every
# pixel; on a virtual machine that is most of the cost), so a smaller floor would measure the
# area, not the program. The 200 x 50 window's time is printed too, with what the area alone costs.
# Memory is compared with the 200 x 50 window. The third figure, a one-shot qthcalc against an
# empty C program, comes from bench/oneshot_bench.sh at the end. With REFERENCE_BUILD (e.g. a
# build of an older commit) its qth runs in the same rounds, for before and after under one load.
# Usage: bench/window_bench.sh [BUILD_DIR] [RUNS] [REFERENCE_BUILD]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
reference=${3:+$(cd "$3" && pwd)}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
echo "load before: $(uptime | sed 's/.*load average/load average/')"
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
start_xvfb 1280x1024x24
printf 'jo43vx\r\n' >"$work/configqth.dat"
cd "$work"

# Each window sits at 212,102; the probe pixel lies inside every one's client area.
probe() { "$build/firstframe" 222 112 1500 "$@"; }
probe "$build/minimal_window" >/dev/null  # warm the font and disk caches once
probe "$build/qth" >/dev/null
# qth itself under the C locale (its texts as built, no translator); and under an English and a
# German locale, where it loads its English texts or Qt's German ones at start-up.
export LANG=C
unset LANGUAGE LC_ALL LC_MESSAGES
: >qth_en.txt
: >qth_de.txt
: >qth.txt
: >minimal.txt
: >full.txt
: >reference.txt
for _ in $(seq "$runs"); do
    probe "$build/minimal_window" >>minimal.txt
    probe "$build/minimal_window" full >>full.txt
    probe "$build/qth" >>qth.txt
    LANG=en_US.UTF-8 probe "$build/qth" >>qth_en.txt
    LANG=de_DE.UTF-8 probe "$build/qth" >>qth_de.txt
    if [ -n "$reference" ]; then probe "$reference/qth" >>reference.txt; fi
done

median() {  # median of field $2 (first_frame_ms or rss_kib) in file $1
    sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
q_ms=$(median qth.txt first_frame_ms); m_ms=$(median minimal.txt first_frame_ms)
f_ms=$(median full.txt first_frame_ms)
q_kib=$(median qth.txt rss_kib); m_kib=$(median minimal.txt rss_kib)
q_cpu=$(median qth.txt cpu_ms); f_cpu=$(median full.txt cpu_ms)
awk -v q="$q_ms" -v m="$m_ms" -v f="$f_ms" -v qk="$q_kib" -v mk="$m_kib" -v n="$runs" \
    -v qc="$q_cpu" -v fc="$f_cpu" 'BEGIN {
    printf "first frame (median of %d): qth %.1f ms\n", n, q
    printf "  against a one-label window of qth'"'"'s size, 762 x 535 (%.1f ms): ratio %.2f (goal <= 1.15)\n", f, q / f
    printf "  CPU time used by then, less moved by other load: qth %.1f ms, that window %.1f ms: ratio %.2f\n", qc, fc, qc / fc
    printf "  against a one-label window of 200 x 50 (%.1f ms): ratio %.2f (the larger label window alone takes %.2f x as long)\n", m, q / m, f / m
    printf "idle resident memory: qth %.1f MiB, 200 x 50 window %.1f MiB, difference %+.1f MiB (goal <= +6)\n", qk / 1024, mk / 1024, (qk - mk) / 1024
}'
e_ms=$(median qth_en.txt first_frame_ms); d_ms=$(median qth_de.txt first_frame_ms)
e_cpu=$(median qth_en.txt cpu_ms); d_cpu=$(median qth_de.txt cpu_ms)
awk -v e="$e_ms" -v d="$d_ms" -v f="$f_ms" -v q="$q_ms" -v ec="$e_cpu" -v dc="$d_cpu" -v qc="$q_cpu" \
    -v fc="$f_cpu" 'BEGIN {
    printf "with a translator: English %.1f ms (ratio %.2f, CPU %.2f), German with Qt'"'"'s texts %.1f ms (ratio %.2f, CPU %.2f); as built %.1f ms\n", e, e / f, ec / fc, d, d / f, dc / fc, q
}'
if [ -n "$reference" ]; then
    r_ms=$(median reference.txt first_frame_ms); r_kib=$(median reference.txt rss_kib)
    r_cpu=$(median reference.txt cpu_ms)
    awk -v r="$r_ms" -v f="$f_ms" -v rk="$r_kib" -v mk="$m_kib" -v rc="$r_cpu" -v fc="$f_cpu" 'BEGIN {
        printf "reference qth: first frame %.1f ms, ratio %.2f; CPU ratio %.2f; memory %+.1f MiB over the 200 x 50 window\n", r, r / f, rc / fc, (rk - mk) / 1024
    }'
fi
echo "load after: $(uptime | sed 's/.*load average/load average/')"
"$here/oneshot_bench.sh" "$build" 2000 ${reference:+"$reference"}
