#!/usr/bin/env python3
"""Draws the pictures of the joist macro on the floor macro page: the bay in
plan between its first and far edges, the joists running between the two
supports, and the letters of the dimension grid where they apply (A the
first joist and the spacing, B the offsets at the two edges, C the
extensions at the supports, Z the joists' level, BO the second rim board),
once with the supports drawn as walls and once as the rim boards of a
built-in support. Run it from the repository root; it writes
resources/bitmaps/joistmacro_*.png through ImageMagick's convert."""

import subprocess
import sys

W, H = 240, 180
OUT = "resources/bitmaps/"


def draw(labels, rim, name):
    cmds = []

    def line(a, b, stroke="black", width=1.2, dash=None):
        s = f"fill none stroke {stroke} stroke-width {width} "
        s += f"stroke-dasharray {dash} " if dash else "stroke-dasharray none "
        cmds.append(s + f"line {a[0]},{a[1]} {b[0]},{b[1]}")

    def text(label, x, y, colour="blue3"):
        cmds.append(f"fill {colour} stroke none font-size 12 text {x},{y} '{label}'")

    # The two supports the joists span between.
    for y in (40, 140):
        if rim:
            cmds.append(f"fill gray80 stroke black stroke-width 1 rectangle 30,{y - 4} 210,{y + 4}")
        else:
            cmds.append(f"fill gray88 stroke gray50 stroke-width 1 rectangle 30,{y - 8} 210,{y + 8}")
    # The first edge (left) and the far edge (right).
    line((40, 25), (40, 155), stroke="gray40", dash="4 3")
    line((200, 25), (200, 155), stroke="gray40", dash="4 3")
    joists = [52, 82, 112, 142, 172, 192]
    for x in joists:
        line((x, 30), (x, 150), stroke="saddlebrown", width=2.5)
    n = dict(labels)
    if "B1" in n:
        text(n["B1"], 41, 98)
    if "A1" in n:
        text(n["A1"], 62, 98)
    if "A2" in n:
        text(n["A2"], 124, 98)
    if "B2" in n:
        text(n["B2"], 176, 98)
    if "C1" in n:
        text(n["C1"], 56, 168)
    if "C2" in n:
        text(n["C2"], 56, 22)
    if "Z" in n:
        text(n["Z"], 214, 94, colour="red3")
    if "BO" in n:
        text(n["BO"], 203, 122)
    args = ["convert", "-size", f"{W}x{H}", "xc:white", "-draw", " ".join(cmds), "-strip",
            OUT + "joistmacro_" + name + ".png"]
    subprocess.run(args, check=True)


def main():
    # Without the extended list: one value for the spacing, the extensions
    # and the level; with it every value of its own.
    basic = {"A1": "A", "A2": "A", "C1": "C", "C2": "C", "Z": "Z", "BO": "BO"}
    edges = {"A1": "A", "A2": "A", "B1": "B", "B2": "B", "C1": "C", "C2": "C", "Z": "Z"}
    full = {k: k for k in ("A1", "A2", "B1", "B2", "C1", "C2", "Z", "BO")}
    for rim, offset in ((False, 0), (True, 10)):
        draw(basic, rim, str(965 + offset))
        draw(edges, rim, str(963 + offset))
        draw(full, rim, str(964 + offset))
    return 0


if __name__ == "__main__":
    sys.exit(main())
