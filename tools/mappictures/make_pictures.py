#!/usr/bin/python3
"""Makes every picture in assets/ from the data of Debian packages (see assets/README.md).

Usage: make_pictures.py [--out DIR] [--check]
  --out DIR  where the pictures go (default: the assets/ folder of this source tree)
  --check    make the pictures in a scratch folder and report which committed ones differ
"""

import argparse
import filecmp
import os
import sys
import tempfile
import time

import numpy as np
from PIL import Image

import about
import icon
import maps
import overlays
from common import save_png, write_bytes

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
MIN_REGISTRATION = 0.99
FILES = ["Karte1.png", "europa.png", "Gitter.png", "Text.png", "zeichne.png", "Image1.jpg",
         "Image1_en.jpg", "qth.ico", "qth.png"]


def shoreline_resolution():
    """Full-resolution shorelines when installed, else the high-resolution ones."""
    full = any(os.path.exists(os.path.join(d, "binned_GSHHS_f.nc"))
               for d in ("/usr/share/gmt-gshhg", "/usr/share/gmt/coast"))
    return "f" if full else "h"


def make_all(out):
    os.makedirs(out, exist_ok=True)
    start = time.monotonic()
    blue_marble = maps.load_blue_marble()
    clean = maps.clean_land(blue_marble)
    resolution = shoreline_resolution()
    ok = True
    with tempfile.TemporaryDirectory(prefix="mappictures-") as work:
        for region, borders in ((maps.WORLD, False), (maps.EUROPE, True)):
            picture, samples = maps.make_map(region, resolution, blue_marble, clean, work, borders)
            path = os.path.join(out, region.name + ".png")
            save_png(picture, path)
            # measured on the file as written
            share = maps.registration(np.asarray(Image.open(path).convert("RGB")), samples)
            print(f"{region.name}.png: {share * 100:.2f} % of the pixels have the land/sea class "
                  f"of the GSHHG mask (shorelines '{resolution}', 4 x 4 samples per pixel)")
            if share < MIN_REGISTRATION:
                print(f"  below {MIN_REGISTRATION * 100:.0f} %", file=sys.stderr)
                ok = False
    save_png(overlays.make_grid(), os.path.join(out, "Gitter.png"))
    save_png(overlays.make_labels(), os.path.join(out, "Text.png"))
    save_png(overlays.make_drawing_layer(), os.path.join(out, "zeichne.png"))
    write_bytes(about.about_jpeg(blue_marble), os.path.join(out, "Image1.jpg"))
    write_bytes(about.about_jpeg(blue_marble, "en"), os.path.join(out, "Image1_en.jpg"))
    write_bytes(icon.ico_bytes(), os.path.join(out, "qth.ico"))
    save_png(icon.png_image(), os.path.join(out, "qth.png"))
    print(f"pictures written to {out} in {time.monotonic() - start:.1f} s")
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=ASSETS)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    if not args.check:
        return 0 if make_all(args.out) else 1
    with tempfile.TemporaryDirectory(prefix="mappictures-check-") as scratch:
        ok = make_all(scratch)
        differ = [f for f in FILES if not (os.path.exists(os.path.join(args.out, f))
                  and filecmp.cmp(os.path.join(scratch, f), os.path.join(args.out, f), shallow=False))]
    for f in differ:
        print(f"differs from the freshly made picture: {os.path.join(args.out, f)}")
    if not differ:
        print("all committed pictures are identical to freshly made ones")
    return 0 if ok and not differ else 1


if __name__ == "__main__":
    sys.exit(main())
