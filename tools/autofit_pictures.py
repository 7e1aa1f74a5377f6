#!/usr/bin/env python3
"""Draws the pictures of the truss sheet's Autofit page: the heel joint of
each kind the heel-joint combos list (the left end of a truss on its wall,
seen from the side), the rafter end of each overhang kind, the ceiling level
and the ceiling pitch, and the support height under a raised tie or scissor
truss. The right-hand heel and overhang pictures are these drawn mirrored by
the page. Run it from the repository root; it writes
resources/bitmaps/autofit_*.png."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from toolbar_pictures import Picture, write_png  # noqa: E402

W, H = 80, 50
OUT = "resources/bitmaps/"
WHITE = (255, 255, 255, 255)
INK = (30, 30, 30, 255)
TIMBER = (222, 184, 135, 255)
WALL = (190, 190, 190, 255)
MARK = (40, 90, 200, 255)

SLOPE = math.radians(27)
T = 7.0  # member depth across the member


def inside(pts, x, y):
    n, c = len(pts), False
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            c = not c
    return c


def member(p, pts, edge=INK):
    xs, ys = [q[0] for q in pts], [q[1] for q in pts]
    for y in range(max(0, int(min(ys))), min(p.h, int(max(ys)) + 1)):
        for x in range(max(0, int(min(xs))), min(p.w, int(max(xs)) + 1)):
            if inside(pts, x + 0.5, y + 0.5):
                p.dot(x, y, TIMBER)
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
        p.line(round(x0), round(y0), round(x1), round(y1), edge)


def wall(p, x0, y0, x1, y1):
    p.fill(x0, y0, x1, y1, WALL)
    p.frame(x0, y0, x1, y1, INK)


def blank():
    p = Picture(W, H)
    p.fill(0, 0, W - 1, H - 1, WHITE)
    return p


def lower(x, x0, y0):
    """The lower edge of a rafter that passes through (x0, y0)."""
    return y0 - math.tan(SLOPE) * (x - x0)


def rafter_top(x, x0, y0):
    return lower(x, x0, y0) - T / math.cos(SLOPE)


def x_on_lower(y, x0, y0):
    return x0 + (y0 - y) / math.tan(SLOPE)


def x_on_top(y, x0, y0):
    return x_on_lower(y + T / math.cos(SLOPE), x0, y0)


# ---- heel joints ----------------------------------------------------------

WALL_TOP = 38
CHORD = 6


def heel(kind):
    p = blank()
    wall(p, 6, WALL_TOP, 26, H - 1)
    bc_top = WALL_TOP - CHORD
    # Where the top chord's lower edge meets the bottom chord's top.
    x_meet, bc_start = 10, 6
    end = W - 1
    if kind in (1, 3):
        # French heel on the top chord: it runs down onto the wall and the
        # bottom chord stops inside it.
        bc_start = 22
        x0, y0 = 8, WALL_TOP
    elif kind in (2, 4):
        # French heel on the bottom chord: the top chord sits back on it.
        x0, y0 = 18, bc_top
    elif kind in (5, 6):
        x0, y0 = 12, bc_top - 10
    else:
        x0, y0 = x_meet, bc_top
    member(p, [(bc_start, bc_top), (end, bc_top), (end, WALL_TOP - 1), (bc_start, WALL_TOP - 1)])
    far = end
    tc = [(far, lower(far, x0, y0)), (far, rafter_top(far, x0, y0))]
    if kind in (3, 4):
        # The end cut square to the chord.
        nx, ny = -math.sin(SLOPE), -math.cos(SLOPE)
        tc += [(x0 + nx * T, y0 + ny * T), (x0, y0)]
    elif kind == 6:
        # A butt cut: the chord ends level on the stub's top.
        xt = x_on_top(y0 - 2, x0, y0)
        tc += [(xt, y0 - 2), (x0 - 6, y0 - 2), (x0 - 6, y0), (x0, y0)]
    else:
        tc += [(x0, rafter_top(x0, x0, y0)), (x0, y0)]
    member(p, tc)
    if kind in (5, 6):
        top = y0 if kind == 5 else y0 - 2
        member(p, [(x0 - 6, top), (x0, lower(x0, x0, y0) if kind == 5 else top), (x0, bc_top), (x0 - 6, bc_top)])
    # The joint's plate.
    if kind != 0:
        p.frame(round(x0) - 2, bc_top - 6, round(x0) + 10, WALL_TOP - 2, MARK)
    return p


# ---- overhangs ------------------------------------------------------------

RX0, RY0 = 36, 30  # the rafter's lower edge passes over the wall's outer top


def overhang(kind):
    p = blank()
    wall(p, 30, RY0 + 1, 48, H - 1)
    # A level cut reaches back along the top edge: its end starts later.
    end = 26.0 if kind == 3 else 12.0
    far = W - 1
    lo = lambda x: lower(x, RX0, RY0)  # noqa: E731
    hi = lambda x: rafter_top(x, RX0, RY0)  # noqa: E731
    pts = [(far, lo(far)), (far, hi(far))]
    mid = (lo(end) + hi(end)) / 2.0
    nx, ny = -math.sin(SLOPE), -math.cos(SLOPE)
    if kind == 1:
        pts += [(end, hi(end)), (end, lo(end))]
    elif kind == 2:
        pts += [(end + nx * T, lo(end) + ny * T), (end, lo(end))]
    elif kind == 3:
        y = lo(end)
        pts += [(x_on_top(y, RX0, RY0), y), (end, y)]
    elif kind == 4:
        pts += [(end, hi(end)), (end, mid), (x_on_lower(mid, RX0, RY0), mid)]
    elif kind == 5:
        top = (end + nx * T, lo(end) + ny * T)
        # Square from the top edge down to half the depth, then level.
        half = (top[0] - nx * T / 2, top[1] - ny * T / 2)
        pts += [top, half, (x_on_lower(half[1], RX0, RY0), half[1])]
    else:
        pts += [(end, hi(end)), (end, lo(end))]
    member(p, pts)
    if kind != 0:
        # The cut itself, marked.
        cut = pts[2:]
        for (x0, y0), (x1, y1) in zip(cut, cut[1:]):
            for d in (0, 1):
                p.line(round(x0) - d, round(y0), round(x1) - d, round(y1), MARK)
    return p


# ---- ceiling level, ceiling pitch, raised-tie support ---------------------


def dimension(p, x, y0, y1):
    p.line(x, y0, x, y1, MARK)
    p.line(x - 2, y0, x + 2, y0, MARK)
    p.line(x - 2, y1, x + 2, y1, MARK)


def ceiling_level():
    p = blank()
    wall(p, 8, 36, 22, H - 1)
    member(p, [(8, 35), (W - 1, 35 - math.tan(SLOPE) * (W - 9)), (W - 1, 35 - math.tan(SLOPE) * (W - 9) - 8),
               (8, 27)])
    member(p, [(22, 18), (W - 1, 18), (W - 1, 23), (22, 23)])
    dimension(p, 30, 23, 36)
    p.line(26, 36, 34, 36, MARK)
    return p


def ceiling_pitch():
    p = blank()
    wall(p, 8, 36, 22, H - 1)
    member(p, [(8, 35), (W - 1, 35 - math.tan(SLOPE) * (W - 9)), (W - 1, 35 - math.tan(SLOPE) * (W - 9) - 8),
               (8, 27)])
    c = math.radians(12)
    member(p, [(20, 33), (W - 1, 33 - math.tan(c) * (W - 21)), (W - 1, 33 - math.tan(c) * (W - 21) - 5), (20, 28)])
    p.line(20, 33, 50, 33, MARK)
    for i in range(13):
        a = c * i / 12
        p.dot(round(20 + 24 * math.cos(a)), round(33 - 24 * math.sin(a)), MARK)
    return p


def raised_tie_support():
    p = blank()
    wall(p, 8, 30, 20, H - 4)
    p.line(0, H - 4, W - 1, H - 4, INK)
    member(p, [(6, 29), (W - 1, 29 - math.tan(SLOPE) * (W - 7)), (W - 1, 29 - math.tan(SLOPE) * (W - 7) - 8),
               (6, 21)])
    member(p, [(22, 14), (W - 1, 14), (W - 1, 19), (22, 19)])
    dimension(p, 28, 30, H - 4)
    return p


for i in range(7):
    write_png(OUT + "autofit_heel_%d.png" % i, [heel(i)], W, H)
for i in range(6):
    write_png(OUT + "autofit_overhang_%d.png" % i, [overhang(i)], W, H)
write_png(OUT + "autofit_ceiling_level.png", [ceiling_level()], W, H)
write_png(OUT + "autofit_ceiling_pitch.png", [ceiling_pitch()], W, H)
write_png(OUT + "autofit_raised_tie_support.png", [raised_tie_support()], W, H)
