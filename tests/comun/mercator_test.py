#!/usr/bin/python3
"""An independent Web-Mercator model for the map tests: reads one JSON list of questions on
stdin and writes one JSON list of answers on stdout, in the same order.

  {"lume": [lat, lng], "z": Z}                       -> [x, y]  world pixels, world side 256 * 2^Z
  {"ecran": [lat, lng], "vedere": V}                 -> [x, y]  where the position shows
  {"geo": [x, y], "vedere": V}                       -> [lat, lng] what lies under a pixel
  {"dala": [lat, lng], "z": Z}                       -> [x, y]  the tile holding the position
  {"din_lume": [x, y], "z": Z}                       -> [lat, lng] the position of a world pixel
      V = {"centru": [lat, lng], "zoom": Z, "rotatie": degrees clockwise, "marime": [w, h]}

The formulas are written from the projection's definition (asinh form, matrix turned the other
way round), not from the client's code.
"""
import json
import math
import sys

LAT_MAX = 85.05112878


def lume(lat, lng, z):
    n = 256.0 * (2.0 ** z)
    lat = max(-LAT_MAX, min(LAT_MAX, lat))
    x = n * (lng / 360.0 + 0.5)
    y = n * (0.5 - math.asinh(math.tan(math.radians(lat))) / (2 * math.pi))
    return x, y


def din_lume(x, y, z):
    n = 256.0 * (2.0 ** z)
    lng = x / n * 360.0 - 180.0
    lat = math.degrees(math.atan(math.sinh(math.pi * (1 - 2 * y / n))))
    return lat, lng


def ecran(v, lat, lng):
    cx, cy = lume(v["centru"][0], v["centru"][1], v["zoom"])
    x, y = lume(lat, lng, v["zoom"])
    dx, dy = x - cx, y - cy
    a = math.radians(v["rotatie"])
    # y grows downwards, so a clockwise turn on the screen is this matrix
    rx = math.cos(a) * dx - math.sin(a) * dy
    ry = math.sin(a) * dx + math.cos(a) * dy
    return v["marime"][0] / 2.0 + rx, v["marime"][1] / 2.0 + ry


def geo(v, sx, sy):
    dx, dy = sx - v["marime"][0] / 2.0, sy - v["marime"][1] / 2.0
    a = math.radians(v["rotatie"])
    rx = math.cos(a) * dx + math.sin(a) * dy
    ry = -math.sin(a) * dx + math.cos(a) * dy
    cx, cy = lume(v["centru"][0], v["centru"][1], v["zoom"])
    return din_lume(cx + rx, cy + ry, v["zoom"])


def raspunde(q):
    if "lume" in q:
        return list(lume(q["lume"][0], q["lume"][1], q["z"]))
    if "ecran" in q:
        return list(ecran(q["vedere"], q["ecran"][0], q["ecran"][1]))
    if "geo" in q:
        return list(geo(q["vedere"], q["geo"][0], q["geo"][1]))
    if "dala" in q:
        x, y = lume(q["dala"][0], q["dala"][1], q["z"])
        return [int(x // 256), int(y // 256)]
    if "din_lume" in q:
        return list(din_lume(q["din_lume"][0], q["din_lume"][1], q["z"]))
    raise ValueError("intrebare necunoscuta")


def main():
    intrebari = json.load(sys.stdin)
    json.dump([raspunde(q) for q in intrebari], sys.stdout)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
