#!/usr/bin/env python3
"""Draws the pictures of the roof surface macros: each roof shape in plan
with its walls dashed, its ridges, hips and valleys, and the letters of its
dimension grid where they apply (A, B overhangs; G, H pitches; M, N, Z hip
ends; C cheek widths), plus the placement pictures with the points to pick
in their order. Run it from the repository root; it writes
resources/bitmaps/planemacro_*.png through ImageMagick's convert, and the
basic and extended pictures of the component's macro pages into
xamlcontrols/planemacro/Images/."""

import subprocess
import sys

W, H = 240, 180
OUT = "resources/bitmaps/"
PAGES = "xamlcontrols/planemacro/Images/"


class Picture:
    def __init__(self):
        self.cmds = []

    def poly(self, pts, fill="none", stroke="black", width=1.5, dash=None):
        s = f"fill {fill} stroke {stroke} stroke-width {width} "
        s += f"stroke-dasharray {dash} " if dash else "stroke-dasharray none "
        s += "polygon " + " ".join(f"{x},{y}" for x, y in pts)
        self.cmds.append(s)

    def line(self, a, b, stroke="black", width=1.2, dash=None):
        s = f"fill none stroke {stroke} stroke-width {width} "
        s += f"stroke-dasharray {dash} " if dash else "stroke-dasharray none "
        s += f"line {a[0]},{a[1]} {b[0]},{b[1]}"
        self.cmds.append(s)

    def walls(self, pts):
        if len(pts) == 2:
            self.line(pts[0], pts[1], stroke="gray50", width=1, dash="4 3")
        else:
            self.poly(pts, stroke="gray50", width=1, dash="4 3")

    def text(self, label, x, y, colour="blue3"):
        self.cmds.append(f"fill {colour} stroke none font-size 12 text {x},{y} '{label}'")

    # A slope arrow pointing down the roof, with the pitch's letter beside it.
    def pitch(self, label, x, y, dx, dy):
        tip = (x + dx * 14, y + dy * 14)
        self.line((x, y), tip, stroke="red3", width=1.2)
        px, py = -dy, dx
        self.poly([tip, (tip[0] - dx * 5 + px * 3, tip[1] - dy * 5 + py * 3),
                   (tip[0] - dx * 5 - px * 3, tip[1] - dy * 5 - py * 3)], fill="red3", stroke="red3", width=1)
        self.text(label, x + 4 - (10 if dx < 0 else 0), y - 3, colour="red3")

    def point(self, n, x, y):
        self.cmds.append(f"fill black stroke none circle {x},{y} {x + 3},{y}")
        self.text(str(n), x + 5, y - 4, colour="black")

    def existing_roof(self, y):
        self.poly([(0, 0), (W, 0), (W, y), (0, y)], fill="gray88", stroke="gray60", width=1)

    def save(self, name, path=None):
        args = ["convert", "-size", f"{W}x{H}", "xc:white", "-draw", " ".join(self.cmds), "-strip",
                path or OUT + "planemacro_" + name + ".png"]
        subprocess.run(args, check=True)

    def save_page(self, name):
        self.save(name, PAGES + name + ".png")


def rectangle(hips, names, extra=None):
    p = Picture()
    p.walls([(50, 60), (190, 60), (190, 130), (50, 130)])
    p.poly([(30, 40), (210, 40), (210, 150), (30, 150)], width=2)
    if hips:
        p.line((30, 40), (85, 95))
        p.line((30, 150), (85, 95))
        p.line((210, 40), (155, 95))
        p.line((210, 150), (155, 95))
        p.line((85, 95), (155, 95), width=2)
    else:
        p.line((30, 95), (210, 95), width=2)
    a1, a2, b1, b2, g1, g2 = names[:6]
    p.text(a2, 112, 146)
    p.text(a1, 112, 54)
    p.text(b1, 34, 72 if hips else 80)
    p.text(b2, 192, 72 if hips else 80)
    p.pitch(g2, 120, 104, 0, 1)
    p.pitch(g1, 120, 86, 0, -1)
    if hips:
        p.pitch(names[6], 62, 99, -1, 0)
        p.pitch(names[7], 178, 99, 1, 0)
    if extra:
        extra(p)
    return p


def lshape(hips, names, extra=None):
    # The main part runs along the front; the wing stands on the right.
    p = Picture()
    p.walls([(40, 140), (200, 140), (200, 35), (160, 35), (160, 112), (40, 112)])
    p.poly([(25, 155), (215, 155), (215, 20), (145, 20), (145, 97), (25, 97)], width=2)
    ridge_y, ridge_x = 126, 180
    p.line((25 + (29 if hips else 0), ridge_y), (ridge_x, ridge_y), width=2)
    p.line((ridge_x, 20 + (35 if hips else 0)), (ridge_x, ridge_y), width=2)
    p.line((145, 97), (ridge_x - 6, ridge_y - 6), dash="3 2")
    p.line((215, 155), (ridge_x, ridge_y))
    if hips:
        p.line((25, 97), (54, ridge_y))
        p.line((25, 155), (54, ridge_y))
        p.line((145, 20), (180, 55))
        p.line((215, 20), (180, 55))
    n = names
    p.text(n[0], 100, 152)      # front overhang
    p.text(n[1], 203, 90)       # wing outer side
    p.text(n[2], 147, 60)       # wing inner side
    p.text(n[3], 80, 108)       # back of the main part
    p.text(n[4], 28, 120 if not hips else 93)  # left end
    p.text(n[5], 172, 32 if not hips else 17)  # wing end
    p.pitch(n[6], 100, 134, 0, 1)
    p.pitch(n[7], 196, 70, 1, 0)
    p.pitch(n[8], 164, 70, -1, 0)
    p.pitch(n[9], 100, 118, 0, -1)
    if hips:
        p.pitch(n[10], 40, 130, -1, 0)
        p.pitch(n[11], 182, 42, 0, -1)
    if extra:
        extra(p)
    return p


def tshape(hips, names, extra=None):
    # The main roof along the front, the wing going back from its middle.
    p = Picture()
    p.walls([(45, 150), (195, 150), (195, 120), (145, 120), (145, 40), (95, 40), (95, 120), (45, 120)])
    p.poly([(25, 165), (215, 165), (215, 105), (150, 105), (150, 20), (90, 20), (90, 105), (25, 105)], width=2)
    ridge_y = 135
    p.line((25 + (30 if hips else 0), ridge_y), (215 - (30 if hips else 0), ridge_y), width=2)
    p.line((120, 20 + (30 if hips else 0)), (120, ridge_y), width=2)
    p.line((90, 105), (117, ridge_y - 3), dash="3 2")
    p.line((150, 105), (123, ridge_y - 3), dash="3 2")
    if hips:
        for a, b in (((25, 105), (55, ridge_y)), ((25, 165), (55, ridge_y)), ((215, 105), (185, ridge_y)),
                     ((215, 165), (185, ridge_y)), ((90, 20), (120, 50)), ((150, 20), (120, 50))):
            p.line(a, b)
    n = names
    p.text(n[0], 112, 162)  # A1 front
    p.text(n[1], 40, 117)   # A2 back
    p.text(n[2], 92, 80)    # A3 wing left
    p.text(n[3], 132, 80)   # A4 wing right
    p.text(n[4], 27, 130 if not hips else 150)  # B1 left end
    p.text(n[5], 198, 130 if not hips else 150)  # B2 right end
    p.text(n[6], 112, 33 if not hips else 17)  # B3 wing end
    p.pitch(n[7], 70, 145, 0, 1)
    p.pitch(n[8], 175, 125, 0, -1)
    p.pitch(n[9], 105, 60, -1, 0)
    p.pitch(n[10], 135, 60, 1, 0)
    if hips:
        p.pitch(n[11], 120, 40, 0, -1)
        p.pitch(n[12], 40, 139, -1, 0)
        p.pitch(n[13], 200, 139, 1, 0)
    if extra:
        extra(p)
    return p


def attached(hip, names, extra=None):
    # A roof run back from a new eave into the existing roof above.
    p = Picture()
    p.existing_roof(45)
    p.walls([(70, 150), (170, 150), (170, 60), (70, 60)])
    p.poly([(50, 165), (190, 165), (190, 45), (50, 45)], width=2)
    if hip:
        p.line((50, 165), (120, 95))
        p.line((190, 165), (120, 95))
        p.line((120, 45), (120, 95), width=2)
    else:
        p.line((120, 45), (120, 165), width=2)
    n = names
    p.text(n[0], 52, 120)   # A1 left
    p.text(n[1], 172, 120)  # A2 right
    p.text(n[2], 112, 162)  # B front
    p.pitch(n[3], 88, 80, -1, 0)
    p.pitch(n[4], 152, 80, 1, 0)
    if hip:
        p.pitch(n[5], 120, 130, 0, 1)
    p.text("existing roof", 80, 28, colour="gray40")
    if extra:
        extra(p)
    return p


def dormer_flat(cheeks):
    p = Picture()
    p.existing_roof(60)
    p.walls([(85, 145), (155, 145)])
    p.poly([(70, 160), (170, 160), (170, 60), (70, 60)], width=2)
    p.text("A1", 72, 110)
    p.text("A2", 152, 110)
    p.text("B", 114, 157)
    p.pitch("G", 120, 110, 0, 1)
    if cheeks:
        p.poly([(70, 160), (70, 60), (35, 60)], width=1.5)
        p.poly([(170, 160), (170, 60), (205, 60)], width=1.5)
        p.text("C1", 40, 75)
        p.text("C2", 182, 75)
        p.pitch("H1", 62, 95, -1, 0)
        p.pitch("H2", 178, 95, 1, 0)
    p.text("existing roof", 80, 40, colour="gray40")
    return p


def dormer_ridged():
    p = Picture()
    p.existing_roof(55)
    p.walls([(80, 140), (160, 140)])
    p.line((120, 160), (120, 55), width=2)
    p.poly([(120, 160), (120, 55), (60, 160)], width=1.5)
    p.poly([(120, 55), (120, 160), (180, 160)], width=1.5)
    p.text("A", 124, 172)
    p.pitch("G", 120, 120, 0, 1)
    p.text("B1", 78, 172)
    p.text("B2", 150, 172)
    p.pitch("H1", 100, 120, -1, 0)
    p.pitch("H2", 140, 120, 1, 0)
    p.text("existing roof", 80, 35, colour="gray40")
    return p


def placement(points, outline):
    p = Picture()
    p.walls(outline)
    for i, (x, y) in enumerate(points, 1):
        p.point(i, x, y)
    return p


def main():
    def z_m_n(p):
        p.text("M1", 62, 92)
        p.text("M2", 160, 92)
        p.text("Z1", 34, 112)
        p.text("Z2", 192, 112)
        p.text("N1", 64, 126)
        p.text("N2", 158, 126)

    def m_n_l(p):
        p.text("M1", 38, 142)
        p.text("N1", 58, 150)
        p.text("M2", 188, 50)
        p.text("N2", 196, 64)

    def m_n_t(p):
        p.text("M1", 60, 158)
        p.text("N1", 62, 128)
        p.text("M2", 164, 158)
        p.text("N2", 160, 128)
        p.text("M3", 96, 48)
        p.text("N3", 130, 48)

    def m_n_front(p):
        p.text("M", 98, 150)
        p.text("N", 132, 150)

    def z_m_n_basic(p):
        for label, x, y in (("M", 62, 92), ("M", 160, 92), ("Z", 34, 112), ("Z", 192, 112), ("N", 64, 126),
                            ("N", 158, 126)):
            p.text(label, x, y)

    full1 = ["A1", "A2", "B1", "B2", "G1", "G2", "H1", "H2"]
    rectangle(False, full1).save("1a")
    rectangle(True, full1).save("1b")
    rectangle(True, full1, z_m_n).save("1c")
    # The component's pages: one letter per group while the extended set is
    # off, the numbered letters with it.
    basic1 = ["A", "A", "B", "B", "G", "G", "H", "H"]
    rectangle(False, basic1).save_page("PlaneMacro1A")
    rectangle(False, full1).save_page("PlaneMacro1AMore")
    rectangle(True, basic1).save_page("PlaneMacro1B")
    rectangle(True, full1).save_page("PlaneMacro1BMore")
    rectangle(True, basic1, z_m_n_basic).save_page("PlaneMacro1C")
    rectangle(True, full1, z_m_n).save_page("PlaneMacro1CMore")
    full2 = ["A1", "A2", "A3", "A4", "B1", "B2", "G1", "G2", "G3", "G4", "H1", "H2"]
    lshape(False, full2).save("2a")
    lshape(True, full2).save("2b")
    lshape(True, ["A1", "A2", "A3", "B1", "B2", "B3", "G1", "G2", "G3", "G4", "H1", "H2"], m_n_l).save("2c")
    tshape(False, ["A1", "A2", "A3", "A4", "B1", "B2", "B3", "G1", "G2", "H1", "H2"]).save("3a")
    full3 = ["A1", "A2", "A3", "A4", "B1", "B2", "B3", "G1", "G2", "H1", "H2", "G3", "H3", "H4"]
    tshape(True, full3).save("3b")
    tshape(True, full3, m_n_t).save("3c")
    attached(False, ["A1", "A2", "B", "G1", "G2"]).save("5a")
    attached(True, ["A1", "A2", "B", "G1", "G2", "H"]).save("5b")
    attached(True, ["A1", "A2", "B", "G1", "G2", "H"], m_n_front).save("5c")
    dormer_flat(False).save("6a")
    dormer_flat(True).save("6b")
    dormer_ridged().save("6c")
    placement([(50, 130), (190, 130), (190, 60)], [(50, 60), (190, 60), (190, 130), (50, 130)]).save("place_rect")
    placement([(40, 140), (200, 140), (200, 35), (160, 112)],
              [(40, 140), (200, 140), (200, 35), (160, 35), (160, 112), (40, 112)]).save("place_l")
    placement([(45, 150), (195, 150), (145, 40), (95, 120)],
              [(45, 150), (195, 150), (195, 120), (145, 120), (145, 40), (95, 40), (95, 120), (45, 120)]).save(
        "place_t")
    placement([(70, 150), (170, 150)], [(70, 150), (170, 150), (170, 60), (70, 60)]).save("place_eave")
    placement([(120, 140), (120, 60)], [(80, 140), (160, 140)]).save("place_dormer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
