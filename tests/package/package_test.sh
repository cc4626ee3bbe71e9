#!/usr/bin/env bash
# Builds the .deb with CPack, unpacks it into a temporary root and checks that what a user gets
# works: both programs start from there, and the desktop entry, AppStream data, icon and man
# page are where desktops and `man` look for them.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill "${qth_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null) ||
    fail "cpack could not build the package"
deb=$(ls "$work"/pkg/qth_*.deb) || fail "no .deb was built"
info=$(dpkg-deb --info "$deb")
grep -q "Section: hamradio" <<<"$info" || fail "package section"
root=$work/root
dpkg-deb -x "$deb" "$root"

for f in usr/bin/qth usr/bin/qthcalc usr/share/applications/qth.desktop \
         usr/share/metainfo/example.qth.qth.metainfo.xml \
         usr/share/icons/hicolor/32x32/apps/qth.png usr/share/man/man1/qthcalc.1; do
    [ -e "$root/$f" ] || fail "$f is missing from the package"
done
grep -q '^Categories=HamRadio;Utility;' "$root/usr/share/applications/qth.desktop" ||
    fail "desktop categories"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.qth.qth.metainfo.xml" >/dev/null ||
    fail "AppStream data does not validate"
grep -q '^\.TH QTHCALC 1' "$root/usr/share/man/man1/qthcalc.1" || fail "man page"

version=$("$root/usr/bin/qthcalc" --version)
[ "$version" = "qthcalc 1.0.2.0 - Berechnung des QTH Lokators incl. Grafik" ] ||
    fail "qthcalc --version printed: $version"

# The window program on a display of its own: it must map its main window.
for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
mkdir "$work/home"
(cd "$work/home" && DISPLAY=$display QT_QPA_PLATFORM=xcb exec "$root/usr/bin/qth") &
qth_pid=$!
DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name "QTH Locator - Berechnung by Borvat" \
    >/dev/null || fail "qth showed no window"
kill -0 "$qth_pid" || fail "qth is not running"
echo "package ok: $(basename "$deb")"
