"""The world map (Karte1) and the Europe map (europa).

Land and water come from the GSHHG shorelines through GMT: a land mask sampled 4 x 4 inside every
picture pixel (pixel registration), a pixel being land when more than half of its 16 samples are
land. Lakes, and ponds on islands in lakes, count as water, so they get the flat sea blue. The land
colours come from NASA's Blue Marble, sampled only where both GSHHG and the image itself show land,
so no sea colour bleeds into the coasts; land pixels without such a sample take the colours of their
neighbours. The Europe map gets the national borders of GMT's border data as 1-pixel lines.
"""

import os
import subprocess

import numpy as np
from PIL import Image

from common import HEIGHT, SEA, WIDTH, YELLOW

BLUE_MARBLE = "/usr/share/marble/data/maps/earth/bluemarble/bluemarble.jpg"
SUB = 4  # mask samples per pixel and direction

ICE = np.array([222.0, 224.0, 238.0])
FRAME_DARK = (90, 90, 90)
FRAME_SEA = (0, 0, 120)
FRAME_BOTTOM = [(202, 202, 202), (244, 244, 244)]


class Region:
    def __init__(self, name, west, north, px_per_deg):
        self.name = name
        self.west = west
        self.north = north
        self.ppd = px_per_deg
        self.east = west + WIDTH / px_per_deg
        self.south = north - HEIGHT / px_per_deg

    def gmt_region(self):
        return f"-R{self.west:g}/{self.east:g}/{self.south:g}/{self.north:g}"


WORLD = Region("Karte1", -180.0, 90.0, 2)
EUROPE = Region("europa", -18.0, 74.625, 8)


def gmt(args, workdir):
    """Runs one GMT command in the scratch folder (GMT leaves its history file in the working
    directory) and returns its standard output."""
    env = dict(os.environ, GMT_TMPDIR=workdir, GMT_USERDIR=workdir, LC_ALL="C")
    r = subprocess.run(["gmt", *args], cwd=workdir, env=env, capture_output=True, check=False)
    if r.returncode != 0:
        raise SystemExit(f"gmt {' '.join(args)} failed:\n{r.stderr.decode(errors='replace')}")
    return r.stdout


def land_samples(region, resolution, workdir):
    """GSHHG land mask at SUB x SUB samples per pixel, rows from north to south: True = land."""
    inc = 1.0 / (region.ppd * SUB)
    grid = os.path.join(workdir, region.name + "-mask.nc")
    gmt(["grdlandmask", region.gmt_region(), f"-I{inc:.10g}", "-r", f"-D{resolution}",
         "-N0/1/0/1/0", f"-G{grid}"], workdir)
    raw = gmt(["grd2xyz", grid, "-ZTLc"], workdir)
    mask = np.frombuffer(raw, dtype=np.int8).reshape(HEIGHT * SUB, WIDTH * SUB)
    return mask != 0


def majority_land(samples):
    """A pixel is land when more than half of its samples are land (a tie counts as water)."""
    counts = samples.reshape(HEIGHT, SUB, WIDTH, SUB).sum(axis=(1, 3))
    return counts > SUB * SUB // 2


def load_blue_marble():
    img = Image.open(BLUE_MARBLE).convert("RGB")
    return np.asarray(img, dtype=np.float64)


def clean_land(blue_marble):
    """Blue Marble pixels that show land and have no water among their 8 neighbours: along the
    coasts the photograph blends land and sea into grey-blue, which must not colour the land."""
    water = looks_like_water(blue_marble)
    near_water = water.copy()
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            near_water |= np.roll(water, (dy, dx), (0, 1))
    return (~near_water).astype(np.float64)[..., None]


def sample_bilinear(src, lons, lats):
    """Bilinear samples of an equirectangular whole-earth picture (column 0 at 180 W, row 0 at
    90 N) at the given degrees; longitudes wrap, latitudes clamp at the poles."""
    h, w, _ = src.shape
    fx = (lons + 180.0) * (w / 360.0) - 0.5
    fy = (90.0 - lats) * (h / 180.0) - 0.5
    x0 = np.floor(fx).astype(np.int64)
    y0 = np.floor(fy).astype(np.int64)
    tx = (fx - x0)[..., None]
    ty = (fy - y0)[..., None]
    x1 = (x0 + 1) % w
    x0 %= w
    y1 = np.clip(y0 + 1, 0, h - 1)
    y0 = np.clip(y0, 0, h - 1)
    top = src[y0, x0] * (1 - tx) + src[y0, x1] * tx
    bottom = src[y1, x0] * (1 - tx) + src[y1, x1] * tx
    return top * (1 - ty) + bottom * ty


def looks_like_water(rgb):
    """Blue Marble's own water, or no data at all: bluer than it is red and green, unless bright
    like snow and ice, or next to black (the photograph's gaps off Antarctica)."""
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    snow = (r > 170) & (g > 170)
    blue = (b > r + 12) & (b > g) & ~snow
    return blue | (rgb.max(axis=-1) < 20)


def fill_from_neighbours(colour, known, wrap_lon):
    """Spreads the known colours ring by ring over the whole picture (each unknown pixel takes the
    mean of its known 8-neighbours), so every pixel gets the colour of the nearest coloured land:
    a coast pixel that the photograph shows as water, or an island too small for it."""
    colour = colour.copy()
    known = known.copy()
    h, w = known.shape
    if not known.any():
        raise SystemExit("no land colour found in the relief picture")
    while not known.all():
        acc = np.zeros_like(colour)
        cnt = np.zeros((h, w))
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if dx == 0 and dy == 0:
                    continue
                k = np.roll(known, (dy, dx), (0, 1))
                c = np.roll(colour, (dy, dx), (0, 1))
                # no wrap-around between the top and bottom rows
                if dy == 1:
                    k[0, :] = False
                if dy == -1:
                    k[-1, :] = False
                # nor between the left and right edges, unless the picture goes round the earth
                if dx == 1 and not wrap_lon:
                    k[:, 0] = False
                if dx == -1 and not wrap_lon:
                    k[:, -1] = False
                acc += c * k[..., None]
                cnt += k
        grow = ~known & (cnt > 0)
        colour[grow] = acc[grow] / cnt[grow][..., None]
        known |= grow
    return colour


def pale_ice(rgb):
    """Snow and ice, nearly white in the photograph, become a pale grey-blue so they read as ice
    next to the white overlays; the shading of the ice sheet is kept."""
    lo = rgb.min(axis=-1)
    t = np.clip((lo - 150.0) / 60.0, 0.0, 1.0)[..., None]
    shade = np.clip(rgb.mean(axis=-1) / 235.0, 0.82, 1.0)[..., None]
    return rgb * (1 - t) + ICE * shade * t


def relief_colours(region, samples, blue_marble, clean):
    """Mean Blue Marble colour over the samples of each pixel that are land in GSHHG and lie
    between clean land pixels of the photograph; `known` tells which pixels got any."""
    step = 1.0 / (region.ppd * SUB)
    lons = region.west + (np.arange(WIDTH * SUB) + 0.5) * step
    lats = region.north - (np.arange(HEIGHT * SUB) + 0.5) * step
    lon_grid, lat_grid = np.meshgrid(lons, lats)
    rgb = sample_bilinear(blue_marble, lon_grid, lat_grid)
    all_clean = sample_bilinear(clean, lon_grid, lat_grid)[..., 0] > 0.999
    weight = (samples & all_clean).astype(np.float64)
    acc = (rgb * weight[..., None]).reshape(HEIGHT, SUB, WIDTH, SUB, 3).sum(axis=(1, 3))
    cnt = weight.reshape(HEIGHT, SUB, WIDTH, SUB).sum(axis=(1, 3))
    known = cnt > 0
    colour = np.zeros((HEIGHT, WIDTH, 3))
    colour[known] = acc[known] / cnt[known][..., None]
    return colour, known


def compose(land, colour):
    out = np.empty((HEIGHT, WIDTH, 3), np.uint8)
    land_rgb = np.clip(np.rint(pale_ice(colour)), 0, 255).astype(np.uint8)
    out[land] = land_rgb[land]
    # The flat sea blue marks water and nothing else.
    is_sea_colour = np.all(out == SEA, axis=-1) & land
    out[is_sea_colour] = (0, 0, 205)
    out[~land] = SEA
    return out


def border_lines(region, resolution, workdir):
    """National borders as polylines in picture pixels (u across, v down, continuous)."""
    text = gmt(["coast", region.gmt_region(), f"-D{resolution}", "-N1", "-M"], workdir).decode()
    lines, cur = [], []
    for row in text.splitlines():
        if row.startswith(">"):
            if len(cur) > 1:
                lines.append(cur)
            cur = []
            continue
        lon, lat = (float(v) for v in row.split()[:2])
        cur.append(((lon - region.west) * region.ppd, (region.north - lat) * region.ppd))
    if len(cur) > 1:
        lines.append(cur)
    return lines


def simplify(line, tolerance):
    """Douglas-Peucker: drops the points that lie within `tolerance` pixels of the straight line
    between their neighbours, so wiggles smaller than a pixel do not thicken the drawn line."""
    keep = [False] * len(line)
    keep[0] = keep[-1] = True
    stack = [(0, len(line) - 1)]
    while stack:
        a, b = stack.pop()
        (xa, ya), (xb, yb) = line[a], line[b]
        dx, dy = xb - xa, yb - ya
        norm = (dx * dx + dy * dy) ** 0.5
        worst, worst_i = -1.0, -1
        for i in range(a + 1, b):
            x, y = line[i]
            if norm == 0:
                d = ((x - xa) ** 2 + (y - ya) ** 2) ** 0.5
            else:
                d = abs(dy * (x - xa) - dx * (y - ya)) / norm
            if d > worst:
                worst, worst_i = d, i
        if worst > tolerance:
            keep[worst_i] = True
            stack += [(a, worst_i), (worst_i, b)]
    return [p for p, k in zip(line, keep) if k]


def rasterise_lines(lines):
    """1-pixel, 8-connected lines (Bresenham) through the pixels that hold the polyline points."""
    hit = np.zeros((HEIGHT, WIDTH), bool)
    for line in lines:
        line = simplify(line, 0.5)
        pts = [(int(np.floor(u)), int(np.floor(v))) for u, v in line]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            dx, dy = abs(x1 - x0), -abs(y1 - y0)
            sx, sy = (1 if x1 > x0 else -1), (1 if y1 > y0 else -1)
            err = dx + dy
            while True:
                if 0 <= x0 < WIDTH and 0 <= y0 < HEIGHT:
                    hit[y0, x0] = True
                if x0 == x1 and y0 == y1:
                    break
                e2 = 2 * err
                if e2 >= dy:
                    err += dy
                    x0 += sx
                if e2 <= dx:
                    err += dx
                    y0 += sy
    return thin(hit)


def thin(mask):
    """Zhang-Suen thinning: where lines meet or double back, the drawn pixels form 2-pixel-thick
    clumps; this strips them to single-pixel lines without breaking any line or shortening ends."""
    m = np.pad(mask, 1).astype(np.uint8)
    while True:
        changed = False
        for step in (0, 1):
            p2, p3, p4 = m[:-2, 1:-1], m[:-2, 2:], m[1:-1, 2:]
            p5, p6, p7 = m[2:, 2:], m[2:, 1:-1], m[2:, :-2]
            p8, p9 = m[1:-1, :-2], m[:-2, :-2]
            ring = [p2, p3, p4, p5, p6, p7, p8, p9, p2]
            b = sum(ring[:8])
            a = sum(((ring[i] == 0) & (ring[i + 1] == 1)).astype(np.uint8) for i in range(8))
            if step == 0:
                c1, c2 = p2 * p4 * p6, p4 * p6 * p8
            else:
                c1, c2 = p2 * p4 * p8, p2 * p6 * p8
            centre = m[1:-1, 1:-1]
            drop = (centre == 1) & (b >= 2) & (b <= 6) & (a == 1) & (c1 == 0) & (c2 == 0)
            if drop.any():
                centre[drop] = 0
                changed = True
        if not changed:
            return m[1:-1, 1:-1].astype(bool)


def add_world_frame(out):
    """The frame of the world map: a dark grey left line, a darker sea next to it and two light
    grey lines along the bottom."""
    sea_col1 = np.all(out[:, 1] == SEA, axis=-1)
    out[sea_col1, 1] = FRAME_SEA
    out[:, 0] = FRAME_DARK
    out[HEIGHT - 2, :] = FRAME_BOTTOM[0]
    out[HEIGHT - 1, :] = FRAME_BOTTOM[1]


def registration(picture, samples):
    """Share of pixels whose class in the picture (sea = exactly the sea blue) agrees with the
    GSHHG majority class of its 4 x 4 samples."""
    sea_in_picture = np.all(picture == SEA, axis=-1)
    return float(np.mean(sea_in_picture == ~majority_land(samples)))


def make_map(region, resolution, blue_marble, clean, workdir, with_borders):
    samples = land_samples(region, resolution, workdir)
    land = majority_land(samples)
    colour, known = relief_colours(region, samples, blue_marble, clean)
    colour = fill_from_neighbours(colour, known & land, wrap_lon=region.east - region.west >= 360)
    out = compose(land, colour)
    if with_borders:
        # Borders on land only: water keeps its one blue, and a border never spills into the sea.
        border = rasterise_lines(border_lines(region, resolution, workdir)) & land
        out[border] = YELLOW
    else:
        add_world_frame(out)
    return Image.fromarray(out, "RGB"), samples
