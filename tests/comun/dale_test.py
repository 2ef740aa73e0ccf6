#!/usr/bin/python3
"""Map tile server for the tests, the benchmarks and the local demo: HTTPS (or plain HTTP) on a
loopback address and a system-chosen port, answering the three tile path shapes of the map

  /ArcGIS/rest/services/World_Imagery/MapServer/tile/Z/Y/X                 imagery ("imagini")
  /ArcGIS/rest/services/Reference/World_Transportation/MapServer/tile/Z/Y/X overlay ("suprapunere")
  /rastertiles/voyager/Z/X/Y.png                                          street map ("strada")

with 256-pixel PNG tiles drawn by Pillow and kept in memory once drawn. Style "test" (the
default): an opaque tile filled with the colour that encodes (z, x, y) (culoare() below; the
imagery and street colours differ in blue), a one-pixel dark border and "z/x/y" written in the
top-left corner, so the centre pixel is the fill colour; the overlay is transparent but for its
border and numbers. Style "demo": believable land, a river and roads, continuous across tiles.

Start:  dale_test.py [--gazda 127.0.0.1] [--port 0] [--cert PEM --cheie KEY] [--stil test|demo]
                     [--jurnal FILE] [--fara-comenzi]
The first line on stdout is {"port": N}. Then one JSON command per stdin line, one JSON answer:

  {"cmd": "jurnal"}  -> {"ok", "jurnal": [entry...], "maxim_zbor": N}
        entry: {"cale", "strat", "z", "x", "y", "ua", "start", "sfarsit" (monotonic seconds),
                "status", "zbor" (requests in flight when it started, itself included)}
  {"cmd": "goleste"}                 forget the log, the rules and the largest number in flight
  {"cmd": "reguli", "reguli": [r...]} add rules; the first rule that matches a request answers it:
        match keys (each optional): "strat", "z", "x", "y"; answer keys: "status" (an HTTP
        status with a short text body), "gol" (200 with an empty body), "intarziere" (seconds
        before the answer), "fara_stocare" (Cache-Control: no-store), "mare" (200 with that many
        bytes announced and sent), "ori" (the rule applies that many times, then goes)
  {"cmd": "intarziere", "s": S}      every answer waits S seconds first (default 0)
  {"cmd": "opreste_server"}          stop listening and cut the open connections (a server down)
  {"cmd": "porneste_server"}         listen again on the same port
  {"cmd": "opreste"}                 -> {"ok": true}, then the process ends
With --fara-comenzi stdin is not read and the server runs until it is terminated. With --jurnal
every request also appends one line "start path status" to FILE (the demo's log).
"""
import argparse
import io
import ipaddress
import json
import math
import random
import re
import signal
import socket
import ssl
import sys
import threading
import time
import http.server

from PIL import Image, ImageDraw

TIPARE = [
    ("imagini", re.compile(r"^/ArcGIS/rest/services/World_Imagery/MapServer/tile/(\d+)/(\d+)/(\d+)$"), "zyx"),
    ("suprapunere", re.compile(r"^/ArcGIS/rest/services/Reference/World_Transportation/MapServer/tile/(\d+)/(\d+)/(\d+)$"), "zyx"),
    ("strada", re.compile(r"^/rastertiles/voyager/(\d+)/(\d+)/(\d+)\.png$"), "zxy"),
]


def culoare(strat, z, x, y):
    """The fill colour of a test tile: dale_test.h computes the same."""
    albastru = (z * 20 + (135 if strat == "strada" else 15)) % 256
    return ((x * 67 + z * 13) % 256, (y * 89 + z * 31) % 256, albastru)


class Stare:
    def __init__(self):
        self.lacat = threading.Lock()
        self.jurnal = []
        self.reguli = []
        self.zbor = 0
        self.maxim_zbor = 0
        self.intarziere = 0.0
        self.dale = {}
        self.conexiuni = set()
        self.fisier_jurnal = None


STARE = Stare()
STIL = "test"


def png(img):
    b = io.BytesIO()
    img.save(b, "PNG", compress_level=1)
    return b.getvalue()


def deseneaza_test(strat, z, x, y):
    if strat == "suprapunere":
        img = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rectangle([0, 0, 255, 255], outline=(255, 255, 0, 255))
        d.text((6, 20), "T %d/%d/%d" % (z, x, y), fill=(255, 255, 0, 255))
        return png(img)
    img = Image.new("RGB", (256, 256), culoare(strat, z, x, y))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 255, 255], outline=(20, 20, 20))
    d.text((6, 6), "%d/%d/%d" % (z, x, y), fill=(255, 255, 255))
    return png(img)


def deseneaza_demo(strat, z, x, y):
    scara = 2 ** (18 - z)  # z18 world pixels per pixel of this tile
    ox, oy = x * 256 * scara, y * 256 * scara
    transparent = strat == "suprapunere"
    if transparent:
        img = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
    elif strat == "strada":
        img = Image.new("RGB", (256, 256), (242, 239, 233))
    else:
        img = Image.new("RGB", (256, 256), (86, 104, 66))
    d = ImageDraw.Draw(img)
    if strat == "imagini":
        # Fields and woods: patches seeded by a fixed world grid, so neighbours agree.
        celula = 4096
        for cx in range(int(ox // celula) - 1, int((ox + 256 * scara) // celula) + 2):
            for cy in range(int(oy // celula) - 1, int((oy + 256 * scara) // celula) + 2):
                r = random.Random(cx * 7919 + cy * 104729)
                px = ((cx + r.random()) * celula - ox) / scara
                py = ((cy + r.random()) * celula - oy) / scara
                raza = (0.3 + r.random() * 0.5) * celula / scara
                ton = r.choice([(70, 92, 52), (104, 118, 74), (128, 120, 90), (58, 80, 46), (150, 140, 110)])
                d.ellipse([px - raza, py - raza, px + raza, py + raza], fill=ton)
    # A river winding across the world, 60 m wide or at least 3 pixels.
    latime = max(3, int(300 / scara))
    puncte = []
    for i in range(-2, 35):
        lx = ox + i * 8 * scara
        ly = 24_291_600 + 9000 * math.sin(lx / 23000.0) + 4000 * math.sin(lx / 6100.0)
        puncte.append((i * 8, (ly - oy) / scara))
    apa = (170, 211, 223) if strat == "strada" else (38, 64, 84)
    if not transparent:
        d.line(puncte, fill=apa, width=latime)
    # Roads: a loose world grid (the main ones every 7600 z18 pixels, the side streets every
    # 1900), each line bent a little so that it does not run along the tile edges.
    if strat == "imagini":
        for cx in range(int(ox // 1024) - 1, int((ox + 256 * scara) // 1024) + 2):
            if 1024 / scara < 6:
                break
            for cy in range(int(oy // 1024) - 1, int((oy + 256 * scara) // 1024) + 2):
                r = random.Random(cx * 31337 + cy * 7)
                if r.random() < 0.45:
                    continue
                px = ((cx + 0.2 + 0.5 * r.random()) * 1024 - ox) / scara
                py = ((cy + 0.2 + 0.5 * r.random()) * 1024 - oy) / scara
                w = (120 + 200 * r.random()) / scara
                h = (120 + 200 * r.random()) / scara
                d.rectangle([px, py, px + w, py + h], fill=r.choice([(176, 170, 160), (150, 86, 70), (200, 196, 190)]))
    for pas, lat_drum, principal in ((7600, 90, True), (1900, 40, False)):
        if pas / scara < 12:
            continue
        w = max(1, int(lat_drum / scara))
        if strat == "strada":
            c = (252, 214, 164) if principal else (255, 255, 255)
        elif strat == "imagini":
            c = (150, 150, 140)
        else:
            c = (255, 204, 80, 230) if principal else (255, 255, 255, 200)
        for k in range(int((ox - 700) // pas) - 1, int((ox + 256 * scara) // pas) + 2):
            def xdrum(lumey, k=k):
                return k * pas + 700 + 500 * math.sin(lumey / 9000.0 + k)
            d.line([((xdrum(oy + j * 32 * scara) - ox) / scara, j * 32) for j in range(-1, 10)], fill=c, width=w)
        for k in range(int((oy - 300) // pas) - 1, int((oy + 256 * scara) // pas) + 2):
            def ydrum(lumex, k=k):
                return k * pas + 300 + 500 * math.sin(lumex / 11000.0 + 2 * k)
            d.line([(j * 32, (ydrum(ox + j * 32 * scara) - oy) / scara) for j in range(-1, 10)], fill=c, width=w)
    return png(img)


def dala(strat, z, x, y):
    cheie = (strat, z, x, y)
    with STARE.lacat:
        b = STARE.dale.get(cheie)
    if b is None:
        b = (deseneaza_demo if STIL == "demo" else deseneaza_test)(strat, z, x, y)
        with STARE.lacat:
            if len(STARE.dale) > 20000:
                STARE.dale.clear()
            STARE.dale[cheie] = b
    return b


def potrivire(cale):
    for strat, tipar, ordine in TIPARE:
        m = tipar.match(cale)
        if m:
            v = dict(zip(ordine, (int(g) for g in m.groups())))
            return strat, v["z"], v["x"], v["y"]
    return None


def alege_regula(strat, z, x, y):
    with STARE.lacat:
        for r in STARE.reguli:
            if all(k not in r or r[k] == v for k, v in (("strat", strat), ("z", z), ("x", x), ("y", y))):
                if "ori" in r:
                    r["ori"] -= 1
                    if r["ori"] <= 0:
                        STARE.reguli.remove(r)
                return dict(r)
    return {}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "DaleTest"
    sys_version = ""
    disable_nagle_algorithm = True

    def setup(self):
        if self.server.ctx is not None:
            self.request = self.server.ctx.wrap_socket(self.request, server_side=True)
        with STARE.lacat:
            STARE.conexiuni.add(self.request)
        super().setup()

    def finish(self):
        with STARE.lacat:
            STARE.conexiuni.discard(self.request)
        try:
            super().finish()
        except OSError:
            pass

    def log_message(self, format, *args):
        pass

    def trimite(self, status, corp, tip="image/png", antete=()):
        self.send_response(status)
        self.send_header("Content-Type", tip)
        self.send_header("Content-Length", str(len(corp)))
        for k, v in antete:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(corp)

    def do_GET(self):
        cale = self.path.split("?", 1)[0]
        start = time.monotonic()
        with STARE.lacat:
            STARE.zbor += 1
            zbor = STARE.zbor
            STARE.maxim_zbor = max(STARE.maxim_zbor, zbor)
            intarziere = STARE.intarziere
        intrare = {"cale": cale, "ua": self.headers.get("User-Agent", ""), "start": start, "zbor": zbor}
        status = 0
        try:
            p = potrivire(cale)
            if p is None:
                status = 404
                self.trimite(404, b"nu exista", "text/plain")
                return
            strat, z, x, y = p
            intrare.update({"strat": strat, "z": z, "x": x, "y": y})
            r = alege_regula(strat, z, x, y)
            if intarziere or r.get("intarziere"):
                time.sleep(intarziere + r.get("intarziere", 0))
            if "status" in r:
                status = r["status"]
                self.trimite(status, b"eroare", "text/plain")
            elif r.get("gol"):
                status = 200
                self.trimite(200, b"")
            elif r.get("mare"):
                status = 200
                n = int(r["mare"])
                self.send_response(200)
                self.send_header("Content-Type", "image/png")
                self.send_header("Content-Length", str(n))
                self.end_headers()
                bucata = b"\x89PNG\r\n\x1a\n" + b"\0" * 65528
                trimis = 0
                while trimis < n:
                    k = min(len(bucata), n - trimis)
                    self.wfile.write(bucata[:k])
                    trimis += k
            else:
                status = 200
                antete = [("Cache-Control", "no-store")] if r.get("fara_stocare") else [("Cache-Control", "max-age=86400")]
                self.trimite(200, dala(strat, z, x, y), antete=antete)
        except OSError:
            status = status or -1
        finally:
            intrare["status"] = status
            intrare["sfarsit"] = time.monotonic()
            with STARE.lacat:
                STARE.zbor -= 1
                STARE.jurnal.append(intrare)
                if STARE.fisier_jurnal:
                    STARE.fisier_jurnal.write("%.3f %s %d\n" % (time.time(), cale, status))
                    STARE.fisier_jurnal.flush()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, adresa, ctx):
        self.ctx = ctx
        super().__init__(adresa, Handler)

    def handle_error(self, request, client_address):
        pass


def scrie(obiect):
    sys.stdout.write(json.dumps(obiect) + "\n")
    sys.stdout.flush()


def main():
    global STIL
    p = argparse.ArgumentParser()
    p.add_argument("--gazda", default="127.0.0.1")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--cert")
    p.add_argument("--cheie")
    p.add_argument("--stil", choices=["test", "demo"], default="test")
    p.add_argument("--jurnal")
    p.add_argument("--fara-comenzi", action="store_true")
    a = p.parse_args()
    if not ipaddress.ip_address(a.gazda).is_loopback:
        sys.exit("dale_test: doar adrese loopback")
    STIL = a.stil
    if a.jurnal:
        STARE.fisier_jurnal = open(a.jurnal, "a", encoding="utf-8")
    ctx = None
    if a.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.minimum_version = ssl.TLSVersion.TLSv1_2
        ctx.load_cert_chain(a.cert, a.cheie)
        ctx.set_alpn_protocols(["http/1.1"])

    def porneste(port):
        srv = Server((a.gazda, port), ctx)
        threading.Thread(target=srv.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
        return srv

    srv = porneste(a.port)
    port = srv.server_address[1]
    scrie({"port": port})

    if a.fara_comenzi:
        oprit = threading.Event()
        signal.signal(signal.SIGTERM, lambda *_: oprit.set())
        try:
            oprit.wait()
        except KeyboardInterrupt:
            pass
        return

    for linie in sys.stdin:
        linie = linie.strip()
        if not linie:
            continue
        try:
            c = json.loads(linie)
            cmd = c.get("cmd")
            if cmd == "jurnal":
                with STARE.lacat:
                    scrie({"ok": True, "jurnal": list(STARE.jurnal), "maxim_zbor": STARE.maxim_zbor})
            elif cmd == "goleste":
                with STARE.lacat:
                    STARE.jurnal.clear()
                    STARE.reguli.clear()
                    STARE.maxim_zbor = 0
                    STARE.intarziere = 0.0
                scrie({"ok": True})
            elif cmd == "reguli":
                with STARE.lacat:
                    STARE.reguli.extend(c.get("reguli", []))
                scrie({"ok": True})
            elif cmd == "intarziere":
                with STARE.lacat:
                    STARE.intarziere = float(c.get("s", 0))
                scrie({"ok": True})
            elif cmd == "opreste_server":
                if srv is not None:
                    srv.shutdown()
                    srv.server_close()
                    srv = None
                with STARE.lacat:
                    deschise = list(STARE.conexiuni)
                for s in deschise:
                    try:
                        s.shutdown(socket.SHUT_RDWR)
                    except OSError:
                        pass
                scrie({"ok": True})
            elif cmd == "porneste_server":
                if srv is None:
                    srv = porneste(port)
                scrie({"ok": True})
            elif cmd == "opreste":
                scrie({"ok": True})
                break
            else:
                scrie({"ok": False, "eroare": "comanda necunoscuta"})
        except Exception as e:  # a malformed command must not stop the peer
            scrie({"ok": False, "eroare": str(e)})


if __name__ == "__main__":
    main()
