#!/usr/bin/env bash
# Builds the .deb with CPack, has Debian's own checker look at it, unpacks it into a temporary root
# and checks that what a user gets works: both programs start from there, and the desktop entry,
# AppStream data, icon and manual pages are where desktops and `man` look for them.
# Usage: package_test.sh BUILD_DIR VERSION DESCRIPTION (the last two as in project())
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
description=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
work=$(mktemp -d)
trap 'kill "${qth_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null) ||
    fail "cpack could not build the package"
deb=$(ls "$work"/pkg/qth_*.deb) || fail "no .deb was built"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Section)" = hamradio ] || fail "package section: $(field Section)"
[ "$(field Version)" = "$version" ] || fail "package version: $(field Version)"

# Errors and warnings fail; info, pedantic and experimental tags are advice. (Lintian's note that
# it runs as root is no tag and does not fail it.)
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps.sh)"
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
    echo "$report" >&2
    fail "lintian found errors or warnings"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/qth usr/bin/qthcalc usr/share/applications/qth.desktop \
         usr/share/metainfo/example.qth.qth.metainfo.xml \
         usr/share/icons/hicolor/32x32/apps/qth.png usr/share/man/man1/qth.1.gz \
         usr/share/man/man1/qthcalc.1.gz usr/share/man/de/man1/qth.1.gz \
         usr/share/doc/qth/copyright usr/share/qth/callareas.dat \
         usr/share/doc/qth/changelog.gz; do
    [ -e "$root/$f" ] || fail "$f is missing from the package"
done

# Every library a program links comes with a package in Depends (dpkg-shlibdeps puts them there).
depends=$(field Depends | tr ',|' '\n\n' | awk '{ print $1 }')
for program in qth qthcalc; do
    for lib in $(objdump -p "$root/usr/bin/$program" | awk '$1 == "NEEDED" { print $2 }'); do
        owners=$(dpkg -S "*/$lib" 2>/dev/null | cut -d: -f1 | tr ', ' '\n\n' | sort -u) ||
            fail "no installed package holds $lib"
        found=
        for p in $owners; do
            if grep -qxF "$p" <<<"$depends"; then found=1; fi
        done
        [ -n "$found" ] || fail "$program links $lib, but none of $(echo $owners) is in Depends"
    done
done
# What no program links but the programs read: the country file behind callsigns.
grep -qxF hamradio-files <<<"$depends" || fail "hamradio-files is not in Depends"

# The release records name the version being packaged.
zcat "$root/usr/share/doc/qth/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "changelog: the newest entry is not $version"
grep -m1 '<release ' "$root/usr/share/metainfo/example.qth.qth.metainfo.xml" |
    grep -q "version=\"$version\"" || fail "AppStream data: the newest release is not $version"
# The manual pages: each carries the version, formats without a warning in UTF-8 and in plain
# ASCII, and has the NAME section mandb indexes (lexgrog is its parser).
man=$root/usr/share/man
for page in man1/qth.1.gz man1/qthcalc.1.gz de/man1/qth.1.gz; do
    name=$(basename "$page" .1.gz)
    zcat "$man/$page" | grep -q "^\.TH ${name^^} 1 .* \"qth $version\"" ||
        fail "$page does not carry version $version"
    for device in utf8 ascii; do
        warnings=$(zcat "$man/$page" | groff -man -T$device -ww -z 2>&1)
        [ -z "$warnings" ] || fail "$page on $device: $warnings"
    done
    lexgrog "$man/$page" | grep -qF ": \"$name - " || fail "mandb finds no NAME in $page"
done
# The German page is where man looks for a German reader; it keeps its umlauts where the terminal
# has them and spells them out where not (man in the C locale).
shown=$(MANPATH=$man LC_ALL=C.UTF-8 LANGUAGE=de man qth)
grep -qx BEZEICHNUNG <<<"$shown" || fail "man qth with LANGUAGE=de shows no German page"
for case in "C.UTF-8 ÜBERSICHT für" "C UEBERSICHT fuer"; do
    read -r locale heading word <<<"$case"
    shown=$(LC_ALL=$locale man -l "$man/de/man1/qth.1.gz")
    grep -qx "$heading" <<<"$shown" && grep -qw "$word" <<<"$shown" ||
        fail "de/man1/qth.1.gz in the $locale locale: no $heading, no $word"
done

grep -q '^Categories=HamRadio;Utility;' "$root/usr/share/applications/qth.desktop" ||
    fail "desktop categories"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.qth.qth.metainfo.xml" >/dev/null ||
    fail "AppStream data does not validate"

printed=$("$root/usr/bin/qthcalc" --version)
# The first line is the program's, in English as all of qthcalc (the window's file description,
# $description, is German); the second names the country file read.
first=$(head -n1 <<<"$printed")
[[ "$first" == "qthcalc $version - "* && "$first" != *"$description"* ]] ||
    fail "qthcalc --version printed: $printed"
grep -q '^country file: ' <<<"$printed" || fail "qthcalc --version names no country file: $printed"
# The table of call areas is found from the installed program (W6 is California).
printed=$(XDG_CONFIG_HOME=$work/noconfig "$root/usr/bin/qthcalc" --fields area jo43vx W6ABC) ||
    fail "qthcalc could not place a call in its area from the package"
[ "$printed" = California ] || fail "qthcalc --fields area printed: $printed"
# The run-time modules are found from the installed programs: GeographicLib's for qthcalc's WGS84
# fields, Qt SVG's for a beam map (Hamlib's is loaded by the same code, see the rotator tests).
printed=$("$root/usr/bin/qthcalc" --fields wgs84_km jo43vx jo62qm) ||
    fail "qthcalc could not compute a WGS84 field from the package"
[ "$printed" = "288.9947" ] || fail "qthcalc --fields wgs84_km printed: $printed"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/qth" --azimuthal-map jo43vx "$work/beam.svg" --size 200 ||
    fail "qth could not write an SVG beam map from the package"
grep -q '<svg' "$work/beam.svg" || fail "the SVG beam map is no SVG"
# libnova's module for the sun fields, from a fresh start.
printed=$("$root/usr/bin/qthcalc" --fields sunrise,sunset --date 2026-06-21 jo43vx jo62qm) ||
    fail "qthcalc could not compute the sun fields from the package"
[ "$printed" = "$(printf '02:43\t19:33')" ] || fail "qthcalc --fields sunrise,sunset printed: $printed"
for module in qth-rotator qth-wgs84 qth-svg qth-station qth-sun qth-spots; do
    [ -n "$(find "$root/usr/lib" -path "*/qth/$module.so")" ] || fail "$module.so is missing"
done
# Hamlib is loaded at run time, yet the package must bring it.
field Depends | grep -q 'libhamlib4' || fail "Depends does not name Hamlib: $(field Depends)"
# So are libnova (the sun) and Qt Network (the station listeners).
field Depends | grep -q 'libnova-0.16-0' || fail "Depends does not name libnova: $(field Depends)"
field Depends | grep -q 'libqt6network6' || fail "Depends does not name Qt Network: $(field Depends)"
printed=$("$root/usr/bin/qth" --version)
[ "$printed" = "qth $version" ] || fail "qth --version printed: $printed"
# Every option qth --help lists is in its manual pages, and the German page names the same options
# as the English one.
options_in() { zcat "$man/$1" | grep -oE -- '\\-\\-[a-z]([a-z]|\\-)*' | tr -d '\\' | sort -u; }
english=$(options_in man1/qth.1.gz)
for page in man1/qth.1.gz de/man1/qth.1.gz; do
    described=$(options_in "$page")
    for option in $("$root/usr/bin/qth" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qxF -- "$option" <<<"$described" || fail "$page does not describe $option"
    done
    [ "$described" = "$english" ] ||
        fail "$page and man1/qth.1.gz differ in:" $(comm -3 <(echo "$english") <(echo "$described"))
done

# The window program on a display of its own: it must map its main window.
start_xvfb
mkdir "$work/home"
(cd "$work/home" && exec "$root/usr/bin/qth") &
qth_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name "QTH Locator - Berechnung by Borvat" \
    >/dev/null || fail "qth showed no window"
kill -0 "$qth_pid" || fail "qth is not running"
echo "package ok: $(basename "$deb")"
