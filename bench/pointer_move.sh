#!/usr/bin/env bash
# Cost of one pointer move over the map, in instructions (callgrind counts the same on a busy
# machine): qth runs under callgrind on its own Xvfb display, collection is switched on only while
# the pointer makes MOVES moves across the world map, each to a new pixel so the locator text
# changes every time. Reports instructions per move, and which paint handlers ran: the two
# readout labels may repaint, the five map layers must not.
# Usage: bench/pointer_move.sh [BUILD_DIR] [MOVES] [QTH_OPTION...]
# (e.g. --time 2026-12-21T15:00Z: the same with the greyline shown)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
moves=${2:-100}
shift $(($# < 2 ? $# : 2))
work=$(mktemp -d)
trap 'kill "${qth_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
start_xvfb 1280x1024x24
printf 'jo43vx\r\n' >"$work/configqth.dat"
cd "$work"

valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/cg.out" "$build/qth" \
    "$@" >"$work/valgrind.log" 2>&1 &
qth_pid=$!
xdotool search --sync --onlyvisible --name "QTH Locator" >/dev/null
sleep 2
win=$(xdotool search --onlyvisible --name "QTH Locator" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
# The map covers rows 96..455 of the client area below the menu bar; rows 150..300 of the
# window lie on it whatever the menu bar's height.
map_x=$X; map_y=$((Y + 50))
# Warm-up moves: the first ones size the labels and load what a move needs.
for i in 1 2 3 4 5; do xdotool mousemove $((map_x + 100 + i)) $((map_y + 100)); sleep 0.2; done

callgrind_control -i on "$qth_pid" >/dev/null 2>&1
for i in $(seq "$moves"); do
    xdotool mousemove $((map_x + 200 + (i % 50) * 3)) $((map_y + 150 + (i / 50) * 5))
    sleep 0.05
done
sleep 1
callgrind_control -i off "$qth_pid" >/dev/null 2>&1
callgrind_control -d "$qth_pid" >/dev/null 2>&1
sleep 1
kill "$qth_pid"; wait "$qth_pid" 2>/dev/null || true

profile=$(ls "$work"/cg.out* | sort | tail -1)
total=$(callgrind_annotate "$profile" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
echo "instructions per pointer move: $((total / moves)) (total $total over $moves moves)"
paints=$(callgrind_annotate --inclusive=yes "$profile" 2>/dev/null | grep -E "paintEvent" | sed 's/^ *//' || true)
echo "paint handlers that ran while moving:"
echo "${paints:-  (none)}"
if grep -qE "PictureLayer::paintEvent|GreylineLayer::paintEvent" <<<"$paints"; then
    echo "FAIL: a map layer repainted on a pointer move"
    exit 1
fi
