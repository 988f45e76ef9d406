#!/usr/bin/env python3
"""Reads the SVG files of picture_probe with Python's XML parser.

Each equation's file must be well-formed XML, an SVG 1.1 root with a
viewBox, the equation as its title, no number that is not finite, the root
marks and the vertex at the coordinates the model gives, and the curve one
quadratic Bezier segment through the model's ends.

    svg_check.py PICTURE_PROBE WORK_DIR
"""
import math
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"

# (a, b, c, title): the usual shapes, the ends of the range, and number
# texts whose sign the title turns into an operator.
EQUATIONS = [
    ("1", "-3", "2", "1·x² − 3·x + 2 = 0"),
    ("-2", "+3", "5", "-2·x² + 3·x + 5 = 0"),
    ("1", "2", "1", "1·x² + 2·x + 1 = 0"),
    ("1", "2", "5", "1·x² + 2·x + 5 = 0"),
    ("1e-308", "1", "0", "1e-308·x² + 1·x + 0 = 0"),
    ("0.25", "0", "-1.7e308", "0.25·x² + 0·x − 1.7e308 = 0"),
    ("1e300", "1e150", "1", "1e300·x² + 1e150·x + 1 = 0"),
    ("1e150", "1", "-1e-150", "1e150·x² + 1·x − 1e-150 = 0"),
    ("1", "-1000001", "1000000", "1·x² − 1000001·x + 1000000 = 0"),
]

NUMBER = re.compile(r"^-?\d+(\.\d+)?$")
COORDINATES = ("x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r", "width", "height")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def probe(program, coefficients, path):
    if os.path.exists(path):
        os.remove(path)
    result = subprocess.run([program, *coefficients, path], capture_output=True, text=True,
                            check=False, timeout=30)
    if result.returncode != 0:
        fail(f"picture_probe {coefficients}: status {result.returncode}: {result.stderr}")
    points = {}
    for line in result.stdout.splitlines():
        what, *values = line.split()
        if what == "cannot:":
            fail(f"{coefficients}: {line}")
        points.setdefault(what, []).append([float(v) for v in values])
    return points


def near(a, b, what):
    if abs(a - b) > 0.006:
        fail(f"{what}: {a} in the file, {b} in the model")


def check(program, work, a, b, c, title):
    path = os.path.join(work, "picture.svg")
    points = probe(program, (a, b, c), path)
    what = f"{a} {b} {c}"
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        fail(f"{what}: not well-formed XML: {error}")
    if root.tag != SVG + "svg" or root.get("version") != "1.1":
        fail(f"{what}: the root is {root.tag} version {root.get('version')}")
    if root.get("viewBox") != "0 0 %g %g" % tuple(points["viewbox"][0]):
        fail(f"{what}: viewBox {root.get('viewBox')}")
    if root.findtext(SVG + "title") != title:
        fail(f"{what}: title {root.findtext(SVG + 'title')!r}")
    for element in root.iter():
        for name in COORDINATES:
            value = element.get(name)
            if value is not None and not NUMBER.match(value):
                fail(f"{what}: {element.tag} {name}={value!r}")
    circles = [(float(e.get("cx")), float(e.get("cy"))) for e in root.iter(SVG + "circle")]
    roots = points.get("root", [])
    if len(circles) != len(roots):
        fail(f"{what}: {len(circles)} root marks, {len(roots)} roots")
    for (cx, cy), (x, y) in zip(circles, roots):
        near(cx, x, what + " root x")
        near(cy, y, what + " root y")
    square = [e for e in root.iter(SVG + "rect") if e.get("fill") == "#1f5fbf"]
    if len(square) != 1:
        fail(f"{what}: {len(square)} vertex marks")
    vertex = points["vertex"][0]
    near(float(square[0].get("x")) + float(square[0].get("width")) / 2, vertex[0], what + " vertex")
    near(float(square[0].get("y")) + float(square[0].get("height")) / 2, vertex[1], what + " vertex")
    paths = list(root.iter(SVG + "path"))
    match = re.fullmatch(r"M (\S+) (\S+) Q (\S+) (\S+) (\S+) (\S+)", paths[0].get("d")) if paths else None
    if len(paths) != 1 or not match:
        fail(f"{what}: the curve is not one quadratic segment")
    numbers = [float(v) for v in match.groups()]
    if not all(math.isfinite(v) for v in numbers):
        fail(f"{what}: the curve {numbers}")
    curve = points["curve"]
    for i, (x, y) in enumerate((curve[0], curve[-1])):
        near(numbers[4 * i], x, what + " curve end x")
        near(numbers[4 * i + 1], y, what + " curve end y")
    # The segment at its middle parameter is the model's curve at u = 1/2.
    middle = [(numbers[k] + 2 * numbers[k + 2] + numbers[k + 4]) / 4 for k in (0, 1)]
    near(middle[0], curve[len(curve) // 2][0], what + " curve middle x")
    near(middle[1], curve[len(curve) // 2][1], what + " curve middle y")


def main():
    program, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    for equation in EQUATIONS:
        check(program, work, *equation)
    print(f"{len(EQUATIONS)} pictures are well-formed SVG with the model's marks")


if __name__ == "__main__":
    main()
