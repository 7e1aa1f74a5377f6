#!/usr/bin/env python3
"""Draws the pictures of the steel beam wall plate page: the steel beam in
section with the timber wall plate on its top flange, placed at the front
edge, the centre or the back edge of the beam. The dashed red line is the
reference the plate's adjustment is measured from, the blue arrow the
direction of a positive adjustment. Run it from the repository root; it
writes resources/bitmaps/steelplate_*.png."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from toolbar_pictures import Picture, write_png  # noqa: E402

W, H = 180, 130
OUT = "resources/bitmaps/"
WHITE = (255, 255, 255, 255)
INK = (30, 30, 30, 255)
STEEL = (150, 155, 165, 255)
TIMBER = (222, 184, 135, 255)
TIMBER_EDGE = (139, 69, 19, 255)
RED = (200, 40, 40, 255)
BLUE = (30, 60, 200, 255)
# The beam: flanges 110 wide, 72 deep overall, centred at x 90.
LEFT, RIGHT, TOP, BOTTOM = 35, 145, 50, 122
PLATE_W, PLATE_H = 60, 24


def box(p, x0, y0, x1, y1, inside, edge):
    p.fill(x0, y0, x1, y1, inside)
    p.frame(x0, y0, x1, y1, edge)


def draw(reference, name):
    p = Picture(W, H)
    p.fill(0, 0, W - 1, H - 1, WHITE)
    box(p, LEFT, TOP, RIGHT, TOP + 8, STEEL, INK)
    box(p, LEFT, BOTTOM - 8, RIGHT, BOTTOM, STEEL, INK)
    box(p, 86, TOP + 8, 94, BOTTOM - 8, STEEL, INK)
    if reference == 0:
        x0, ref = LEFT, LEFT
    elif reference == 1:
        x0, ref = 90 - PLATE_W // 2, 90
    else:
        x0, ref = RIGHT - PLATE_W, RIGHT
    box(p, x0, TOP - PLATE_H, x0 + PLATE_W, TOP - 1, TIMBER, TIMBER_EDGE)
    for y in range(6, BOTTOM + 5):
        if y % 7 < 4:
            p.dot(ref, y, RED)
    # A positive adjustment moves the plate inwards from an edge.
    direction = -1 if reference == 2 else 1
    tip = ref + direction * 26
    p.line(ref, 14, tip, 14, BLUE)
    for k in range(6):
        p.line(tip - direction * k, 14 - k, tip - direction * k, 14 + k, BLUE)
    # The plus sign beyond the arrow.
    cx = tip + direction * 9
    p.line(cx - 3, 14, cx + 3, 14, BLUE)
    p.line(cx, 11, cx, 17, BLUE)
    write_png(OUT + "steelplate_" + name + ".png", [p], W, H)


def main():
    for reference, name in ((0, "front"), (1, "centre"), (2, "back")):
        draw(reference, name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
