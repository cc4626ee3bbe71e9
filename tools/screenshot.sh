#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture of the window after a calculation, from the real
# program on a private Xvfb display: home jo43vx, target typed and Enter pressed, then the grid
# shown. Installs what it needs when missing (Xvfb, xdotool, ImageMagick).
# Usage: tools/screenshot.sh [BUILD_DIR]
set -euo pipefail
# The README's pictures show the English window; QTH_LANG=de_DE.UTF-8 makes German ones.
export LANG=${QTH_LANG:-en_US.UTF-8}
unset LANGUAGE LC_ALL LC_MESSAGES
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)
scripts/deps.sh xvfb xdotool x11-utils imagemagick

work=$(mktemp -d)
trap 'kill "${qth_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$root/scripts/xvfb.sh"
start_xvfb 1024x768x24

printf 'jo43vx\r\n' >"$work/configqth.dat"
(cd "$work" && exec "$build/qth") &
qth_pid=$!
win=$(xdotool search --sync --onlyvisible --name "^QTH Locator - " | head -1)
sleep 1
# Two targets: New York and Sydney; the second stays in the fields.
for target in FN30AS QF56OC; do
    xdotool key --window "$win" ctrl+a
    xdotool type --window "$win" --delay 20 "$target"
    xdotool key --window "$win" Return
    sleep 0.5
done
# Rest the pointer over Rome so the readout shows a locator.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 2 * (12 + 180))) $((Y + 20 + 96 + 2 * (90 - 42)))
sleep 0.5
mkdir -p docs
import -window "$win" "$work/shot.png"
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png ($(identify -format '%wx%h' "$root/docs/screenshot.png"))"
