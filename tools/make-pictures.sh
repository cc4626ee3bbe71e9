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
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export PYTHONDONTWRITEBYTECODE=1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Debian's python3, which has the python3-* packages (another python3 may come first on PATH).
exec /usr/bin/python3 "$here/mappictures/make_pictures.py" "$@"
