#!/usr/bin/env bash
# Brings translations/qth_en.ts up to date with the sources (Qt's lupdate: new texts come in
# unfinished, vanished ones go). With --check changes nothing and fails when the file is not up to
# date or has an unfinished entry, so that no text ships untranslated.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
ts=translations/qth_en.ts
# The folders whose code shows texts in the window (qthcalc's cli/ speaks English only).
folders=(mainwindow dialogs rotator azimuthal callsign sun station rotctld spots toolkit picturefiles)
run() {
    "$lupdate" -no-obsolete -locations none -source-language de -target-language en \
        -tr-function-alias QT_TRANSLATE_NOOP+=QTH_TRANSLATE_NOOP -I "$PWD" \
        -extensions cpp,h "${folders[@]}" -ts "$1"
}
if [ "${1:-}" != --check ]; then
    run "$ts"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/qth_en.ts"
run "$work/qth_en.ts" | sed -n 's/^ *//p'
if ! cmp -s "$ts" "$work/qth_en.ts"; then
    diff -u "$ts" "$work/qth_en.ts" | head -n 60
    echo "$ts does not match the sources: run translations/update.sh and translate the new texts"
    exit 1
fi
if grep -q 'type="unfinished"' "$ts"; then
    grep -B2 'type="unfinished"' "$ts" | grep '<source>'
    echo "$ts has unfinished entries"
    exit 1
fi
echo "$ts: every text translated"
