#!/usr/bin/env bash
# Makes docs/beam-window.png, the README's picture of the beam map window with a rotator: the real
# program on a private Xvfb display, pointed at Hamlib's dummy rotator behind a rotctld on a free
# loopback port; home jo43vx, New York calculated, the rotator caught while it turns there.
# Installs what it needs when missing (Xvfb, xdotool, ImageMagick, rotctld).
# Usage: tools/beam-screenshot.sh [BUILD_DIR]
set -euo pipefail
# The README's pictures show the English window; QTH_LANG=de_DE.UTF-8 makes German ones.
export LANG=${QTH_LANG:-en_US.UTF-8}
unset LANGUAGE LC_ALL LC_MESSAGES
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)
scripts/deps.sh xvfb xdotool x11-utils imagemagick libhamlib-utils

work=$(mktemp -d)
trap 'kill "${qth_pid:-}" "${rotctld_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$root/scripts/xvfb.sh"
start_xvfb 1280x1024x24

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
rotctld -m 1 -T 127.0.0.1 -t "$port" &
rotctld_pid=$!

# Settings of its own, not the user's.
export XDG_CONFIG_HOME="$work/config"
printf 'jo43vx\r\n' >"$work/configqth.dat"
(cd "$work" && exec "$build/qth" --rotator-model 2 --rotator-device "127.0.0.1:$port") &
qth_pid=$!
win=$(xdotool search --sync --onlyvisible --name "^QTH Locator - " | head -1)
sleep 1
xdotool key --window "$win" ctrl+a
xdotool type --window "$win" --delay 20 FN30AS
xdotool key --window "$win" Return
# The menu bar's last entry, "Azimut", and its first item, the beam map.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 167)) $((Y + 8)) click 1
sleep 0.5
xdotool key Down Return
beam=$(xdotool search --sync --onlyvisible --name "Azimut" | head -1)
# Part of the way round: the wedge and the line to the target apart.
sleep 6
mkdir -p docs
import -window "$beam" "$work/beam.png"
convert "$work/beam.png" -strip -define png:exclude-chunks=date,time "$root/docs/beam-window.png"
echo "wrote docs/beam-window.png ($(identify -format '%wx%h' "$root/docs/beam-window.png"))"
