#!/usr/bin/env python3
"""The pictures written with --svg, checked against the tables of the screen: a run with two
whole-sky navigation requests and two daily configurations writes four SVG files, each of which
parses as XML; each object of a star finder's table above the horizon (and the Sun in twilight,
on the horizon) has one named mark at its Zn and Hc, each object of a sky strip's table one
named mark at its elongation and declination difference from the Sun, and no other object has
one.

With --render, each picture is also drawn by rsvg-convert at 600 pixels wide, without a
warning, and on the star finder's image the dot of the brightest star listed lies within 2
pixels of where its Zn and Hc put it (the PNG is decoded here with zlib). Without rsvg-convert
that check is skipped (status 77).

Usage: svg_pictures.py ZENV87 ZENV87_CATALOG STAR1.CAT FOLDER [--render]"""
import csv
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

SCRIPT = (b"6\nALL\n870101.0\n-100\n40\nN\n"      # evening twilight: the Sun below the horizon
          b"ALL\n870615.21\n-70.5\n42.3\nM\n"     # night before midnight, the Sun still up
          b"7\n870615.21\nN\n870329.12\nM\nQ\n")  # an evening and a new Moon in the Sun's glare
SVG = "{http://www.w3.org/2000/svg}"


def fail(message):
    print("FAILED:", message)
    sys.exit(1)


def degrees_minutes(text):
    """'+34 02.9', '- 6 53.2', 'N23 19.0', 'S 8 12.8' as signed degrees."""
    sign = -1.0 if text[0] in "-S" else 1.0
    degrees, minutes = text[1:].split()
    return sign * (float(degrees) + float(minutes) / 60.0)


def navigation_tables(screen):
    """Each whole-sky table of the screen: a list of (name, Hc, Zn)."""
    tables, rows = [], None
    for line in screen.splitlines():
        if "Celestial Navigation Data for" in line:
            rows = []
        elif rows is not None and line.startswith("ARIES"):
            tables.append(rows)
            rows = None
        elif rows is not None and re.match(r"^\S.{7}   [ 0-9]{3} \d\d\.\d   [NS]", line):
            rows.append((line[0:8].rstrip(), degrees_minutes(line[33:41]), float(line[44:49])))
    return tables


def configuration_tables(screen):
    """Each daily configuration table: a list of (name, signed elongation, declination, note)."""
    tables, rows = [], None
    for line in screen.splitlines():
        if "Geocentric Configurations for" in line:
            rows = []
            tables.append(rows)
        elif rows is not None and re.match(r"^[A-Z]+ +[ \d]\d \d\d \d\d   [-+][ \d]\d \d\d\.\d", line):
            name = line[0:8].rstrip()
            declination = degrees_minutes(line[22:30])
            if name == "SUN":
                rows.append((name, 0.0, declination, ""))
                continue
            west = line[43:51].strip().startswith("+")
            elongation = float(line[55:59]) * (1.0 if west else -1.0)
            note = line[61:72].strip() if name == "MOON" else line[63:67].strip()
            rows.append((name, elongation, declination, note))
        elif line.startswith(" ") and "Options:" in line:
            rows = None
    return tables


def marks(root):
    """The object groups of a picture: {name: (kind, x, y)}, failing on a name drawn twice."""
    found = {}
    for group in root.iter(SVG + "g"):
        classes = group.get("class", "").split()
        if classes[:1] != ["object"]:
            continue
        x, y = map(float, re.fullmatch(r"translate\(([-\d.]+) ([-\d.]+)\)",
                                       group.get("transform")).groups())
        names = [t.text for t in group.iter(SVG + "text") if t.get("class") == "name"]
        dots = [e for e in group.iter() if e.get("class") == "dot"]
        if len(names) != 1 or len(dots) != 1:
            fail(f"an object group has {len(names)} names and {len(dots)} dots")
        if names[0] in found:
            fail(f"{names[0]} is drawn twice")
        found[names[0]] = (classes[1], x, y)
    return found


def check_star_finder(root, table):
    horizon = next(c for c in root.iter(SVG + "circle") if c.get("class") == "horizon")
    cx, cy, radius = (float(horizon.get(k)) for k in ("cx", "cy", "r"))
    drawn = marks(root)
    expected = {}
    for name, hc, zn in table:
        if hc >= 0.0:
            expected[name] = (hc, zn)
        elif name == "SUN":  # on the horizon, named with its altitude
            expected[f"SUN {hc:.1f}\u00b0"] = (0.0, zn)
    if set(drawn) != set(expected):
        fail(f"star finder: marks {sorted(drawn)}, table above the horizon {sorted(expected)}")
    for name, (hc, zn) in expected.items():
        r = radius * (90.0 - hc) / 90.0
        x = cx - r * math.sin(math.radians(zn))
        y = cy - r * math.cos(math.radians(zn))
        _, mx, my = drawn[name]
        if math.hypot(mx - x, my - y) > 0.5:  # Zn is shown to 0.1 degree
            fail(f"star finder: {name} drawn at ({mx}, {my}), its Zn and Hc give ({x:.2f}, {y:.2f})")
        kind = drawn[name][0]
        want = {"SUN": "sun", "MOON": "moon", "VENUS": "planet", "MARS": "planet",
                "JUPITER": "planet", "SATURN": "planet"}.get(name.split()[0], "star")
        if kind != want:
            fail(f"star finder: {name} is drawn as a {kind}")


def check_sky_strip(root, table):
    line = next(e for e in root.iter(SVG + "line") if e.get("class") == "parallel")
    east_end, west_end, sun_y = (float(line.get(k)) for k in ("x1", "x2", "y1"))
    drawn = marks(root)
    expected = {(name + " " + note).strip(): (elongation, declination)
                for name, elongation, declination, note in table}
    if set(drawn) != set(expected):
        fail(f"sky strip: marks {sorted(drawn)}, table {sorted(expected)}")
    sun_declination = expected["SUN"][1]
    scales = []
    for name, (elongation, declination) in expected.items():
        _, mx, my = drawn[name]
        x = (east_end + west_end) / 2.0 + (west_end - east_end) / 2.0 * elongation / 180.0
        if abs(mx - x) > (west_end - east_end) / 720.0 + 0.01:  # elongation shown to 1 degree
            fail(f"sky strip: {name} at x {mx}, its elongation {elongation} gives {x:.2f}")
        north = declination - sun_declination
        if abs(north) > 2.0:
            scales.append((sun_y - my) / north)
        elif abs(sun_y - my) > 4.0:
            fail(f"sky strip: {name}, {north:.2f} degrees from the Sun's parallel, drawn at {my}")
    if not scales or min(scales) <= 0.0 or max(scales) - min(scales) > 0.01 * max(scales):
        fail(f"sky strip: the offsets from the Sun's parallel are not at one scale: {scales}")


def png_pixels(path):
    """Width, height and rows of (r, g, b, a) of an 8-bit RGBA or RGB PNG file."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in (2, 6):
        fail(f"{path}: PNG of depth {depth} and colour type {colour}")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for j in range(height):
        kind, line = raw[j * (stride + 1)], bytearray(raw[j * (stride + 1) + 1:(j + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[i:i + channels]) + ((255,) if channels == 3 else ())
                     for i in range(0, stride, channels)])
        previous = line
    return width, height, rows


def render(svg_path, png_path):
    done = subprocess.run(["rsvg-convert", "-w", "600", "-f", "png", "-o", png_path, svg_path],
                          capture_output=True)
    if done.returncode != 0 or done.stderr:
        fail(f"rsvg-convert {svg_path}: status {done.returncode}, {done.stderr.decode()!r}")


def check_brightest_star_on_image(svg_path, root, table, magnitudes, folder):
    """The white dot of the brightest star above the horizon, found on the image drawn 600
    pixels wide, is centred within 2 pixels of the place of its Zn and Hc."""
    stars = [(magnitudes[name], name, hc, zn) for name, hc, zn in table
             if name in magnitudes and hc >= 0.0]
    _, name, hc, zn = min(stars)
    png_path = os.path.join(folder, os.path.basename(svg_path) + ".png")
    render(svg_path, png_path)
    width, height, rows = png_pixels(png_path)
    view = [float(v) for v in root.get("viewBox").split()]
    scale = width / view[2]
    horizon = next(c for c in root.iter(SVG + "circle") if c.get("class") == "horizon")
    cx, cy, radius = (float(horizon.get(k)) for k in ("cx", "cy", "r"))
    r = radius * (90.0 - hc) / 90.0
    x = (cx - r * math.sin(math.radians(zn)) - view[0]) * scale
    y = (cy - r * math.cos(math.radians(zn)) - view[1]) * scale
    weight = sx = sy = 0.0
    for j in range(max(0, int(y) - 12), min(height, int(y) + 13)):
        for i in range(max(0, int(x) - 12), min(width, int(x) + 13)):
            red, green, blue, alpha = rows[j][i]
            if min(red, green, blue) >= 235 and alpha == 255:  # the white of a star's dot
                weight += 1.0
                sx += i + 0.5
                sy += j + 0.5
    if weight < 12:
        fail(f"{png_path}: no dot of {name} near ({x:.1f}, {y:.1f})")
    found = (sx / weight, sy / weight)
    if math.hypot(found[0] - x, found[1] - y) > 2.0:
        fail(f"{png_path}: the dot of {name} is at ({found[0]:.1f}, {found[1]:.1f}), "
             f"its Zn and Hc put it at ({x:.1f}, {y:.1f})")
    print(f"{os.path.basename(svg_path)}: {name} (magnitude {magnitudes[name]}) drawn at "
          f"({found[0]:.1f}, {found[1]:.1f}), expected ({x:.1f}, {y:.1f})")


def star_magnitudes(tool, catalog):
    """Magnitude by each name of the stars of a catalog file, as the catalog tool lists it."""
    listing = subprocess.run([tool, "list", catalog], capture_output=True, check=True).stdout
    lines = [line for line in listing.decode("latin-1").splitlines() if not line.startswith("#")]
    magnitudes = {}
    for row in csv.DictReader(lines):
        for name in (row["name_1"], row["name_2"], row["name_3"]):
            magnitudes.setdefault(name.strip(), float(row["magnitude"]))
    return magnitudes


def main():
    exe, tool, catalog, build = sys.argv[1:5]
    rendering = "--render" in sys.argv[5:]
    if rendering and shutil.which("rsvg-convert") is None:
        print("rsvg-convert not found: the pictures are not drawn (Debian: librsvg2-bin)")
        return 77
    work = tempfile.mkdtemp(prefix="zenv87_svg_", dir=build)
    try:
        folder = os.path.join(work, "pictures")
        run = subprocess.run([exe, "--svg", folder], input=SCRIPT, capture_output=True)
        if run.returncode != 0 or run.stderr:
            fail(f"zenv87 --svg: status {run.returncode}, {run.stderr.decode()!r}")
        screen = run.stdout.decode("latin-1")
        names = sorted(os.listdir(folder))
        finders = [n for n in names if "navigation" in n]
        strips = [n for n in names if "daily" in n]
        if len(names) != 4 or len(finders) != 2 or len(strips) != 2:
            fail(f"the run wrote {names}")
        if not all(n.endswith(".svg") for n in names) or names[:2] != finders:
            fail(f"the files are not numbered in the order of their tables: {names}")
        navigation, configuration = navigation_tables(screen), configuration_tables(screen)
        if len(navigation) != 2 or len(configuration) != 2:
            fail("the screen does not hold the four tables")
        magnitudes = star_magnitudes(tool, catalog) if rendering else {}
        for name, table in zip(finders + strips, navigation + configuration):
            path = os.path.join(folder, name)
            root = ET.parse(path).getroot()
            if root.tag != SVG + "svg" or len(root.get("viewBox", "").split()) != 4:
                fail(f"{name}: not an SVG document with a viewBox")
            if name in finders:
                check_star_finder(root, table)
                if rendering:
                    check_brightest_star_on_image(path, root, table, magnitudes, work)
            else:
                check_sky_strip(root, table)
                if rendering:
                    render(path, os.path.join(work, name + ".png"))
            print(f"{name}: {len(marks(root))} named marks, as on the screen's table")
    finally:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
