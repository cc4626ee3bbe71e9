"""The application icon: 32 x 32 pixels, the 16 standard colours, "QTH" in heavy black letters
above the home locator "jo43vx", drawn pixel by pixel so it stays crisp at its only size."""

import struct

from PIL import Image

# The 16 standard colours, in the usual order of a 4-bit palette.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, WHITE, YELLOW = 0, 4, 7, 8, 15, 11

# Heavy capitals, 9 x 11 (the Q's tail hangs below).
BIG = {
    "Q": [
        ".#######.",
        "#########",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "#########",
        ".#######.",
        ".....###.",
        "......###",
    ],
    "T": [
        "#########",
        "#########",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
        "...###...",
    ],
    "H": [
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "#########",
        "#########",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
        "###...###",
    ],
}

# Small letters and digits: digits 7 rows high, lower case 5 rows with 2 rows of descender.
SMALL = {
    "j": [".#", "..", ".#", ".#", ".#", ".#", ".#", ".#", "#."],
    "o": ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##."],
    "4": ["..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."],
    "3": ["###.", "...#", "...#", ".##.", "...#", "...#", "###."],
    "v": [".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
}


def _blit(px, glyph, x0, y0, colour):
    for dy, row in enumerate(glyph):
        for dx, c in enumerate(row):
            if c == "#":
                px[y0 + dy][x0 + dx] = colour


def icon_indices():
    """32 rows of 32 palette indices and the see-through mask (True = transparent)."""
    px = [[WHITE] * 32 for _ in range(32)]
    transparent = [[False] * 32 for _ in range(32)]
    # A white tile with a grey rim and cut corners, see-through outside.
    for y in range(32):
        for x in range(32):
            edge = x in (0, 31) or y in (0, 31)
            corner = min(x, 31 - x) + min(y, 31 - y) < 2
            if corner:
                transparent[y][x] = True
                px[y][x] = BLACK
            elif edge or min(x, 31 - x) + min(y, 31 - y) == 2:
                px[y][x] = GREY if edge or (min(x, 31 - x) == 1 and min(y, 31 - y) == 1) else WHITE
    # A yellow band behind the locator.
    for y in range(18, 29):
        for x in range(1, 31):
            px[y][x] = YELLOW
    x = 2
    for ch in "QTH":
        _blit(px, BIG[ch], x, 3, BLACK)
        x += 10
    x = 2
    for ch in "jo43vx":
        _blit(px, SMALL[ch], x, 19, NAVY)
        x += len(SMALL[ch][0]) + 1
    assert x - 1 <= 31
    return px, transparent


def icon_image():
    px, transparent = icon_indices()
    img = Image.new("P", (32, 32))
    img.putpalette([c for rgb in VGA16 for c in rgb])
    img.putdata([v for row in px for v in row])
    return img, transparent


def png_image():
    img, transparent = icon_image()
    rgba = img.convert("RGBA")
    for y in range(32):
        for x in range(32):
            if transparent[y][x]:
                rgba.putpixel((x, y), (0, 0, 0, 0))
    return rgba


def ico_bytes():
    """A classic icon file: one 32 x 32 image, 4 bits per pixel with a 16-colour palette and a
    1-bit see-through mask (the form every icon reader understands)."""
    px, transparent = icon_indices()
    xor_rows = []
    for row in reversed(px):  # bottom-up
        xor_rows.append(bytes((row[i] << 4) | row[i + 1] for i in range(0, 32, 2)))
    and_rows = []
    for row in reversed(transparent):
        bits = 0
        for v in row:
            bits = (bits << 1) | int(v)
        and_rows.append(bits.to_bytes(4, "big"))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA16)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, 0, 0, 0, 16, 0)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image
