#!/usr/bin/env python3
"""Pictures for the picture picker's tests, and what a re-encoded picture holds.

  fixturi_poza.py face DOSAR    writes the fixtures into DOSAR
  fixturi_poza.py citeste FIS   prints JSON: format, width, height, whether any EXIF block or
                                metadata came along, and the colour of the four corners
"""
import io
import json
import struct
import sys
import zlib

from PIL import Image, ImageDraw


def detaliata(latime, inaltime):
    """A picture with detail (so that the quality changes the file's size) and a red block at
    the top-left corner of its stored pixels (so that a turn shows where that corner went)."""
    img = Image.linear_gradient("L").resize((latime, inaltime)).convert("RGB")
    d = ImageDraw.Draw(img)
    pas = max(8, latime // 60)
    for x in range(0, latime, pas):
        d.line([(x, 0), (latime - x, inaltime)], fill=(x * 7 % 256, 90, 200), width=2)
    for y in range(0, inaltime, pas):
        d.ellipse([(y % latime, y), (y % latime + pas * 3, y + pas * 2)], outline=(20, y % 256, 60), width=3)
    colt = max(latime, inaltime) // 10
    d.rectangle([(0, 0), (colt, colt)], fill=(255, 0, 0))
    return img


def cu_exif(cale):
    img = detaliata(4000, 3000)
    exif = Image.Exif()
    exif[0x0112] = 6  # orientation: turn 90° clockwise to show
    exif[0x010F] = "Producator"
    exif[0x0110] = "Model telefon"
    exif[0x013B] = "Proprietar"
    exif[0x8825] = {1: "N", 2: (44.0, 25.0, 36.5), 3: "E", 4: (26.0, 6.0, 12.25)}
    img.save(cale, "JPEG", quality=90, exif=exif.tobytes())


def png_chunk(tip, date):
    return struct.pack(">I", len(date)) + tip + date + struct.pack(">I", zlib.crc32(tip + date) & 0xFFFFFFFF)


def face(dosar):
    cu_exif(dosar + "/mare_exif.jpg")
    t = Image.new("RGBA", (300, 200), (0, 0, 0, 0))
    ImageDraw.Draw(t).rectangle([(150, 0), (299, 199)], fill=(0, 0, 255, 255))
    t.save(dosar + "/transparent.png")
    detaliata(600, 400).save(dosar + "/mica.jpg", quality=90)
    detaliata(1200, 900).save(dosar + "/detalii.png")
    jpeg = io.BytesIO()
    detaliata(1200, 900).save(jpeg, "JPEG", quality=90)
    date = jpeg.getvalue()
    open(dosar + "/trunchiat.jpg", "wb").write(date[: len(date) // 2])
    png = open(dosar + "/detalii.png", "rb").read()
    open(dosar + "/trunchiat.png", "wb").write(png[: len(png) // 2])
    # A header that claims 40000 × 40000 RGBA pixels over a few bytes of data.
    ihdr = struct.pack(">IIBBBBB", 40000, 40000, 8, 6, 0, 0, 0)
    idat = zlib.compress(b"\x00" * 64)
    with open(dosar + "/urias.png", "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"IDAT", idat) + png_chunk(b"IEND", b""))
    open(dosar + "/text.jpg", "wb").write(b"nu e o poza\n" * 10)


def citeste(cale):
    date = open(cale, "rb").read()
    img = Image.open(io.BytesIO(date))
    img.load()
    w, h = img.size
    rgb = img.convert("RGB")
    colturi = [rgb.getpixel(p) for p in [(2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)]]
    print(json.dumps({
        "format": img.format,
        "mod": img.mode,
        "latime": w,
        "inaltime": h,
        "exif": "exif" in img.info or len(img.getexif()) > 0 or b"Exif\x00\x00" in date,
        "metadate": sorted(k for k in img.info if k not in ("jfif", "jfif_version", "jfif_unit", "jfif_density", "dpi")),
        "colturi": colturi,
    }))


if __name__ == "__main__":
    {"face": face, "citeste": citeste}[sys.argv[1]](sys.argv[2])
