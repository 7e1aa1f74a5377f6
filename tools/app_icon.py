#!/usr/bin/env python3
"""Draws the program's icon: a white truss on the blue of the splash and
About pictures, in a square with rounded corners, at every size the desktop
asks for (resources/icons/kapviewer-<size>.png); and the icons of the two
document windows, the plan (a house's walls with its trusses laid across)
and the 3D window (a gable house), drawn the same way
(resources/icons/window-plan.png, window-3d.png). The scalable icon
(resources/icons/kapviewer.svg) is the same drawing as the large sizes: the
same square, gradient, chords and webs.

Each size is drawn anew, four by four samples a pixel, so the small ones
stay sharp instead of being shrunk from the large one.
Run from the repository root: tools/app_icon.py
"""
import math
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
TOP = (26, 56, 116)
BOTTOM = (80, 140, 214)
WHITE = (240, 242, 246)


def png(path, w, h, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def truss(size):
    # The chords and webs in units of the icon's side.
    left, right, base, apex = 0.12, 0.88, 0.72, 0.28
    lines = [(left, base, right, base), (left, base, 0.5, apex), (0.5, apex, right, base), (0.5, base, 0.5, apex)]
    webs = 1 if size < 32 else 2
    for i in range(1, webs + 1):
        x = 0.5 - i * (0.5 - left) / (webs + 1)
        for wx in (x, 1 - x):
            lines.append((wx, base, wx, base - (base - apex) * (1 - abs(wx - 0.5) / (0.5 - left))))
    return lines


def plan(size):
    # The walls of a house seen from above and the trusses across them.
    lines = [(0.2, 0.25, 0.8, 0.25), (0.8, 0.25, 0.8, 0.75), (0.8, 0.75, 0.2, 0.75), (0.2, 0.75, 0.2, 0.25)]
    count = 3 if size < 32 else 5
    for i in range(count):
        x = 0.3 + i * 0.4 / (count - 1)
        lines.append((x, 0.18, x, 0.82))
    return lines


def house(size):
    # A gable house in a slanted view: front wall, gable, side wall and roof.
    front = [(0.14, 0.82, 0.5, 0.82), (0.5, 0.82, 0.5, 0.5), (0.5, 0.5, 0.14, 0.5), (0.14, 0.5, 0.14, 0.82)]
    gable = [(0.14, 0.5, 0.32, 0.26), (0.32, 0.26, 0.5, 0.5)]
    side = [(0.5, 0.82, 0.86, 0.7), (0.86, 0.7, 0.86, 0.4), (0.5, 0.5, 0.86, 0.4), (0.32, 0.26, 0.68, 0.16),
            (0.68, 0.16, 0.86, 0.4)]
    return front + gable + side


def draw(size, lines=None):
    lines = lines if lines is not None else truss(size)
    # Chords at least a pixel and a half wide, whatever the size.
    width = max(1.5 / size, 0.045)
    radius = 0.18
    samples = 4
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            cover = 0.0
            ink = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / size
                    v = (y + (sy + 0.5) / samples) / size
                    cx = min(max(u, radius), 1 - radius)
                    cy = min(max(v, radius), 1 - radius)
                    if math.hypot(u - cx, v - cy) > radius:
                        continue
                    cover += 1
                    if any(segment_distance(u, v, *l) <= width / 2 for l in lines):
                        ink += 1
            n = samples * samples
            t = y / max(size - 1, 1)
            back = [TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3)]
            a = ink / cover if cover else 0.0
            colour = [round(back[i] * (1 - a) + WHITE[i] * a) for i in range(3)]
            row += colour + [round(255 * cover / n)]
        rows.append(row)
    return rows


def svg(path, lines):
    # Units of the icon's side, as the pixel drawing takes them, on a
    # 256-unit canvas; the chord width is the large sizes' one.
    side = 256
    width = 0.045 * side
    radius = 0.18 * side
    hexa = lambda c: "#%02x%02x%02x" % c
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (side, side, side, side),
        '  <title>KapViewer</title>',
        '  <defs>',
        '    <linearGradient id="back" x1="0" y1="0" x2="0" y2="1">',
        '      <stop offset="0" stop-color="%s"/>' % hexa(TOP),
        '      <stop offset="1" stop-color="%s"/>' % hexa(BOTTOM),
        '    </linearGradient>',
        '  </defs>',
        '  <rect width="%d" height="%d" rx="%g" ry="%g" fill="url(#back)"/>' % (side, side, radius, radius),
        '  <g stroke="%s" stroke-width="%g" stroke-linecap="round" fill="none">' % (hexa(WHITE), width),
    ]
    for ax, ay, bx, by in lines:
        parts.append('    <line x1="%g" y1="%g" x2="%g" y2="%g"/>' % tuple(round(c * side, 2) for c in (ax, ay, bx, by)))
    parts += ['  </g>', '</svg>', '']
    with open(path, "w") as f:
        f.write("\n".join(parts))


if __name__ == "__main__":
    svg("resources/icons/kapviewer.svg", truss(256))
    for size in SIZES:
        png("resources/icons/kapviewer-%d.png" % size, size, size, draw(size))
    png("resources/icons/window-plan.png", 32, 32, draw(32, plan(32)))
    png("resources/icons/window-3d.png", 32, 32, draw(32, house(32)))
