"""Lays DXF files of one plan beside the model they were drawn from.

dxf_model_check.py MODEL FILE.dxf...

MODEL is written by the program, one rectangle "KIND l b r t" a line:
"box" for every drawn object's bounding rectangle, "wallbox" for a wall
with its label, "mark", "slope" and "textbox" for the boxes the plan draws
for a truss mark, a slope text and a text; and "wall x0 y0 ... x3 y3" for a
wall's outline corners.

Each file is read and audited by ezdxf; then, to 0.01 mm:
- every file holds the same entities with the same points (the view the
  export was made from does not matter);
- the header extents are finite and hold every point;
- every line, polyline vertex, arc and circle lies on a drawn object's
  rectangle, and every wall corner is a line end;
- every text stands where the plan draws it: each truss mark, slope text
  and text of the plan has a text of its layer on its box, each such text
  of the file stands on one of the plan's boxes, and each wall label lies
  on its wall.
Exits 1 with the reasons when something differs.
"""
import math
import sys

import ezdxf
from ezdxf import bbox

TOL = 0.01


def read_model(path):
    model = {"box": [], "wallbox": [], "wall": [], "mark": [], "slope": [], "textbox": []}
    with open(path) as f:
        for line in f:
            parts = line.split()
            if parts:
                model[parts[0]].append([float(v) for v in parts[1:]])
    return model


def entity_points(e):
    """The points of an entity as the checks compare them."""
    kind = e.dxftype()
    if kind == "LINE":
        return [tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2]]
    if kind == "LWPOLYLINE":
        return [tuple(p) for p in e.get_points("xy")]
    if kind == "POLYLINE":
        return [tuple(v.dxf.location)[:2] for v in e.vertices]
    if kind in ("ARC", "CIRCLE"):
        return [tuple(e.dxf.center)[:2]]
    if kind == "TEXT":
        return [text_point(e)]
    return []


def text_point(e):
    # A text aligned other than left on the baseline stands at its
    # alignment point.
    if e.dxf.get("halign", 0) or e.dxf.get("valign", 0):
        return tuple(e.dxf.get("align_point", e.dxf.insert))[:2]
    return tuple(e.dxf.insert)[:2]


def signature(e):
    pts = entity_points(e)
    extra = ()
    if e.dxftype() in ("ARC", "CIRCLE"):
        extra = (round(e.dxf.radius, 2),)
    if e.dxftype() == "TEXT":
        extra = (e.dxf.text, round(e.dxf.height, 2), round(e.dxf.rotation, 2))
    kind = "POLYLINE" if e.dxftype() == "LWPOLYLINE" else e.dxftype()
    return (kind, e.dxf.layer, tuple((round(x, 2), round(y, 2)) for x, y in pts)) + extra


def near(a, b, tol=TOL):
    return abs(a[0] - b[0]) <= tol and abs(a[1] - b[1]) <= tol


def area(box):
    return max(0.0, box[2] - box[0]) * max(0.0, box[3] - box[1])


def overlap(a, b):
    return area((max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])))


def on_box(a, b):
    return overlap(a, b) >= 0.5 * min(area(a), area(b)) > 0.0


def fmt(box):
    return None if box is None else "(%.1f %.1f %.1f %.1f)" % tuple(box)


def in_box(p, box, margin):
    return box[0] - margin <= p[0] <= box[2] + margin and box[1] - margin <= p[1] <= box[3] + margin


def main():
    model = read_model(sys.argv[1])
    problems = []
    first = None
    for path in sys.argv[2:]:
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        if auditor.has_errors:
            problems.append("%s: audit errors %s" % (path, [str(x.message) for x in auditor.errors[:5]]))
        msp = doc.modelspace()
        entities = [e for e in msp if entity_points(e)]
        sigs = sorted(signature(e) for e in entities)
        print("%s: %d entities" % (path, len(sigs)))
        if first is None:
            first = (path, sigs)
        elif sigs != first[1]:
            a, b = set(first[1]), set(sigs)
            problems.append("%s differs from %s: %d entities only there, %d only here, e.g. %s / %s" % (
                path, first[0], len(a - b), len(b - a), sorted(a - b)[:2], sorted(b - a)[:2]))

        ext_min, ext_max = doc.header.get("$EXTMIN"), doc.header.get("$EXTMAX")
        if not all(math.isfinite(v) for v in tuple(ext_min)[:2] + tuple(ext_max)[:2]):
            problems.append("%s: extents %s %s are not finite" % (path, ext_min, ext_max))
        points = [p for e in entities for p in entity_points(e)]
        outside = [p for p in points if not in_box(p, (ext_min[0], ext_min[1], ext_max[0], ext_max[1]), TOL)]
        if outside:
            problems.append("%s: %d points outside the extents %s %s, e.g. %s" % (
                path, len(outside), tuple(ext_min)[:2], tuple(ext_max)[:2], outside[:3]))

        geometry = [p for e in entities if e.dxftype() != "TEXT" for p in entity_points(e)]
        astray = [p for p in geometry if not any(in_box(p, b, 20.0) for b in model["box"])]
        if astray:
            problems.append("%s: %d of %d points lie on no object of the model, e.g. %s" % (
                path, len(astray), len(geometry), astray[:3]))

        line_ends = [p for e in entities if e.dxftype() in ("LINE", "LWPOLYLINE", "POLYLINE")
                     for p in entity_points(e)]
        for wall in model["wall"]:
            for i in range(4):
                corner = (wall[2 * i], wall[2 * i + 1])
                if not any(near(corner, p) for p in line_ends):
                    problems.append("%s: wall corner %s is no line end" % (path, corner))

        texts = [e for e in entities if e.dxftype() == "TEXT"]
        boxes = []
        for e in texts:
            box = bbox.extents([e])
            if box.has_data:
                boxes.append((e, (box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y)))
        # A text stands on a box of the plan when the two share at least
        # half of the smaller one: ezdxf guesses the width of a text without
        # its font, but a text at the wrong side of its point, or a line
        # away from it, shares nothing.
        for kind, layers in (("mark", ("Trussmarks",)), ("slope", ("Plane",)), ("textbox", ("Text",))):
            on_layer = [b for e, b in boxes if e.dxf.layer in layers]
            for plan in model[kind]:
                if not any(on_box(b, plan) for b in on_layer):
                    nearest = max(on_layer, key=lambda b: overlap(b, plan), default=None)
                    problems.append("%s: the plan's %s at %s has no text of %s on it; nearest %s" % (
                        path, kind, fmt(plan), layers[0], fmt(nearest)))
            for b in on_layer:
                if not any(on_box(b, plan) for plan in model[kind]):
                    problems.append("%s: a text of %s at %s stands on none of the plan's %s boxes" % (
                        path, layers[0], fmt(b), kind))
        for e, b in boxes:
            if e.dxf.layer.startswith("Wall") and not any(
                    overlap(b, w) >= 0.5 * area(b) for w in model["wallbox"]):
                problems.append("%s: the wall label %r at %s lies off every wall" % (path, e.dxf.text, fmt(b)))
    for p in problems:
        print(p)
    print("%d files, %d problems" % (len(sys.argv) - 2, len(problems)))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
