#!/usr/bin/python3
"""Checks DXF files written by KapDXF with an independent reader.

Usage: dxf_audit.py FILE...

Each file is loaded with ezdxf and audited; any audit error or fix fails it,
and so does any warning ezdxf logs while loading. ezdxf is lenient where
other readers are not, so the raw groups are checked as well: every line
ends with CR LF, reals carry "." and no exponent, the handle seed lies above
every handle, pointers point at existing handles, every layer, line type and
text style referred to is defined, and every POLYLINE is followed by its
vertices and a SEQEND.

Prints one line per problem and exits 1 when there was any.
"""

import logging
import re
import sys

import ezdxf

REAL_RE = re.compile(r"^-?[0-9]+\.[0-9]+$")
POINTER_CODES = {330, 340, 350, 360, 390}
# ByLayer and ByBlock are defined in the LTYPE table from 2000 on; R12
# readers know them without a definition.
IMPLICIT_LINETYPES_R12 = {"BYLAYER", "BYBLOCK"}


def is_real_code(code):
    return (10 <= code <= 59 or 110 <= code <= 149 or 210 <= code <= 239
            or 460 <= code <= 469 or 1010 <= code <= 1059)


class Capture(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def read_groups(path, problems):
    data = open(path, "rb").read()
    if not data.endswith(b"\r\n"):
        problems.append("file does not end with CR LF")
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    for number, line in enumerate(lines, 1):
        if b"\n" in line or b"\r" in line:
            problems.append(f"line {number}: line end other than CR LF")
            break
    if len(lines) % 2:
        problems.append("odd number of lines")
        lines.pop()
    version = "AC1009"
    for i in range(0, len(lines) - 2, 2):
        if lines[i].strip() == b"9" and lines[i + 1] == b"$ACADVER":
            version = lines[i + 3].decode("ascii", "replace")
            break
    encoding = "utf-8" if version >= "AC1021" else "cp1252"
    groups = []
    for i in range(0, len(lines), 2):
        try:
            code = int(lines[i].strip())
        except ValueError:
            problems.append(f"line {i + 1}: group code {lines[i]!r}")
            return version, []
        try:
            value = lines[i + 1].decode(encoding)
        except UnicodeDecodeError:
            problems.append(f"line {i + 2}: not {encoding}: {lines[i + 1]!r}")
            value = lines[i + 1].decode(encoding, "replace")
        groups.append((code, value))
    return version, groups


def groups_outside_header(groups):
    """The groups of every section but HEADER, whose $HANDSEED is a group 5."""
    in_header = False
    for i, (code, value) in enumerate(groups):
        if code == 2 and i > 0 and groups[i - 1] == (0, "SECTION"):
            in_header = value == "HEADER"
        elif code == 0 and value == "ENDSEC":
            in_header = False
        if not in_header:
            yield code, value


def split_items(groups):
    """(section name, [(code, value), ...]) for every item that begins with group 0."""
    items = []
    section = None
    current = None
    for code, value in groups:
        if code == 999:
            continue
        if code == 0:
            if value == "SECTION":
                current = None
                items.append((None, [(code, value)]))
                continue
            if value == "ENDSEC":
                section = None
                current = None
                continue
            current = [(code, value)]
            items.append((section, current))
            continue
        if code == 2 and items and items[-1][0] is None and items[-1][1] == [(0, "SECTION")]:
            section = value
            items.pop()
            continue
        if current is None:
            # Header variables are groups 9 and their values, not items.
            if section != "HEADER":
                items.append(("?", [(code, value)]))
        else:
            current.append((code, value))
    return items


def check_raw(path):
    problems = []
    version, groups = read_groups(path, problems)
    if not groups:
        return problems + ["no groups"]
    r12 = version == "AC1009"

    for code, value in groups:
        if is_real_code(code) and not REAL_RE.match(value):
            problems.append(f"real group {code} written as {value!r}")

    if groups[-1] != (0, "EOF"):
        problems.append("missing EOF")

    items = split_items(groups)
    for section, body in items:
        if section == "?":
            problems.append(f"group outside an item: {body[0]}")

    def first(body, code, default=None):
        for c, v in body:
            if c == code:
                return v
        return default

    # Symbol tables.
    layers, linetypes, styles = set(), set(), set()
    layer_entries = []
    for section, body in items:
        if section != "TABLES":
            continue
        kind = body[0][1]
        name = first(body, 2)
        if kind == "LAYER":
            layers.add(name.upper())
            layer_entries.append(body)
        elif kind == "LTYPE":
            linetypes.add(name.upper())
        elif kind == "STYLE":
            styles.add(name.upper())

    def linetype_defined(name):
        key = name.upper()
        return key in linetypes or (r12 and key in IMPLICIT_LINETYPES_R12)

    for body in layer_entries:
        lt = first(body, 6)
        if lt is None or not linetype_defined(lt):
            problems.append(f"layer {first(body, 2)!r} has undefined line type {lt!r}")

    # Entities, in ENTITIES and in blocks.
    open_polyline = None
    for section, body in items:
        if section not in ("ENTITIES", "BLOCKS"):
            continue
        kind = body[0][1]
        if kind in ("BLOCK", "ENDBLK"):
            if open_polyline:
                problems.append("POLYLINE without SEQEND before " + kind)
                open_polyline = None
            continue
        if kind == "VERTEX":
            if not open_polyline:
                problems.append("VERTEX outside a POLYLINE")
        elif kind == "SEQEND":
            if not open_polyline:
                problems.append("SEQEND without a POLYLINE")
            open_polyline = None
        else:
            if open_polyline:
                problems.append(f"{kind} between a POLYLINE and its SEQEND")
                open_polyline = None
            if kind == "POLYLINE":
                open_polyline = body
        layer = first(body, 8)
        # A SEQEND belongs to its polyline and may leave its layer out.
        if layer is None and kind == "SEQEND":
            continue
        if layer is None or layer.upper() not in layers:
            problems.append(f"{kind} on undefined layer {layer!r}")
        lt = first(body, 6)
        if lt is not None and not linetype_defined(lt):
            problems.append(f"{kind} with undefined line type {lt!r}")
        if kind == "TEXT":
            style = first(body, 7, "STANDARD")
            if style.upper() not in styles:
                problems.append(f"TEXT with undefined style {style!r}")
    if open_polyline:
        problems.append("POLYLINE without SEQEND at the end of its section")

    # Handles.
    if not r12:
        handles = {}
        seed = None
        for code, value in groups_outside_header(groups):
            if code in (5, 105):
                try:
                    number = int(value, 16)
                except ValueError:
                    problems.append(f"handle {value!r} is not hexadecimal")
                    continue
                if value in handles:
                    problems.append(f"handle {value} used twice")
                handles[value] = number
        for i, (code, value) in enumerate(groups[:-1]):
            if code == 9 and value == "$HANDSEED":
                seed = int(groups[i + 1][1], 16)
        if seed is None:
            problems.append("no $HANDSEED")
        else:
            for value, number in handles.items():
                if number >= seed:
                    problems.append(f"handle {value} not below $HANDSEED {seed:X}")
        for code, value in groups_outside_header(groups):
            if code in POINTER_CODES and value != "0" and value not in handles:
                problems.append(f"pointer {code} to missing handle {value}")
    return problems


def check_ezdxf(path):
    problems = []
    capture = Capture()
    logger = logging.getLogger("ezdxf")
    logger.addHandler(capture)
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:  # noqa: BLE001 - every failure is a finding
        return [f"ezdxf cannot read it: {error}"]
    finally:
        logger.removeHandler(capture)
    problems += [f"ezdxf warned: {m}" for m in capture.messages]
    auditor = doc.audit()
    for entry in auditor.errors:
        problems.append(f"audit error {entry.code}: {entry.message}")
    for entry in auditor.fixes:
        problems.append(f"audit fix {entry.code}: {entry.message}")
    return problems


def main(paths):
    failed = False
    for path in paths:
        problems = check_raw(path) + check_ezdxf(path)
        for problem in problems:
            print(f"{path}: {problem}")
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
