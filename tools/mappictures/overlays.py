"""The see-through overlays: field grid (Gitter), field labels (Text), blank drawing layer (zeichne)."""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from common import HEIGHT, LABEL_GREEN, WHITE, WIDTH, font_path, new_indexed, web_index

GRID_INK = (0, 0, 0)


def make_grid():
    """White, with 1-pixel black lines on every 20 degrees of longitude (the field boundaries) and
    every 20 degrees of latitude from 80 N to 80 S; prime meridian and equator 2 pixels wide.
    No line on the picture's edges, so its corners stay white (see-through)."""
    a = np.full((HEIGHT, WIDTH, 3), 255, np.uint8)
    for k in range(1, 18):
        a[:, 40 * k] = GRID_INK
    for k in range(9):
        a[20 + 40 * k, :] = GRID_INK
    a[:, 359] = GRID_INK
    a[179, :] = GRID_INK
    return Image.fromarray(a, "RGB")


def field_letters(i, j):
    return chr(ord("A") + i) + chr(ord("A") + j)


def make_labels():
    """White, with the two letters of each of the 324 locator fields in light green, centred in
    the field's 40 x 20 rectangle. Drawn without anti-aliasing: the picture holds two colours."""
    font = ImageFont.truetype(font_path("DejaVuSans.ttf"), 13)
    mask = Image.new("1", (WIDTH, HEIGHT), 0)
    draw = ImageDraw.Draw(mask)
    draw.fontmode = "1"
    for i in range(18):
        for j in range(18):
            text = field_letters(i, j)
            left, top = 40 * i, 20 * (17 - j)
            x0, y0, x1, y1 = draw.textbbox((0, 0), text, font=font)
            w, h = x1 - x0, y1 - y0
            x = left + (40 - w) // 2 - x0 + 1
            y = top + (20 - h) // 2 - y0
            draw.text((x, y), text, font=font, fill=1)
            bx0, by0, bx1, by1 = draw.textbbox((x, y), text, font=font)
            assert left < bx0 and bx1 <= left + 40 and top < by0 and by1 <= top + 20, (text, bx0, by0)
    ink = np.array(mask, dtype=bool)
    idx = np.full((HEIGHT, WIDTH), web_index(WHITE), np.uint8)
    idx[ink] = web_index(LABEL_GREEN)
    img = Image.fromarray(idx, "P")
    img.putpalette(new_indexed(WHITE).getpalette())
    return img


def make_drawing_layer():
    return new_indexed(WHITE)
