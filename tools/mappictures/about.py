"""The About picture: a small globe seen from above the North Atlantic, in Blue Marble colours, with
a great-circle path from the home locator JO43VX to North America, and the program's name.
Drawn at four times the size and reduced, then stored as a progressive JPEG (4:2:0)."""

import io
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from common import font_path

W, H = 172, 85
SCALE = 4
CENTRE_LON, CENTRE_LAT = -25.0, 42.0
HOME = (9.791667, 53.979167)     # JO43VX
TARGET = (-74.0, 40.7)           # the North American east coast


def _rotation():
    lo, la = math.radians(CENTRE_LON), math.radians(CENTRE_LAT)
    east = np.array([-math.sin(lo), math.cos(lo), 0.0])
    north = np.array([-math.sin(la) * math.cos(lo), -math.sin(la) * math.sin(lo), math.cos(la)])
    out = np.array([math.cos(la) * math.cos(lo), math.cos(la) * math.sin(lo), math.sin(la)])
    return east, north, out


def _unit(lon, lat):
    lo, la = math.radians(lon), math.radians(lat)
    return np.array([math.cos(la) * math.cos(lo), math.cos(la) * math.sin(lo), math.sin(la)])


def _globe(blue_marble, size):
    """Orthographic view of the earth, size x size pixels, RGBA (outside the disc transparent)."""
    east, north, out = _rotation()
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, -c)
    rr = x * x + y * y
    inside = rr <= 1.0
    z = np.sqrt(np.clip(1 - rr, 0, 1))
    p = x[..., None] * east + y[..., None] * north + z[..., None] * out
    lat = np.degrees(np.arcsin(np.clip(p[..., 2], -1, 1)))
    lon = np.degrees(np.arctan2(p[..., 1], p[..., 0]))
    h, w, _ = blue_marble.shape
    col = np.clip(((lon + 180) / 360 * w).astype(int), 0, w - 1)
    row = np.clip(((90 - lat) / 180 * h).astype(int), 0, h - 1)
    rgb = blue_marble[row, col]
    # a light from the upper left, and a soft darkening towards the rim
    light = np.clip(0.55 + 0.45 * (z * 0.8 + (-x + y) * 0.35), 0.35, 1.1)
    rgb = np.clip(rgb * light[..., None] * 1.15, 0, 255)
    alpha = np.where(inside, 255, 0)
    return np.dstack([rgb, alpha]).astype(np.uint8), (east, north, out)


def _project(lon, lat, frame, size, x0, y0):
    east, north, _ = frame
    p = _unit(lon, lat)
    return (x0 + (p @ east + 1) / 2 * size, y0 + (1 - p @ north) / 2 * size)


def _great_circle(a, b, n=64):
    pa, pb = _unit(*a), _unit(*b)
    omega = math.acos(float(np.clip(pa @ pb, -1, 1)))
    pts = []
    for i in range(n + 1):
        t = i / n
        p = (math.sin((1 - t) * omega) * pa + math.sin(t * omega) * pb) / math.sin(omega)
        pts.append((math.degrees(math.atan2(p[1], p[0])), math.degrees(math.asin(p[2]))))
    return pts


# The subtitle under the name, in the window's languages.
SUBTITLES = {"de": ("Lokator und", "Großkreis"), "en": ("Locator and", "great circle")}


def make_about(blue_marble, language="de"):
    s = SCALE
    img = Image.new("RGB", (W * s, H * s))
    # night-sky background: a vertical gradient from deep blue to near black
    grad = np.linspace(0, 1, H * s)[:, None, None]
    sky = (np.array([18, 40, 92]) * (1 - grad) + np.array([4, 8, 24]) * grad)
    img = Image.fromarray(np.broadcast_to(sky, (H * s, W * s, 3)).astype(np.uint8), "RGB")

    size = 77 * s
    gx, gy = 4 * s, 4 * s
    globe, frame = _globe(blue_marble, size)
    halo = Image.new("L", (size + 8 * s, size + 8 * s), 0)
    ImageDraw.Draw(halo).ellipse((0, 0, size + 8 * s - 1, size + 8 * s - 1), fill=70)
    img.paste((90, 150, 255), (gx - 4 * s, gy - 4 * s), halo)
    img.paste(Image.fromarray(globe, "RGBA"), (gx, gy), Image.fromarray(globe[..., 3], "L"))

    draw = ImageDraw.Draw(img)
    path = [_project(lon, lat, frame, size, gx, gy) for lon, lat in _great_circle(HOME, TARGET)]
    draw.line(path, fill=(255, 255, 0), width=2 * s, joint="curve")
    for lon, lat in (HOME, TARGET):
        px, py = _project(lon, lat, frame, size, gx, gy)
        r = 2.5 * s
        draw.ellipse((px - r, py - r, px + r, py + r), fill=(255, 60, 40))

    big = ImageFont.truetype(font_path("DejaVuSans-Bold.ttf"), 34 * s)
    small = ImageFont.truetype(font_path("DejaVuSans.ttf"), 11 * s)
    tx = 90 * s
    draw.text((tx, 10 * s), "QTH", font=big, fill=(255, 255, 255))
    first, second = SUBTITLES[language]
    draw.text((tx + 2 * s, 54 * s), first, font=small, fill=(200, 220, 255))
    draw.text((tx + 2 * s, 67 * s), second, font=small, fill=(200, 220, 255))
    return img.resize((W, H), Image.LANCZOS)


def about_jpeg(blue_marble, language="de"):
    """Progressive JPEG, JFIF 1.01 at 72 dots per inch, chroma halved in both directions."""
    buf = io.BytesIO()
    make_about(blue_marble, language).save(buf, format="JPEG", quality=88, progressive=True, optimize=True,
                                 subsampling="4:2:0", dpi=(72, 72))
    return buf.getvalue()
