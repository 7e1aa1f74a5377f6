#!/usr/bin/env python3
"""Draws the pictures of the wall panel page. The corner pictures show, in
plan, the end of a wall panel (running left to right) meeting the panel at
the corner (running down): type 0 no corner studs, 1 one stud, 2 two studs,
3 a stud set in by a dimension (the red arrow), 4 three studs in an L, 5 a
solid block. The reduction pictures show a panel in elevation with a truss
resting on it lowered by the reduction, square to the panel and sloping
along it. Run it from the repository root; it writes
resources/bitmaps/wallpanel_*.png."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from toolbar_pictures import Picture, write_png  # noqa: E402

OUT = "resources/bitmaps/"
WHITE = (255, 255, 255, 255)
INK = (30, 30, 30, 255)
TIMBER = (222, 184, 135, 255)
TIMBER_EDGE = (139, 69, 19, 255)
STUD = (190, 120, 60, 255)
RED = (200, 40, 40, 255)
GREY = (200, 200, 200, 255)

CW, CH = 90, 90
# The panel of the page runs from the left to the corner; the other panel
# runs from the corner downwards. Both are 24 pixels thick.
T = 24
X0, X1 = 6, 70
Y0 = 14


def box(p, x0, y0, x1, y1, inside, edge):
    p.fill(x0, y0, x1, y1, inside)
    p.frame(x0, y0, x1, y1, edge)


def corner(kind):
    p = Picture(CW, CH)
    p.fill(0, 0, CW - 1, CH - 1, WHITE)
    # The other panel, greyed, then the panel of the page.
    box(p, X1 - T, Y0, X1, CH - 6, GREY, INK)
    box(p, X0, Y0, X1 - T - 1, Y0 + T, TIMBER, TIMBER_EDGE)
    s = 8
    end = X1 - T - 1
    if kind == 1:
        box(p, end - s, Y0 + 2, end - 1, Y0 + T - 2, STUD, INK)
    elif kind == 2:
        box(p, end - s, Y0 + 2, end - 1, Y0 + T - 2, STUD, INK)
        box(p, end - 2 * s - 1, Y0 + 2, end - s - 1, Y0 + T - 2, STUD, INK)
    elif kind == 3:
        d = 18
        box(p, end - d - s, Y0 + 2, end - d - 1, Y0 + T - 2, STUD, INK)
        y = Y0 + T + 8
        p.line(end - d - 1, y, end, y, RED)
        for k in range(4):
            p.line(end - d - 1 + k, y - k, end - d - 1 + k, y + k, RED)
            p.line(end - k, y - k, end - k, y + k, RED)
    elif kind == 4:
        box(p, end - s, Y0 + 2, end - 1, Y0 + T - 2, STUD, INK)
        box(p, end - 2 * s - 1, Y0 + 2, end - s - 1, Y0 + T - 2, STUD, INK)
        box(p, end - s, Y0 + T + 1, end + T - 2, Y0 + T + s, STUD, INK)
    elif kind == 5:
        box(p, end - 3 * s, Y0 + 2, end - 1, Y0 + T - 2, STUD, INK)
        for x in range(end - 3 * s + 3, end - 1, 4):
            p.line(x, Y0 + 3, x, Y0 + T - 3, TIMBER_EDGE)
    write_png(OUT + "wallpanel_corner%d.png" % kind, [p], CW, CH)


RW, RH = 110, 70


def reduction(sloping):
    p = Picture(RW, RH)
    p.fill(0, 0, RW - 1, RH - 1, WHITE)
    # The panel in elevation: wall plate on top of the studs.
    top = 34
    box(p, 6, top, RW - 7, top + 5, TIMBER, TIMBER_EDGE)
    for x in range(10, RW - 10, 18):
        box(p, x, top + 6, x + 4, RH - 6, STUD, INK)
    box(p, 6, RH - 6, RW - 7, RH - 2, TIMBER, TIMBER_EDGE)
    # The truss resting in the notch cut by the reduction.
    notch = 8
    cx = RW // 2
    p.fill(cx - 8, top, cx + 8, top + notch - 3, WHITE)
    if sloping:
        for k in range(44):
            y = top + notch - 3 - k // 2
            p.line(cx - 22 + k, y - 5, cx - 22 + k, y, TIMBER)
        p.line(cx - 22, top + notch - 3, cx + 22, top + notch - 25, TIMBER_EDGE)
        p.line(cx - 22, top + notch - 8, cx + 22, top + notch - 30, TIMBER_EDGE)
    else:
        box(p, cx - 8, 4, cx + 8, top + notch - 3, TIMBER, TIMBER_EDGE)
    # The reduction measured down from the top of the wall plate.
    x = RW - 16
    p.line(x, top, x, top + notch - 3, RED)
    p.line(x - 4, top, x + 4, top, RED)
    p.line(x - 4, top + notch - 3, x + 4, top + notch - 3, RED)
    name = "sloping" if sloping else "perpendicular"
    write_png(OUT + "wallpanel_reduction_" + name + ".png", [p], RW, RH)


for n in range(6):
    corner(n)
reduction(False)
reduction(True)
