#!/usr/bin/python3
"""Fake camera media service for the tests, the benchmarks and the local demo.

A plain HTTP/1.1 server on a loopback address and a system-chosen port that serves, for the
stream addresses of the cameras,

  /v2/live/NAME.N.TOKEN/stream.es       the raw elementary stream (RES1) of a clip,
  /v2/playback/NAME.N.TOKEN/stream.es   the same,
  .../stream.mp4                        the same clip as a camera's live MP4: fragmented (made
                                        by ffmpeg, cached; see media_mp4.py),

both at real-time pace by default. The clips are the RES1 fixtures of tests/comun/fixturi.py,
made once into the cache folder and reused by every later run.

Also the live HLS address of every camera stream, scripted failures of a stream's next
requests (command "esueaza") and the numbered clip of the live benchmark (command "cadre"):
see media_live.py; the recording calls under /pbapi/ (recorded days and months, playback
sessions with their HLS, cloud and kept-interval files, the session control): see
media_inregistrari.py; the clip export jobs and their files (/pbapi/export, export_stare,
exportf/…; commands "export" and "exporturi"): see media_export.py; and the
snapshots, /pbapi/snap?cam=ID&t=TOKEN, with their failure modes and the commands "snap" and
"snapuri": see media_snap.py; and two-way talk (talk_start, talk_data, talk_stop) with its log,
failure modes and the commands "vorbire…": see media_vorbire.py; and the bandwidth test body,
/pbapi/viteza?kb=N, sent at a configured rate (command "viteza"): see media_viteza.py; and an
event's clip, /clipuri/NAME.mp4[?ori=N], a whole MP4 (not fragmented, seekable, its length in
its header) of the fixture NAME played N times in a row (default 1; at most 10). The clips
"sd" (640 × 360) and "hd" (1280 × 720) give one camera stream distinct SD and HD pictures
("clip=sd", "clip=hd"). The small pictures of search-by-image results, /ci/poza.jpg?n=K
(K from 0 to 239, each distinct), are made once by one ffmpeg run. The separate plate picture of
a plate reading, /anpr/placuta.jpg?nr=TEXT: see media_placuta.py.

Start:  media_test.py --dosar CACHE [--gazda 127.0.0.1] [--port 0] [--clip avc_aac] [--demo]
With --demo the recorded days of the local demo (demo_zile.py) answer `rec`, `days` and
`cloud`, and the demo cameras have their tokens. The first line it writes on stdout is
{"port": N}. Then it reads commands on stdin, one JSON object per line, and answers each with
one JSON line:

  {"cmd": "jurnal"}   -> {"ok": true, "jurnal": [entry, ...]}
  {"cmd": "goleste"}  forget the log, the rules, the sessions, the scenarios -> {"ok": true}
  {"cmd": "reguli", "reguli": [rule, ...]}          append rules of the recording calls
  {"cmd": "scenariu", "cam": ID, "tok": TOKEN,      a camera's token, recorded days, months
   "zile": {"YYYYMMDD": {"cunoscut", "segmente", "cloud", "hd"}},
   "luni": {"YYYYMM": {"cunoscut", "zile"}}}        (each key optional; days merge)
  {"cmd": "sesiuni"[, "toate": true]}               -> {"ok": true, "sesiuni": [session, ...]}
        the live sessions (or all): {"nume", "cam", "start", "cal", "old", "stare", "pauza", ...}
  {"cmd": "fel_camera", "cam": ID, "fel": KIND[, "intarziere": s]}
        how camera ID answers `create` from now on (media_inregistrari.REGULI_FEL): "normala",
        "refuza" ({"ok": false}), "lenta" (after `intarziere` s, default 0.5), "muta" (never
        answers), "blocata" (answers, but its stream never sends a byte)
  {"cmd": "opreste"}  -> {"ok": true}, then the process ends

How one request is answered is chosen by its query (all keys optional):

  clip=NAME       which fixture (default: --clip)
  status=N        answer status N with a short text body (not a stream)
  mod=magie       200 with a body that is not RES1 (raw streams only)
  mod=taci        never answer; the connection stays open until the client leaves
  mod=opreste     200, the first `dupa` body bytes, then silence with the connection open
                  (also for an MP4, whose whole length is announced)
  mod=taie        200, the first `dupa` body bytes, then close (a cut in mid-frame)
  dupa=N          bytes of body for opreste / taie (default 100000)
  redirect=PATH   302 to PATH on this server (the rest of the query is dropped)
  ritm=repede     send as fast as the client reads (default: real-time pace)
  avans=S         the first S seconds sent at once, then at real-time pace (a camera that
                  hands out what it buffered on connect)
  bucle=N         play the clip N times, timestamps continuing (default 1; 0 = forever)
  transfer=inchis a body delimited by the connection's close instead of chunked encoding

A request under /media/NAME/ (NAME: letters, digits, "_", "-") is answered as the same request
at the root, so a camera's media base address may carry a path (http://127.0.0.1:N/media/cam7);
the log keeps the path as it was asked, and the rules of the recording calls match the path
without the prefix.

Log entry: {"nr", "cale", "interogare", "parametri": {decoded query}, "antete": {lower-case name: value},
            "sosit": when its head was read (monotonic seconds, for the benchmarks),
            "trimis": body bytes sent so far,
            "sfarsit": "activ" | "complet" | "client_plecat" | "taiat" | "oprit" | "inchis"}.
"client_plecat" means the client closed its side while the stream was still going.
"""
import argparse
import itertools
import json
import os
import re
import select
import shutil
import socket
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

AICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AICI)
import fixturi  # noqa: E402
import media_export  # noqa: E402
import media_placuta  # noqa: E402
import media_inregistrari  # noqa: E402
import media_live  # noqa: E402
import media_mp4  # noqa: E402
import media_snap  # noqa: E402
import media_vorbire  # noqa: E402
import media_viteza  # noqa: E402

MASCA = (1 << 33) - 1
RE_SUB = re.compile(r"^/media/[A-Za-z0-9_\-]+(/.*)$")
RE_FLUX = re.compile(r"^/v2/(live|playback)/([A-Za-z0-9_\-]+)\.\d+\.[A-Za-z0-9_\-]+/stream\.(es|mp4)$")


class Stare:
    def __init__(self):
        self.lacat = threading.Lock()
        self.jurnal = []
        self.oprit = threading.Event()
        self.dosar = None
        self.clip = None
        self.clipuri = {}  # name -> (frames, duration in ticks)
        self.mp4 = {}      # name -> media_mp4.FluxMp4
        self.lacat_clipuri = threading.Lock()
        self.inregistrari = None
        self.snap = None
        self.live = None
        self.vorbire = None


STARE = Stare()


def fa_clip(nume):
    """Makes the fixture files of a clip in the cache folder, once; safe across processes."""
    tinta = os.path.join(STARE.dosar, nume + ".res1")
    if os.path.exists(tinta):
        return
    if nume not in fixturi.CLIPURI:
        raise KeyError(nume)
    tmp = tempfile.mkdtemp(prefix="." + nume + "-", dir=STARE.dosar)
    try:
        fixturi.fa(tmp, nume)
        fisiere = sorted(os.listdir(tmp), key=lambda f: f.endswith(".res1"))  # the body last
        for f in fisiere:
            os.replace(os.path.join(tmp, f), os.path.join(STARE.dosar, f))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def cadre(nume):
    """The frames of a clip, [(header without pts, pts, payload)], and the clip's length in ticks."""
    with STARE.lacat_clipuri:
        if nume in STARE.clipuri:
            return STARE.clipuri[nume]
        fa_clip(nume)
        with open(os.path.join(STARE.dosar, nume + ".res1"), "rb") as f:
            date = f.read()
        if date[:4] != b"RES1":
            raise ValueError(nume + ": not a RES1 body")
        lista = []
        i = 4
        while i + 16 <= len(date):
            tip, flag, codec, rez, pts, n = struct.unpack(">BBBBQI", date[i:i + 16])
            lista.append((tip, flag, codec, rez, pts, date[i + 16:i + 16 + n]))
            i += 16 + n
        video = [c[4] for c in lista if c[0] == 1]
        pas = (video[1] - video[0]) & MASCA if len(video) > 1 else 3600
        durata = ((video[-1] - video[0]) & MASCA) + pas if video else 90000
        STARE.clipuri[nume] = (lista, durata)
        return STARE.clipuri[nume]


def fa_nut(nume):
    """The path of a clip's NUT file (the encoder's own packets), made when missing."""
    with STARE.lacat_clipuri:
        fa_clip(nume)
    return os.path.join(STARE.dosar, nume + ".nut")


def fa_mp4(nume):
    """The path of a clip's MP4 twin, fragmented as a camera streams it, made when missing."""
    with STARE.lacat_clipuri:
        fa_clip(nume)
        tinta = os.path.join(STARE.dosar, nume + "_fragmentat.mp4")
        if not os.path.exists(tinta):
            # The clip's own packets; G.711 has no place in MP4, so audio becomes AAC. A fragment
            # at every key frame and every 200 ms at most, as cameras cut their live MP4.
            intrari = ["-i", os.path.join(STARE.dosar, nume + ".nut")]
            fd, tmp = tempfile.mkstemp(suffix=".mp4", dir=STARE.dosar)
            os.close(fd)
            subprocess.run(["ffmpeg", "-v", "error", "-y", *intrari, "-c:v", "copy", "-c:a", "aac",
                            "-movflags", "+frag_keyframe+empty_moov+default_base_moof",
                            "-frag_duration", "200000", tmp], check=True, capture_output=True)
            os.replace(tmp, tinta)
        return tinta


def flux_mp4(nume):
    """The fragments of a clip's MP4 twin, read once."""
    cale = fa_mp4(nume)
    with STARE.lacat_clipuri:
        if nume not in STARE.mp4:
            STARE.mp4[nume] = media_mp4.FluxMp4(cale)
        return STARE.mp4[nume]


RE_CLIP_EVENIMENT = re.compile(r"^/clipuri/([A-Za-z0-9_]+)\.mp4$")


def fa_mp4_intreg(nume, ori):
    """The path of an event's clip: the fixture `nume` `ori` times in a row as one whole MP4
    with its index at the front, made when missing."""
    with STARE.lacat_clipuri:
        fa_clip(nume)
        tinta = os.path.join(STARE.dosar, "%s_eveniment_%d.mp4" % (nume, ori))
        if not os.path.exists(tinta):
            fd, tmp = tempfile.mkstemp(suffix=".mp4", dir=STARE.dosar)
            os.close(fd)
            subprocess.run(["ffmpeg", "-v", "error", "-y", "-stream_loop", str(ori - 1),
                            "-i", os.path.join(STARE.dosar, nume + ".nut"), "-c:v", "copy", "-c:a", "aac",
                            "-movflags", "+faststart", tmp], check=True, capture_output=True)
            os.replace(tmp, tinta)
        return tinta


def clip_eveniment(h, metoda, cale, q):
    """/clipuri/NAME.mp4[?ori=N]: an event's clip; 404 for a fixture that does not exist."""
    m = RE_CLIP_EVENIMENT.match(cale)
    ori = q.get("ori", "1")
    if metoda != "GET" or not m or m.group(1) not in fixturi.IMPLICITE or not ori.isdigit() \
            or not 1 <= int(ori) <= 10:
        h.antet(404, [("Content-Type", "text/plain")], b"negasit")
        return
    h.trimite_fisier(fa_mp4_intreg(m.group(1), int(ori)))


class ClientPlecat(Exception):
    pass


class Handler(socketserver.BaseRequestHandler):
    def setup(self):
        self.intrare = None
        self.chunked = True
        self.rest = b""

    def jurnal(self, **campuri):
        with STARE.lacat:
            self.intrare.update(campuri)

    def plecat(self):
        """True when the client has closed its side (a GET sends nothing after its head)."""
        try:
            r, _, _ = select.select([self.request], [], [], 0)
            if r:
                return self.request.recv(4096, socket.MSG_PEEK) == b""
        except OSError:
            return True
        return False

    def asteapta(self, secunde):
        """Waits, watching for the client's departure and the server's stop."""
        sfarsit = time.monotonic() + secunde
        while True:
            ramas = sfarsit - time.monotonic()
            if STARE.oprit.is_set():
                raise ClientPlecat("oprit")
            try:
                r, _, _ = select.select([self.request], [], [], max(0.0, min(ramas, 0.2)))
            except OSError:
                raise ClientPlecat("client_plecat")
            if r:
                try:
                    if self.request.recv(4096) == b"":
                        raise ClientPlecat("client_plecat")
                except OSError:
                    raise ClientPlecat("client_plecat")
            if ramas <= 0:
                return

    def trimite_brut(self, date):
        try:
            self.request.sendall(date)
        except OSError:
            raise ClientPlecat("client_plecat")

    def trimite(self, date):
        if not date:
            return
        if self.chunked:
            self.trimite_brut(b"%x\r\n" % len(date) + date + b"\r\n")
        else:
            self.trimite_brut(date)
        with STARE.lacat:
            self.intrare["trimis"] += len(date)

    def antet(self, status, antete, text=None):
        motiv = {200: "OK", 206: "Partial Content", 302: "Found", 400: "Bad Request", 403: "Forbidden",
                 404: "Not Found", 405: "Method Not Allowed", 416: "Range Not Satisfiable"}.get(status, "Status")
        linii = ["HTTP/1.1 %d %s" % (status, motiv), "Server: MediaTest"]
        linii += ["%s: %s" % kv for kv in antete]
        if text is not None:
            linii += ["Content-Length: %d" % len(text), "Connection: close"]
        elif self.chunked:
            linii += ["Transfer-Encoding: chunked"]
        else:
            linii += ["Connection: close"]
        self.trimite_brut(("\r\n".join(linii) + "\r\n\r\n").encode("latin-1") + (text or b""))
        if text is not None:
            with STARE.lacat:
                self.intrare["trimis"] += len(text)

    def citeste_cap(self):
        cap = b""
        while b"\r\n\r\n" not in cap:
            bucata = self.request.recv(4096)
            if not bucata or len(cap) > 65536:
                return None
            cap += bucata
        cap, self.rest = cap.split(b"\r\n\r\n", 1)
        linii = cap.decode("latin-1").split("\r\n")
        parti = linii[0].split(" ")
        if len(parti) != 3:
            return None
        antete = {}
        for l in linii[1:]:
            if ":" in l:
                k, v = l.split(":", 1)
                antete[k.strip().lower()] = v.strip()
        return parti[0], parti[1], antete

    def handle(self):
        cap = self.citeste_cap()
        if cap is None:
            return
        metoda, tinta, antete = cap
        cale, _, interogare = tinta.partition("?")
        q = {k: v[-1] for k, v in urllib.parse.parse_qs(interogare, keep_blank_values=True).items()}
        self.q = q
        self.antete = antete
        self.intrare = {"cale": cale, "interogare": interogare, "parametri": q, "antete": antete,
                        "metoda": metoda, "trimis": 0, "sfarsit": "activ",
                        "sosit": time.monotonic()}
        with STARE.lacat:
            self.intrare["nr"] = len(STARE.jurnal) + 1
            STARE.jurnal.append(self.intrare)
        self.chunked = q.get("transfer") != "inchis"
        sub = RE_SUB.match(cale)
        if sub:
            cale = sub.group(1)
        try:
            self.raspunde(metoda, cale, q)
            if self.intrare["sfarsit"] == "activ":  # an answer may have noted its own end ("inchis")
                self.jurnal(sfarsit="complet")
        except ClientPlecat as e:
            self.jurnal(sfarsit=str(e))
        except Exception as e:  # a fault of this script must show in the test's output
            print("media_test: %r" % e, file=sys.stderr)
            self.jurnal(sfarsit="eroare")
        finally:
            try:
                self.request.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def citeste_corp(self, maxim=1 << 24):
        """The request body that Content-Length announces (what came with the head included)."""
        n = int(self.antete.get("content-length", "0") or 0)
        if n < 0 or n > maxim:
            raise ClientPlecat("corp_prea_mare")
        corp = self.rest
        while len(corp) < n:
            try:
                bucata = self.request.recv(min(65536, n - len(corp)))
            except OSError:
                raise ClientPlecat("client_plecat")
            if not bucata:
                raise ClientPlecat("client_plecat")
            corp += bucata
        self.rest = b""
        return corp[:n]

    def json(self, status, obiect):
        self.trimite_corp(status, "application/json; charset=utf-8",
                          json.dumps(obiect, ensure_ascii=False).encode("utf-8"))

    def trimite_corp(self, status, tip, corp):
        self.antet(status, [("Content-Type", tip), ("Cache-Control", "no-cache")], corp)

    def trimite_fisier(self, cale, status=200):
        """A whole file, or the one byte range that the request asks for."""
        tip = {".mp4": "video/mp4", ".m3u8": "application/vnd.apple.mpegurl", ".ts": "video/mp2t"}.get(
            os.path.splitext(cale)[1], "application/octet-stream")
        with open(cale, "rb") as f:
            date = f.read()
        antete = [("Content-Type", tip), ("Accept-Ranges", "bytes")]
        m = re.match(r"^bytes=(\d*)-(\d*)$", self.antete.get("range", "").strip())
        if m and status == 200 and (m.group(1) or m.group(2)):
            if m.group(1):
                a = int(m.group(1))
                b = min(int(m.group(2)), len(date) - 1) if m.group(2) else len(date) - 1
            else:  # the last N bytes
                a, b = max(0, len(date) - int(m.group(2))), len(date) - 1
            if a >= len(date) or b < a:
                self.antet(416, [("Content-Range", "bytes */%d" % len(date))], b"")
                return
            antete.append(("Content-Range", "bytes %d-%d/%d" % (a, b, len(date))))
            self.antet(206, antete, date[a:b + 1])
            return
        self.antet(status, antete, date)

    def raspunde(self, metoda, cale, q):
        if cale.startswith("/clipuri/"):
            clip_eveniment(self, metoda, cale, q)
            return
        if STARE.viteza.este_al_meu(cale):
            STARE.viteza.raspunde(self, metoda, q)
            return
        if cale == "/pbapi/snap":
            STARE.snap.raspunde(self, metoda, q)
            return
        if cale == POZE_CI_CALE:
            raspunde_poza_ci(self, metoda, q)
            return
        if cale == media_placuta.CALE:
            media_placuta.raspunde(self, STARE.dosar, metoda, q)
            return
        if STARE.vorbire.este_al_meu(cale):
            STARE.vorbire.raspunde(self, metoda, cale, q)
            return
        if STARE.inregistrari.este_al_meu(cale):
            STARE.inregistrari.raspunde(self, metoda, cale, q)
            return
        if STARE.live.este_al_meu(cale, q):
            STARE.live.raspunde(self, metoda, cale, q)
            return
        m = RE_FLUX.match(cale)
        if metoda != "GET" or not m:
            self.antet(404, [("Content-Type", "text/plain")], b"negasit")
            return
        q = STARE.live.cu_esec(self, m.group(2), q)
        if "redirect" in q:
            self.antet(302, [("Location", q["redirect"])], b"")
            return
        if "status" in q:
            self.antet(int(q["status"]), [("Content-Type", "text/plain")], b"raspuns de eroare\n")
            return
        mod = q.get("mod", "")
        if mod == "taci":
            while True:
                self.asteapta(3600)
        clip = q.get("clip", STARE.clip)
        bucle = int(q.get("bucle", "1"))
        if m.group(3) == "mp4":
            if mod == "opreste":
                # The whole length announced, the first `dupa` bytes sent, then silence.
                with open(fa_mp4(clip), "rb") as f:
                    date = f.read()
                n = int(q.get("dupa", "100000"))
                self.trimite_brut(("HTTP/1.1 200 OK\r\nServer: MediaTest\r\nContent-Type: video/mp4\r\n"
                                   "Content-Length: %d\r\nConnection: close\r\n\r\n" % len(date)).encode("latin-1")
                                  + date[:n])
                self.jurnal(trimis=min(n, len(date)))
                while True:
                    self.asteapta(3600)
            flux = flux_mp4(clip)
            self.antet(200, [("Content-Type", "video/mp4"), ("Cache-Control", "no-cache")])
            self.trimite_in_ritm(q, itertools.chain([(flux.initializare, None)], flux.fragmente(bucle)))
            return

        self.antet(200, [("Content-Type", "application/octet-stream"), ("Cache-Control", "no-cache")])
        if mod == "magie":
            self.trimite(b"RIFF" + bytes(4096))
            self.final()
            return

        lista, durata = cadre(clip)

        def corp():
            yield b"RES1", None
            k = 0
            while bucle == 0 or k < bucle:
                for tip, flag, codec, rez, pts, payload in lista:
                    p = (pts + k * durata) & MASCA
                    d = (pts - lista[0][4]) & MASCA
                    if d >= 1 << 32:  # stamped before the first frame (the clock is 33 bits)
                        d -= 1 << 33
                    yield struct.pack(">BBBBQI", tip, flag, codec, rez, p, len(payload)) + payload, \
                        (d + k * durata) / 90000.0
                k += 1

        self.trimite_in_ritm(q, corp())

    def trimite_in_ritm(self, q, bucati):
        """Sends the body's pieces, each (bytes, seconds after the first timed piece or None),
        at real-time pace unless ritm=repede; avans=S sends the first S seconds at once (a
        camera that hands out what it buffered on connect), then keeps the pace; mod=opreste or
        taie end it after `dupa` bytes."""
        mod = q.get("mod", "")
        repede = q.get("ritm") == "repede"
        avans = max(0.0, float(q.get("avans", "0") or 0))
        limita = int(q.get("dupa", "100000")) if mod in ("opreste", "taie") else None
        trimis = 0
        start = time.monotonic()
        for bucata, secunde in bucati:
            if secunde is not None:
                if not repede:
                    intarziere = start + max(0.0, secunde - avans) - time.monotonic()
                    if intarziere > 0:
                        self.asteapta(intarziere)
                    elif self.plecat():
                        raise ClientPlecat("client_plecat")
            if limita is not None and trimis + len(bucata) >= limita:
                self.trimite(bucata[:limita - trimis])
                if mod == "taie":
                    self.jurnal(sfarsit="taiat")
                    raise ClientPlecat("taiat")
                while True:
                    self.asteapta(3600)
            self.trimite(bucata)
            trimis += len(bucata)
        self.final()

    def final(self):
        if self.chunked:
            self.trimite_brut(b"0\r\n\r\n")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = False
    # A recorder is asked for many sessions at once (a grid's detection clip): with the default
    # backlog of 5, the connections beyond it wait for the client's retry a second later.
    request_queue_size = 64

    def handle_error(self, request, client_address):
        pass


def scrie(obiect):
    sys.stdout.write(json.dumps(obiect, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def comanda(c):
    """Runs one command and writes its answer; False after "opreste"."""
    cmd = c.get("cmd")
    inreg = STARE.inregistrari
    if cmd == "jurnal":
        with STARE.lacat:
            scrie({"ok": True, "jurnal": [dict(i) for i in STARE.jurnal]})
    elif cmd == "goleste":
        with STARE.lacat:
            STARE.jurnal = []
        inreg.goleste()
        STARE.snap.goleste()
        STARE.live.goleste()
        STARE.vorbire.goleste()
        STARE.viteza.goleste()
        inreg.export.goleste()
        scrie({"ok": True})
    elif cmd == "reguli":
        inreg.reguli.adauga(c.get("reguli") or [])
        scrie({"ok": True})
    elif cmd == "scenariu" and isinstance(c.get("cam"), str):
        inreg.scenariu(c["cam"], c)
        scrie({"ok": True})
    elif cmd == "sesiuni":
        scrie({"ok": True, "sesiuni": inreg.lista_sesiuni(bool(c.get("toate")))})
    elif cmd in ("snap", "snapuri"):
        scrie(STARE.snap.comanda(c))
    elif cmd in ("esueaza", "cadre"):
        scrie(STARE.live.comanda(c))
    elif str(cmd).startswith("vorbire"):
        scrie(STARE.vorbire.comanda(c))
    elif cmd == "fel_camera" and isinstance(c.get("cam"), str):
        inreg.reguli.adauga(media_inregistrari.reguli_fel(c["cam"], c.get("fel"), c.get("intarziere", 0.5)))
        scrie({"ok": True})
    elif cmd == "viteza":
        scrie(STARE.viteza.comanda(c))
    elif cmd in ("export", "exporturi"):
        scrie(inreg.export.comanda(c))
    elif cmd == "opreste":
        scrie({"ok": True})
        return False
    else:
        scrie({"ok": False, "eroare": "comandă necunoscută"})
    return True


# ---- small pictures of search-by-image results ----
#
#   /ci/poza.jpg?n=K    200 image/jpeg: the K-th (0 to POZE_CI - 1) of a set of distinct small
#                       pictures (240 x 136), made once by one ffmpeg run into the cache folder
POZE_CI_CALE = "/ci/poza.jpg"
POZE_CI = 240
_lacat_poze_ci = threading.Lock()


def poza_ci(k):
    """The bytes of the k-th small picture, the whole set made on first use."""
    dosar = os.path.join(STARE.dosar, "poze_ci")
    tinta = os.path.join(dosar, "ci_%03d.jpg" % (k + 1))
    with _lacat_poze_ci:
        if not os.path.exists(os.path.join(dosar, "ci_%03d.jpg" % POZE_CI)):
            tmp = tempfile.mkdtemp(dir=STARE.dosar)
            try:
                subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                "testsrc2=size=240x136:rate=25", "-frames:v", str(POZE_CI), "-q:v", "4",
                                os.path.join(tmp, "ci_%03d.jpg")], check=True, capture_output=True)
                if os.path.isdir(dosar):
                    shutil.rmtree(dosar)
                os.replace(tmp, dosar)
            finally:
                if os.path.isdir(tmp):
                    shutil.rmtree(tmp)
    with open(tinta, "rb") as f:
        return f.read()


def raspunde_poza_ci(h, metoda, q):
    if metoda != "GET":
        return h.trimite_corp(405, "text/plain; charset=utf-8", b"Doar GET.")
    try:
        k = int(q.get("n", ""))
    except ValueError:
        k = -1
    if not 0 <= k < POZE_CI:
        return h.trimite_corp(404, "text/plain; charset=utf-8", b"negasit")
    h.trimite_corp(200, "image/jpeg", poza_ci(k))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--gazda", default="127.0.0.1")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--dosar", required=True)
    p.add_argument("--clip", default="avc_aac")
    p.add_argument("--demo", action="store_true")
    a = p.parse_args()
    if not a.gazda.startswith("127."):
        raise SystemExit("media_test: only a loopback address")
    os.makedirs(a.dosar, exist_ok=True)
    STARE.dosar = a.dosar
    STARE.clip = a.clip
    demo = None
    if a.demo:
        import demo_zile
        demo = demo_zile
    STARE.inregistrari = media_inregistrari.Inregistrari(a.dosar, demo)
    STARE.inregistrari.export = media_export.Export(STARE.inregistrari, 3 if demo else 2)
    STARE.vorbire = media_vorbire.Vorbire(demo)
    STARE.snap = media_snap.Snap(a.dosar, a.clip, fa_nut, STARE.inregistrari.token, demo)
    STARE.live = media_live.Live(a.dosar, fixturi.pachete)
    STARE.viteza = media_viteza.Viteza()
    # The default clip and the recorded one are ready before the port is announced, and so are
    # the demo cameras' snapshots.
    cadre(a.clip)
    STARE.inregistrari.fa_media()
    STARE.snap.fa_demo()

    server = Server((a.gazda, a.port), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    scrie({"port": server.server_address[1]})

    for linie in sys.stdin:
        try:
            c = json.loads(linie)
            if not comanda(c):
                break
        except Exception as e:  # a bad command must not stop the service
            scrie({"ok": False, "eroare": str(e)})
    STARE.oprit.set()
    server.shutdown()
    server.server_close()


if __name__ == "__main__":
    main()
