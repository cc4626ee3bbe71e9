#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need, but only those that
# are missing (apt-get needs root; CI runs as root). With arguments, installs those packages
# instead, the same way (the picture generator and the screenshot script use this).
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config git clang-format
    # the engine: the WGS84 geodesic
    libgeographiclib-dev
    # the sun's position (libnova) and, for its tests, an independent one (ERFA)
    libnova-dev liberfa-dev
    # the program: Qt 6 Widgets, libjpeg, the window font, Qt SVG for the
    # beam map, Hamlib for the rotator
    qt6-base-dev qt6-svg-dev libjpeg62-turbo-dev fonts-liberation2 libhamlib-dev
    # rotator tests: rotctld and rotctl; the rotctld server's tests: Hamlib's Python binding
    libhamlib-utils python3-hamlib
    # WSJT-X decode tests: WSJT-X's own reader of its datagrams (udp_daemon)
    wsjtx
    # callsigns: the country file cty.dat, read at run time
    hamradio-files
    # tests, sanitizers and fuzzing
    googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev
    # the beam chart's text, read back by its tests (pdftotext)
    poppler-utils
    # real-window tests and screenshots
    xvfb xdotool x11-apps x11-utils openbox
    # the package: .deb building, checking it and its desktop data
    dpkg-dev appstream desktop-file-utils lintian
    # the manual pages: groff's warnings, man's rendering and mandb's NAME parser (lexgrog)
    groff-base man-db
    # the user's language: lupdate/lrelease with their CMake functions, Qt's own German texts
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    # benchmarks
    libbenchmark-dev valgrind libx11-dev
)

if (($#)); then packages=("$@"); fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
