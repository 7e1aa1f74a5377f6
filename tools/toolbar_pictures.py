#!/usr/bin/env python3
"""Draws the main frame's toolbar picture strips as PNG files.

Each picture is a small pictogram drawn from rectangles and lines, one per
button in the order of the toolbar resource. Pure black stays unused: the
grey pictures of disabled buttons treat it as transparent.
Run from the repository root: tools/toolbar_pictures.py
"""
import struct
import zlib

INK = (40, 40, 48, 255)
PAPER = (250, 250, 250, 255)
BLUE = (40, 90, 200, 255)
YELLOW = (235, 190, 60, 255)
RED = (200, 50, 40, 255)
GREEN = (40, 150, 70, 255)
GREY = (150, 150, 160, 255)


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, c)
            self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, c)
            self.dot(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)


def page(p):
    p.fill(3, 1, 11, 13, PAPER)
    p.frame(3, 1, 11, 13, INK)
    p.line(9, 1, 11, 3, INK)


def new_page(p):
    page(p)
    p.fill(10, 9, 14, 13, YELLOW)
    p.line(12, 8, 12, 14, INK)
    p.line(9, 11, 15, 11, INK)


def folder(p):
    p.fill(1, 4, 6, 5, YELLOW)
    p.fill(1, 5, 14, 12, YELLOW)
    p.frame(1, 5, 14, 12, INK)
    p.line(1, 4, 6, 4, INK)


def disk(p):
    p.fill(2, 1, 13, 13, BLUE)
    p.frame(2, 1, 13, 13, INK)
    p.fill(4, 2, 11, 6, PAPER)
    p.fill(5, 9, 10, 13, GREY)


def printer(p):
    p.fill(4, 1, 11, 5, PAPER)
    p.frame(4, 1, 11, 5, INK)
    p.fill(1, 5, 14, 10, GREY)
    p.frame(1, 5, 14, 10, INK)
    p.fill(4, 9, 11, 13, PAPER)
    p.frame(4, 9, 11, 13, INK)
    p.dot(12, 7, GREEN)


def preview(p):
    page(p)
    p.frame(6, 6, 10, 10, BLUE)
    p.line(10, 10, 13, 13, INK)


def arrow(p, back):
    xs = (12, 4) if back else (3, 11)
    p.line(xs[0], 10, xs[0], 6, BLUE)
    p.line(xs[0], 6, xs[1], 6, BLUE)
    tip = xs[1]
    d = -1 if back else 1
    p.line(tip, 6, tip - 3 * d, 3, BLUE)
    p.line(tip, 6, tip - 3 * d, 9, BLUE)


def question(p):
    p.fill(2, 1, 13, 13, BLUE)
    p.frame(2, 1, 13, 13, INK)
    for x, y in [(6, 4), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8), (7, 11)]:
        p.dot(x, y, PAPER)


def two_pages(p):
    p.fill(1, 1, 8, 11, PAPER)
    p.frame(1, 1, 8, 11, INK)
    p.fill(6, 3, 13, 13, PAPER)
    p.frame(6, 3, 13, 13, INK)


def magnifier(p, plus):
    p.frame(2, 2, 9, 9, INK)
    p.fill(3, 3, 8, 8, PAPER)
    p.line(3, 5, 8, 5, BLUE)
    p.line(3, 6, 8, 6, BLUE)
    if plus:
        p.line(5, 3, 5, 8, BLUE)
        p.line(6, 3, 6, 8, BLUE)
    p.line(9, 9, 13, 13, INK)
    p.line(10, 9, 14, 13, INK)


def cross(p):
    p.line(3, 2, 12, 12, RED)
    p.line(4, 2, 13, 12, RED)
    p.line(12, 2, 3, 12, RED)
    p.line(13, 2, 4, 12, RED)


def drawing_preferences(p):
    # A drawing sheet with lines in the display colours and a ticked box.
    p.fill(1, 1, 18, 18, PAPER)
    p.frame(1, 1, 18, 18, INK)
    p.line(4, 5, 15, 5, BLUE)
    p.line(4, 9, 15, 9, RED)
    p.line(4, 13, 9, 13, GREEN)
    p.fill(10, 10, 17, 17, PAPER)
    p.frame(10, 10, 17, 17, INK)
    p.line(12, 13, 13, 15, GREEN)
    p.line(13, 15, 16, 11, GREEN)


def write_png(path, pictures, w, h):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for pic in pictures:
            for x in range(w):
                row.extend(pic.px[y][x])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", w * len(pictures), h, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def strip(path, painters, w=16, h=15):
    pictures = []
    for paint in painters:
        p = Picture(w, h)
        paint(p)
        pictures.append(p)
    write_png(path, pictures, w, h)


if __name__ == "__main__":
    base = "resources/bitmaps/"
    strip(base + "main_toolbar.png", [new_page, folder, question])
    strip(base + "standard_toolbar.png",
          [new_page, folder, disk, printer, preview, lambda p: arrow(p, True), lambda p: arrow(p, False)])
    strip(base + "mail_display.png", [drawing_preferences], 20, 20)
    strip(base + "preview_toolbar.png",
          [page, two_pages, lambda p: magnifier(p, True), lambda p: magnifier(p, False), printer, cross])
