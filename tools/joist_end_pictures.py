#!/usr/bin/env python3
"""Draws the end-detail pictures of the metal-web joist page: the end of a
joist (two timber chords joined by metal webs) on its support, seen from
the side. T/c sup: the top chord rests on the support; B/c sup: the bottom
chord rests on it; Trimmable: a solid timber end that can be cut to length;
Horn: the top chord runs on past the support as a horn. The right-end
pictures are the left ones mirrored. Run it from the repository root; it
writes resources/bitmaps/joist_end_*.png."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from toolbar_pictures import Picture, write_png  # noqa: E402

W, H = 60, 40
OUT = "resources/bitmaps/"
WHITE = (255, 255, 255, 255)
INK = (30, 30, 30, 255)
TIMBER = (222, 184, 135, 255)
TIMBER_EDGE = (139, 69, 19, 255)
STEEL = (110, 115, 125, 255)
WALL = (190, 190, 190, 255)

TOP, BOTTOM = 8, 28
CHORD = 5


def box(p, x0, y0, x1, y1, inside, edge):
    p.fill(x0, y0, x1, y1, inside)
    p.frame(x0, y0, x1, y1, edge)


def draw(kind):
    p = Picture(W, H)
    p.fill(0, 0, W - 1, H - 1, WHITE)
    start = 10 if kind != "horn" else 2
    if kind == "tc":
        # A support reaching up to the top chord.
        box(p, 2, TOP + CHORD + 1, 14, H - 2, WALL, INK)
        start = 4
    elif kind == "horn":
        box(p, 18, BOTTOM + CHORD + 1, 32, H - 2, WALL, INK)
    else:
        box(p, 4, BOTTOM + CHORD + 1, 18, H - 2, WALL, INK)
    box(p, start, TOP, W - 1, TOP + CHORD, TIMBER, TIMBER_EDGE)
    bottom_start = {"tc": 16, "horn": 20}.get(kind, 6)
    box(p, bottom_start, BOTTOM, W - 1, BOTTOM + CHORD, TIMBER, TIMBER_EDGE)
    if kind == "trim":
        box(p, 6, TOP + CHORD + 1, 18, BOTTOM - 1, TIMBER, TIMBER_EDGE)
        first = 18
    else:
        box(p, bottom_start, TOP + CHORD + 1, bottom_start + 3, BOTTOM - 1, TIMBER, TIMBER_EDGE)
        first = bottom_start + 4
    # The metal webs zigzag between the chords.
    x = first
    up = True
    while x + 10 < W:
        y0, y1 = (BOTTOM - 1, TOP + CHORD + 1) if up else (TOP + CHORD + 1, BOTTOM - 1)
        p.line(x, y0, x + 10, y1, STEEL)
        p.line(x + 1, y0, x + 11, y1, STEEL)
        x += 10
        up = not up
    return p


def mirrored(p):
    q = Picture(W, H)
    for y in range(H):
        for x in range(W):
            q.dot(x, y, p.px[y][W - 1 - x])
    return q


for kind in ("tc", "bc", "trim", "horn"):
    left = draw(kind)
    write_png(OUT + "joist_end_%s_left.png" % kind, [left], W, H)
    write_png(OUT + "joist_end_%s_right.png" % kind, [mirrored(left)], W, H)
