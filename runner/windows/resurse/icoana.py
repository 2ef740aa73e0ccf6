#!/usr/bin/env python3
"""Draws the program icon and writes it as a Windows icon file: one image per size (16, 24, 32,
48, 64, 128 and 256 pixels square), each a 32-bit RGBA PNG. Every size is drawn from the same
shapes at its own resolution (edges smoothed over one pixel), so the small ones stay sharp.
The output depends on nothing but this script.

    icoana.py IESIRE.ico
"""
import math
import struct
import sys
import zlib

MARIMI = (16, 24, 32, 48, 64, 128, 256)


def _amesteca(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _hex(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


FUNDAL_SUS, FUNDAL_JOS = _hex("17407a"), _hex("0a1c38")
LENTILA_SUS, LENTILA_JOS = _hex("5aa9ff"), _hex("1b5fc4")
ALB, PUPILA, ROSU = _hex("ffffff"), _hex("0a1a33"), _hex("e5484d")


def _cutie_rotunjita(x, y, jumatate, raza):
    """Signed distance to a square of half-side `jumatate` centred on 0.5 with round corners."""
    qx = abs(x - 0.5) - jumatate + raza
    qy = abs(y - 0.5) - jumatate + raza
    exterior = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return exterior + min(max(qx, qy), 0.0) - raza


def _cerc(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def _straturi(x, y):
    """The shapes from the back to the front: (signed distance, colour, opacity)."""
    fundal = _amesteca(FUNDAL_SUS, FUNDAL_JOS, y)
    lentila = _amesteca(LENTILA_SUS, LENTILA_JOS, min(1.0, max(0.0, (x + y - 0.66) / 0.68)))
    inel = max(_cerc(x, y, 0.5, 0.53, 0.33), -_cerc(x, y, 0.5, 0.53, 0.25))
    return (
        (_cutie_rotunjita(x, y, 0.47, 0.2), fundal, 1.0),
        (inel, ALB, 1.0),
        (_cerc(x, y, 0.5, 0.53, 0.2), lentila, 1.0),
        (_cerc(x, y, 0.5, 0.53, 0.085), PUPILA, 1.0),
        (_cerc(x, y, 0.445, 0.475, 0.038), ALB, 0.9),
        (_cerc(x, y, 0.79, 0.21, 0.065), ROSU, 1.0),
    )


def deseneaza(marime):
    """RGBA rows of one size, 8 bits per channel, straight (not premultiplied) alpha."""
    randuri = []
    for j in range(marime):
        rand = bytearray()
        for i in range(marime):
            x, y = (i + 0.5) / marime, (j + 0.5) / marime
            culoare, alfa = (0.0, 0.0, 0.0), 0.0  # premultiplied while composing
            for distanta, c, opacitate in _straturi(x, y):
                acoperire = min(1.0, max(0.0, 0.5 - distanta * marime)) * opacitate
                if acoperire > 0:
                    culoare = tuple(c[k] * acoperire + culoare[k] * (1 - acoperire) for k in range(3))
                    alfa = acoperire + alfa * (1 - acoperire)
            if alfa > 0:
                rand += bytes(round(255 * min(1.0, v / alfa)) for v in culoare)
            else:
                rand += b"\0\0\0"
            rand.append(round(255 * alfa))
        randuri.append(bytes(rand))
    return randuri


def png(marime, randuri):
    def bucata(tip, date):
        return struct.pack(">I", len(date)) + tip + date + struct.pack(">I", zlib.crc32(tip + date))

    antet = struct.pack(">IIBBBBB", marime, marime, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    brut = b"".join(b"\0" + r for r in randuri)
    return (b"\x89PNG\r\n\x1a\n" + bucata(b"IHDR", antet) + bucata(b"IDAT", zlib.compress(brut, 9))
            + bucata(b"IEND", b""))


def ico(imagini):
    """An icon file holding the given (size, PNG bytes) pairs."""
    antet = struct.pack("<HHH", 0, 1, len(imagini))
    pozitie = len(antet) + 16 * len(imagini)
    intrari, date = b"", b""
    for marime, imagine in imagini:
        latura = 0 if marime == 256 else marime  # 0 stands for 256
        intrari += struct.pack("<BBBBHHII", latura, latura, 0, 0, 1, 32, len(imagine), pozitie)
        pozitie += len(imagine)
        date += imagine
    return antet + intrari + date


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    continut = ico([(m, png(m, deseneaza(m))) for m in MARIMI])
    with open(sys.argv[1], "wb") as f:
        f.write(continut)


if __name__ == "__main__":
    main()
