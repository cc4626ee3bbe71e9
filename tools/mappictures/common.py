"""Shared helpers: picture geometry, palettes and deterministic file writing."""

import io
import os

from PIL import Image

WIDTH, HEIGHT = 720, 360

WHITE = (255, 255, 255)
SEA = (0, 0, 206)
YELLOW = (255, 255, 0)
LABEL_GREEN = (204, 255, 204)


def web_palette():
    """The 256-entry palette of the see-through layers: a 6 x 6 x 6 colour cube
    (entry = 36 * green + 6 * red + blue, levels 0, 51, ..., 255) and 40 black entries,
    so white is entry 215, yellow 210 and the label green 208."""
    levels = [0, 51, 102, 153, 204, 255]
    pal = []
    for g in levels:
        for r in levels:
            for b in levels:
                pal += [r, g, b]
    pal += [0, 0, 0] * 40
    return pal


def web_index(rgb):
    r, g, b = (v // 51 for v in rgb)
    assert all(v % 51 == 0 for v in rgb), rgb
    return 36 * g + 6 * r + b


def save_png(img, path):
    """PNG without time stamps or other varying chunks, written only when the bytes change,
    so a re-run leaves the files (and their modification times) alone."""
    buf = io.BytesIO()
    img.save(buf, format="PNG", compress_level=9, optimize=False)
    write_bytes(buf.getvalue(), path)


def write_bytes(data, path):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def font_path(name):
    for d in ("/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"):
        p = os.path.join(d, name)
        if os.path.exists(p):
            return p
    raise SystemExit(f"font {name} not found (package fonts-dejavu-core)")


def new_indexed(fill_rgb):
    img = Image.new("P", (WIDTH, HEIGHT), web_index(fill_rgb))
    img.putpalette(web_palette())
    return img
