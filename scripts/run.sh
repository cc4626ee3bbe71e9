#!/usr/bin/env bash
# Builds the program and starts the window (installs what is missing first).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
if [ -x build/qth ]; then exec build/qth "$@"; else exec build/qthcalc --help; fi
