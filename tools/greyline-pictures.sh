#!/usr/bin/env bash
# Makes the README's pictures of the greyline from the real program: docs/greyline-world.png, the
# window on a private Xvfb display with "Graulinie" on (qth --time) after a calculation from
# JO43VX to Sydney, and docs/greyline-beam-map.png, the beam map written headless for the same
# moment. Installs what it needs when missing (Xvfb, xdotool, ImageMagick).
# Usage: tools/greyline-pictures.sh [BUILD_DIR] [TIME]
set -euo pipefail
# The README's pictures show the English window; QTH_LANG=de_DE.UTF-8 makes German ones.
export LANG=${QTH_LANG:-en_US.UTF-8}
unset LANGUAGE LC_ALL LC_MESSAGES
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)
time=${2:-2026-12-21T15:00Z}
scripts/deps.sh xvfb xdotool x11-utils imagemagick

work=$(mktemp -d)
trap 'kill "${qth_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$root/scripts/xvfb.sh"
start_xvfb 1024x768x24

mkdir -p docs
"$build/qth" --azimuthal-map JO43VX "$work/beam.png" --size 800 --time "$time"
convert "$work/beam.png" -strip -define png:exclude-chunks=date,time "$root/docs/greyline-beam-map.png"

printf 'jo43vx\r\n' >"$work/configqth.dat"
(cd "$work" && exec "$build/qth" --time "$time") &
qth_pid=$!
win=$(xdotool search --sync --onlyvisible --name "^QTH Locator - " | head -1)
sleep 1
xdotool key --window "$win" ctrl+a
xdotool type --window "$win" --delay 20 QF56OC
xdotool key --window "$win" Return
sleep 0.5
# The pointer off the map: the picture shows the maps and the strip's sun times.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 700)) $((Y + 30))
sleep 0.5
import -window "$win" "$work/shot.png"
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$root/docs/greyline-world.png"
echo "wrote docs/greyline-world.png and docs/greyline-beam-map.png for $time"
