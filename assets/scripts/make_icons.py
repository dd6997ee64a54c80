#!/usr/bin/env python3
"""Draws the application icon, a die showing five on the green felt of a wooden board, as
PNG files of every size the desktop asks for, with nothing but the Python standard library.

    python3 assets/scripts/make_icons.py            # writes assets/icons/quinbo-<size>.png
    python3 assets/scripts/make_icons.py --out DIR  # or elsewhere

Each shape is a signed distance field sampled once per pixel, its edge smoothed over one pixel,
so that every size is drawn for itself (no scaling) and stays crisp down to 16 pixels.
"""

import argparse
import math
import pathlib
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

# The board's wood and the green felt of the game's carpets; the die is the ivory of the
# lightest skins, its pips the dark ink of the menu's cards.
WOOD_LIGHT = (150, 96, 52)
WOOD_DARK = (92, 54, 28)
FELT = (26, 110, 64)
IVORY = (250, 246, 236)
IVORY_SHADE = (206, 198, 184)
PIP = (28, 30, 44)

# Shapes in icon units: (0, 0) is the top-left corner, (1, 1) the bottom-right; y points down.
TILE_MARGIN = 0.03
TILE_RADIUS = 0.19
WOOD_WIDTH = 0.065
DIE_CENTRE = (0.5, 0.485)
DIE_HALF = 0.255
DIE_RADIUS = 0.075
DIE_TURN = math.radians(-11.0)
BEVEL = 0.06
PIP_RADIUS = 0.052
PIP_OFFSET = 0.125
SHADOW_SHIFT = (0.035, 0.05)
SHADOW_SOFTNESS = 0.06
LIGHT = (-0.6, -0.8)  # from the top left, as the game's key light


def rounded_box(x, y, half, radius):
    """Signed distance from (x, y) to a square of that half size centred on the origin."""
    qx = abs(x) - half + radius
    qy = abs(y) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def coverage(distance, pixel):
    """How much of a pixel lies inside a shape, from the distance to its edge."""
    return min(max(0.5 - distance / pixel, 0.0), 1.0)


def mix(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def over(under, colour, alpha):
    """Puts a colour of some opacity over a premultiplied (r, g, b, a) pixel."""
    r, g, b, a = under
    keep = 1.0 - alpha
    return (colour[0] * alpha + r * keep, colour[1] * alpha + g * keep,
            colour[2] * alpha + b * keep, alpha + a * keep)


def to_die(x, y):
    """The die's own frame: centred on the die and turned with it."""
    dx = x - DIE_CENTRE[0]
    dy = y - DIE_CENTRE[1]
    c = math.cos(-DIE_TURN)
    s = math.sin(-DIE_TURN)
    return dx * c - dy * s, dx * s + dy * c


def die_distance(x, y):
    u, v = to_die(x, y)
    return rounded_box(u, v, DIE_HALF, DIE_RADIUS)


PIPS = ((0.0, 0.0), (-1, -1), (1, -1), (-1, 1), (1, 1))


def pip_distance(x, y):
    u, v = to_die(x, y)
    return min(math.hypot(u - px * PIP_OFFSET, v - py * PIP_OFFSET) for px, py in PIPS) \
        - PIP_RADIUS


def die_colour(x, y, inside_depth):
    """The die's face: lit from the top left, its rounded edge brighter towards the light."""
    u, v = to_die(x, y)
    # A gentle fall-off across the face.
    face = (u * LIGHT[0] + v * LIGHT[1]) / (2.0 * DIE_HALF)
    colour = mix(IVORY, IVORY_SHADE, min(max(0.35 - face * 0.6, 0.0), 1.0))
    if inside_depth < BEVEL:
        # The edge's slope: the distance field's gradient is its outward normal.
        step = 1e-4
        nx = die_distance(x + step, y) - die_distance(x - step, y)
        ny = die_distance(x, y + step) - die_distance(x, y - step)
        length = math.hypot(nx, ny) or 1.0
        facing = -(nx * LIGHT[0] + ny * LIGHT[1]) / length
        slope = 1.0 - inside_depth / BEVEL
        slope *= slope
        if facing < 0.0:
            colour = mix(colour, (255, 255, 255), slope * -facing * 0.8)
        else:
            colour = mix(colour, (120, 110, 100), slope * facing * 0.55)
    return colour


def pip_colour(x, y):
    """A hollow: dark, its far rim catching a little light."""
    u, v = to_die(x, y)
    nearest = min(PIPS, key=lambda p: math.hypot(u - p[0] * PIP_OFFSET, v - p[1] * PIP_OFFSET))
    du = (u - nearest[0] * PIP_OFFSET) / PIP_RADIUS
    dv = (v - nearest[1] * PIP_OFFSET) / PIP_RADIUS
    rim = max(0.0, -(du * LIGHT[0] + dv * LIGHT[1])) * math.hypot(du, dv)
    return mix(PIP, (90, 92, 110), min(rim, 1.0) ** 2)


def tile_colour(x, y, pixel):
    """The board: a wooden frame round the felt, the felt lighter under the lamp."""
    d = rounded_box(x - 0.5, y - 0.5, 0.5 - TILE_MARGIN, TILE_RADIUS)
    inner = rounded_box(x - 0.5, y - 0.5, 0.5 - TILE_MARGIN - WOOD_WIDTH,
                        TILE_RADIUS - WOOD_WIDTH * 0.6)
    wood = mix(WOOD_LIGHT, WOOD_DARK, min(max((y - TILE_MARGIN) / (1 - 2 * TILE_MARGIN), 0), 1))
    # A few soft grain lines along the frame.
    wood = mix(wood, WOOD_DARK, 0.18 * (0.5 + 0.5 * math.sin((x * 0.6 + y) * 70.0)))
    lamp = math.hypot(x - 0.42, y - 0.38)
    felt = mix(mix(FELT, (255, 255, 255), max(0.0, 0.22 - lamp * 0.35)), (0, 0, 0),
               min(lamp * 0.45, 0.4))
    # The felt sits a little below the frame: a dark line along its edge.
    felt = mix(felt, (0, 0, 0), 0.45 * max(0.0, 1.0 - max(-inner, 0.0) / 0.02))
    colour = mix(wood, felt, coverage(inner, pixel))
    return colour, coverage(d, pixel)


def shadow_alpha(x, y):
    d = die_distance(x - SHADOW_SHIFT[0], y - SHADOW_SHIFT[1])
    t = min(max(0.5 - d / SHADOW_SOFTNESS, 0.0), 1.0)
    return 0.5 * t * t * (3.0 - 2.0 * t)


def pixel_at(x, y, pixel):
    colour, alpha = tile_colour(x, y, pixel)
    out = over((0.0, 0.0, 0.0, 0.0), colour, alpha)
    if alpha == 0.0:
        return out
    out = over(out, (0, 0, 0), shadow_alpha(x, y) * alpha)
    d = die_distance(x, y)
    die = coverage(d, pixel)
    if die > 0.0:
        out = over(out, die_colour(x, y, max(-d, 0.0)), die)
        pip = coverage(pip_distance(x, y), pixel)
        if pip > 0.0:
            out = over(out, pip_colour(x, y), pip * die)
    return out


def draw(size):
    pixel = 1.0 / size
    rows = []
    for row in range(size):
        line = bytearray([0])  # PNG filter: none
        y = (row + 0.5) * pixel
        for column in range(size):
            r, g, b, a = pixel_at((column + 0.5) * pixel, y, pixel)
            if a > 0.0:
                r, g, b = r / a, g / a, b / a
            line += bytes(min(max(int(round(c)), 0), 255) for c in (r, g, b, a * 255.0))
        rows.append(bytes(line))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default = pathlib.Path(__file__).resolve().parent.parent / "icons"
    parser.add_argument("--out", type=pathlib.Path, default=default)
    parser.add_argument("--sizes", type=int, nargs="*", default=list(SIZES))
    options = parser.parse_args()
    options.out.mkdir(parents=True, exist_ok=True)
    for size in options.sizes:
        path = options.out / f"quinbo-{size}.png"
        path.write_bytes(png(size, draw(size)))
        print(f"{path} {size}x{size}")


if __name__ == "__main__":
    main()
