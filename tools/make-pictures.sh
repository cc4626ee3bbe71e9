#!/usr/bin/env bash
# Makes every picture in assets/ (maps, overlays, About picture, icon) from the data of Debian
# packages, offline; a re-run writes byte-identical files. Installs what it needs when missing.
#   tools/make-pictures.sh           write the pictures into assets/
#   tools/make-pictures.sh --check   make them in a scratch folder and compare with assets/
set -euo pipefail

packages=(
    gmt gmt-gshhg-high gmt-gshhg-full   # GSHHG shorelines and national borders through GMT
    marble-qt-data                      # NASA Blue Marble relief colours
    python3 python3-numpy python3-pil   # the composing
    fonts-dejavu-core                   # label and About picture lettering
)
"$(dirname "${BASH_SOURCE[0]}")/../scripts/deps.sh" "${packages[@]}"

export PYTHONDONTWRITEBYTECODE=1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Debian's python3, which has the python3-* packages (another python3 may come first on PATH).
exec /usr/bin/python3 "$here/mappictures/make_pictures.py" "$@"
