#!/usr/bin/env python3
"""Draws the truss list's state pictures (bitmap 2522) as one PNG strip.

Eight pictures of 13 x 13 pixels, by state image index: 0 none, 1 no design
file, 2 needs design, 3 and 4 designed, 4 and 5 also the two kinds of failed
check, 6 the next design state, 7 the truss has its PDF document. Pure black
is the mask colour: it is the background and stays out of every picture.
Run from the repository root: tools/truss_state_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from toolbar_pictures import write_png  # noqa: E402

SIZE = 13
BLACK = (0, 0, 0, 255)
INK = (40, 40, 48, 255)
GREY = (128, 128, 128, 255)
PAPER = (255, 255, 255, 255)
YELLOW = (250, 210, 40, 255)
GREEN = (40, 170, 60, 255)
RED = (210, 40, 40, 255)
ORANGE = (240, 140, 30, 255)
BLUE = (50, 110, 210, 255)


class Picture:
    def __init__(self):
        self.px = [[BLACK] * SIZE for _ in range(SIZE)]

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.px[y0][x] = self.px[y1][x] = c
        for y in range(y0, y1 + 1):
            self.px[y][x0] = self.px[y][x1] = c

    def dot(self, x, y, c):
        self.px[y][x] = c

    def box(self, c):
        self.fill(1, 1, 11, 11, c)
        self.frame(1, 1, 11, 11, INK)


def none(p):
    pass


def no_design(p):
    p.box(PAPER)
    p.frame(1, 1, 11, 11, GREY)


def needs_design(p):
    p.box(YELLOW)
    for x in range(4, 9):
        p.dot(x, 6, INK)


def designed(p):
    p.box(GREEN)
    for x, y in ((3, 6), (4, 7), (5, 8), (6, 7), (7, 6), (8, 5), (9, 4)):
        p.dot(x, y, PAPER)
        p.dot(x, y - 1, PAPER)


def failed(p):
    p.box(RED)
    for i in range(4, 9):
        p.dot(i, i, PAPER)
        p.dot(12 - i, i, PAPER)


def failed_light(p):
    p.box(ORANGE)
    p.fill(6, 3, 6, 7, PAPER)
    p.dot(6, 9, PAPER)


def next_state(p):
    p.box(BLUE)
    p.fill(4, 4, 8, 8, PAPER)


def has_pdf(p):
    p.fill(2, 1, 10, 11, PAPER)
    p.frame(2, 1, 10, 11, INK)
    p.fill(3, 7, 9, 10, RED)


if __name__ == "__main__":
    pictures = []
    for paint in (none, no_design, needs_design, designed, failed, failed_light, next_state, has_pdf):
        p = Picture()
        paint(p)
        pictures.append(p)
    write_png("resources/bitmaps/truss_states.png", pictures, SIZE, SIZE)
