#!/usr/bin/python3
"""Writes what an X display shows (its whole root window) as a binary PPM image.

Usage: x11_poza.py FILE.ppm      (the display of $DISPLAY)
"""
import sys
from Xlib import X, display

d = display.Display()
radacina = d.screen().root
g = radacina.get_geometry()
img = radacina.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
date = img.data
rgb = bytearray(g.width * g.height * 3)
rgb[0::3] = date[2::4]
rgb[1::3] = date[1::4]
rgb[2::3] = date[0::4]
with open(sys.argv[1], "wb") as f:
    f.write(b"P6\n%d %d\n255\n" % (g.width, g.height))
    f.write(bytes(rgb))
