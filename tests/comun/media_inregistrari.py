"""The recording calls of the fake camera media service (media_test.py): recorded days and
months, playback sessions with their HLS media, cloud files, kept-interval files and the
session control, each camera checked against its token, with scripted outcomes.

Calls (GET; replies are JSON objects unless a file is named):

  /pbapi/rec?cam&t&day=YYYYMMDD          {ok, cunoscut, segmente: [[start, end], ...]}
  /pbapi/days?cam&t&month=YYYYMM         {ok, cunoscut, zile: [day, ...]}
  /pbapi/create?cam&t&start=YYYYMMDDTHHMMSSZ[&cal=max|fhd][&old=NAME]
                                         {ok, nume, cale: "/pbapi/hls/NAME/index.m3u8", copiat}
  /pbapi/drop?name=NAME&t                {ok}
  /pbapi/cloud?cam&t&day                 {ok, segmente: [[start, end, file]], hd: [...]}
  /pbapi/cloudf/CAM/TOK/FILE.mp4         the recorded MP4
  /pbapi/fragf/ID/CAM/TOK/descarca.mp4   the recorded MP4
  /pbapi/hls/NAME/index.m3u8, segNNN.ts  the recorded HLS of a live session (404 once it ended)
  /v2/playback/NAME.N.TOK/ctl?pid&op=pauza|reluare
                                         200 "ok"; the session notes its pause

A missing or wrong token (`t`, or the token in the path) is answered 403, a malformed query
400, an unknown session 404. Every session shares one recorded clip (made by ffmpeg at the
first start and kept in the cache folder): an H.264 (and quiet AAC) clip, 320×180 at 10 fps,
as HLS with 1 s segments and as one MP4; the log tells the sessions apart by their paths.

Sessions: `create` opens one; an `old` that names a live session of the same camera replaces
it; `drop` ends one. The table keeps every session with its camera, start, `cal` and state
("activa", "inlocuita", "oprita").

Days: a camera's scenario gives, per day, `cunoscut`, `segmente`, `cloud` and `hd`, and per
month `cunoscut` and `zile`. An unscripted day is known and empty, unless the service runs
with the demo days (demo_zile.py), which then answer (and cannot tell one older month: its
days and the month are answered with `cunoscut` false); a month without a scenario lists the
days that `rec` would answer with segments.

Rules (tried in order before the default answer, after the token check). Matching keys:
  "cale"        the request path as sent; a trailing "*" matches a prefix
  "cam", "cal", "day", "month"   a query value ("" matches a missing key)
Answer keys:
  "intarziere"  seconds to wait first
  "mod"         "taci": never answer, the connection stays open; "inchide": close it unanswered
  "status"      the HTTP status (default 200)
  "corp"        a JSON value to send instead of the default answer
  "text"        a body sent as it stands (text/plain), instead of the default answer
  "eroare"      send {"ok": false, "eroare": TEXT} instead of the default answer
  "peste"       keys laid over the default JSON answer
  "flux"        "mp4": `create` answers with the absolute address of the session's
                /v2/playback/NAME.1.TOK/stream.mp4 stream instead of its HLS
  "flux_relativ"  with "flux": true sends that address as a path (/v2/playback/...), which the
                client places under the camera's media base address
  "nume_flux"   with "flux": the stream's name in that address instead of the session's
                (a camera's stream name, as a real recorder gives it: STREAM.N.TOK with N the
                session's number, by which its control finds it)
  "interogare_flux"  with "flux": a query added to that address ("status=500", "mod=taci",
                ...: the failure modes of the streams, see media_test.py)
  "ori"         how many requests the rule answers (unlimited when absent)
  "taie_de_la"  N: HLS segments numbered N and above are cut: the head announces the whole
                segment, then the connection closes (the session's stream cut mid-play)
Without "corp", "text" or "eroare" the default answer is made (a session opened, a file
sent) and sent with the rule's status.
"""
import calendar
import datetime
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import urllib.parse

import reguli_peer

SECUNDE_CLIP = 60
RE_CTL = re.compile(r"^/v2/playback/([^/]+)/ctl$")
RE_START = re.compile(r"^(\d{8})T(\d{6})Z$")
RE_HLS = re.compile(r"^(index\.m3u8|seg\d{3}\.ts)$")
# The demo's cloud files (demo_zile.py): at most a quarter of an hour each.
RE_FISIER_DEMO = re.compile(r"^.+_\d{8}_\d{6}_(sd|hd)\.mp4$")
SECUNDE_SFERT = 900


class Inregistrari:
    def __init__(self, dosar, demo=None):
        self.dosar = os.path.join(dosar, "inregistrare")
        self.demo = demo  # the demo_zile module, or None
        self.lacat = threading.Lock()
        self.reguli = reguli_peer.Reguli()
        self.export = None  # media_export.Export, set by media_test.py
        self.goleste()

    def goleste(self):
        self.reguli.goleste()
        with self.lacat:
            self.sesiuni = {}      # name -> session
            self.nr = 0
            self.scenarii = {}     # camera -> {"zile": {day: {...}}, "luni": {month: {...}}}
            self.tokenuri = {c.id: c.tok for c in self.demo.CAMERE} if self.demo else {}

    # ---- commands ----

    def scenariu(self, cam, c):
        with self.lacat:
            s = self.scenarii.setdefault(cam, {"zile": {}, "luni": {}})
            for zi, v in (c.get("zile") or {}).items():
                s["zile"].setdefault(zi, {}).update(v)
            for luna, v in (c.get("luni") or {}).items():
                s["luni"].setdefault(luna, {}).update(v)
            if "tok" in c:
                self.tokenuri[cam] = c["tok"]

    def lista_sesiuni(self, toate=False):
        with self.lacat:
            return [dict(s) for s in sorted(self.sesiuni.values(), key=lambda s: s["nr"])
                    if toate or s["stare"] == "activa"]

    def token(self, cam):
        with self.lacat:
            return self.tokenuri.get(cam, "tok_" + cam)

    # ---- the recorded clip ----

    def fa_media(self):
        """Makes the recorded clip once into the cache folder; safe across processes."""
        if os.path.exists(os.path.join(self.dosar, "index.m3u8")):
            return
        parinte = os.path.dirname(self.dosar)
        tmp = tempfile.mkdtemp(prefix=".inregistrare-", dir=parinte)
        try:
            mp4 = os.path.join(tmp, "inregistrare.mp4")
            subprocess.run(
                ["ffmpeg", "-v", "error", "-y",
                 "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=10",
                 "-f", "lavfi", "-i", "aevalsrc=0.05*sin(2*PI*440*t):s=16000",
                 "-t", str(SECUNDE_CLIP), "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p",
                 "-g", "10", "-keyint_min", "10", "-sc_threshold", "0",
                 "-c:a", "aac", "-b:a", "32k", "-ac", "1", "-movflags", "+faststart", mp4],
                check=True, capture_output=True)
            subprocess.run(
                ["ffmpeg", "-v", "error", "-y", "-i", mp4, "-c", "copy", "-f", "hls", "-hls_time", "1",
                 "-hls_playlist_type", "vod", "-hls_segment_filename", os.path.join(tmp, "seg%03d.ts"),
                 os.path.join(tmp, "index.m3u8")],
                check=True, capture_output=True)
            try:
                os.rename(tmp, self.dosar)
                tmp = None
            except OSError:
                pass  # another process made it first
        finally:
            if tmp:
                shutil.rmtree(tmp, ignore_errors=True)

    # ---- requests ----

    @staticmethod
    def este_al_meu(cale):
        return cale.startswith("/pbapi/") or RE_CTL.match(cale) is not None

    def regula(self, cale, q):
        def potriveste(r):
            tipar = str(r.get("cale", cale))
            if tipar.endswith("*") and not cale.startswith(tipar[:-1]):
                return False
            if not tipar.endswith("*") and tipar != cale:
                return False
            return all(str(r[k]) == q.get(k, "") for k in ("cam", "cal", "day", "month") if k in r)
        return self.reguli.alege(potriveste)

    def raspunde(self, h, metoda, cale, q):
        """Answers one request on the handler `h` of media_test.py."""
        if metoda != "GET":
            return h.json(405, {"ok": False, "eroare": "Doar GET."})
        parti = [urllib.parse.unquote(p) for p in cale.split("/")[1:]]
        apel = self.apel(cale, parti, q)
        if isinstance(apel, tuple):  # a refusal: (status, text)
            return h.json(apel[0], {"ok": False, "eroare": apel[1]})
        r = self.regula(cale, q) or {}
        if r.get("intarziere"):
            h.asteapta(float(r["intarziere"]))
        mod = r.get("mod")
        if mod == "taci":
            while True:
                h.asteapta(3600)
        if mod == "inchide":
            h.jurnal(sfarsit="inchis")
            return None
        status = int(r.get("status", 200))
        if "text" in r:
            return h.trimite_corp(status, "text/plain; charset=utf-8", str(r["text"]).encode("utf-8"))
        if "corp" in r:
            return h.json(status, r["corp"])
        if "eroare" in r:
            return h.json(status, {"ok": False, "eroare": r["eroare"]})
        return apel(h, status, r)

    def apel(self, cale, parti, q):
        """The answering function of a request whose camera and token check out, or the
        (status, text) of its refusal."""
        if RE_CTL.match(cale):
            nume, nr, tok = (parti[2].split(".", 2) + ["", ""])[:3]
            nume = self.dupa_numar(nume, nr)
            return self.verifica_sesiune(nume, tok, lambda h, st, r: self.ctl(h, st, nume, q))
        if len(parti) < 2:
            return 404, "Apel necunoscut."
        fel = parti[1]
        if fel in ("rec", "days", "create", "cloud"):
            cam = q.get("cam", "")
            if not cam:
                return 400, "Lipsește camera."
            if q.get("t") != self.token(cam):
                return 403, "Token greșit."
            return {"rec": self.rec, "days": self.days, "create": self.create, "cloud": self.cloud}[fel]
        if fel in ("export", "export_stare", "exportf") and self.export is not None:
            return self.export.apel(fel, parti, q)
        if fel == "drop":
            nume = q.get("name", "")
            return self.verifica_sesiune(nume, q.get("t"), lambda h, st, r: self.drop(h, st, nume))
        if fel == "cloudf" and len(parti) == 5 and parti[4].endswith(".mp4"):
            if self.demo and RE_FISIER_DEMO.match(parti[4]):
                return self.verifica_camera(parti[2], parti[3], self.mp4_sfert)
            return self.verifica_camera(parti[2], parti[3], self.mp4)
        if fel == "fragf" and len(parti) == 6 and parti[5] == "descarca.mp4":
            return self.verifica_camera(parti[3], parti[4], self.mp4)
        if fel == "hls" and len(parti) == 4 and RE_HLS.match(parti[3]):
            with self.lacat:
                s = self.sesiuni.get(parti[2])
                activa = s is not None and s["stare"] == "activa"
            if not activa:
                return 404, "Sesiune închisă."
            fisier = os.path.join(self.dosar, parti[3])
            if not os.path.isfile(fisier):
                return 404, "Negăsit."
            return lambda h, st, r: self.segment(h, st, r, fisier)
        return 404, "Apel necunoscut."

    @staticmethod
    def segment(h, status, r, fisier):
        """An HLS file, or (rule "taie_de_la") a segment whose connection closes after its head."""
        m = re.match(r"^seg(\d{3})\.ts$", os.path.basename(fisier))
        if "taie_de_la" not in r or not m or int(m.group(1)) < int(r["taie_de_la"]):
            return h.trimite_fisier(fisier, status)
        with open(fisier, "rb") as f:
            date = f.read()
        cap = "HTTP/1.1 200 OK\r\nServer: MediaTest\r\nContent-Type: video/mp2t\r\n" \
              "Content-Length: %d\r\nConnection: close\r\n\r\n" % len(date)
        h.trimite_brut(cap.encode("latin-1"))
        h.jurnal(sfarsit="taiat")
        return None

    def dupa_numar(self, nume, nr):
        """The session of a stream address: by its name, else (a camera's stream name) by the
        session's number."""
        with self.lacat:
            if nume in self.sesiuni or not nr.isdigit():
                return nume
            for s in self.sesiuni.values():
                if s["nr"] == int(nr):
                    return s["nume"]
        return nume

    def verifica_camera(self, cam, tok, f):
        return f if tok == self.token(cam) else (403, "Token greșit.")

    def verifica_sesiune(self, nume, tok, f):
        with self.lacat:
            s = self.sesiuni.get(nume)
            cam = s and s["cam"]
        if not s:
            return 404, "Sesiune necunoscută."
        return f if tok == self.token(cam) else (403, "Token greșit.")

    # ---- default answers ----

    def zi_rec(self, cam, zi):
        """{cunoscut, segmente, cloud, hd} of a day (a date), scenario over demo over empty."""
        rezultat = {"cunoscut": True, "segmente": [], "cloud": [], "hd": []}
        if self.demo:
            z = self.demo.ziua(cam, zi)
            rezultat.update(segmente=z.segmente, cloud=z.cloud_sd, hd=z.cloud_hd)
            if self.demo.luna_necunoscuta(zi.year, zi.month):
                rezultat.update(cunoscut=False)
        with self.lacat:
            rezultat.update(self.scenarii.get(cam, {}).get("zile", {}).get(zi.strftime("%Y%m%d"), {}))
        return rezultat

    def raspuns_zi(self, h, status, r, forma):
        zi = zi_din(h, h.q.get("day", ""), "%Y%m%d")
        if zi is None:
            return None
        return h.json(status, peste(forma(self.zi_rec(h.q["cam"], zi)), r))

    def rec(self, h, status, r):
        return self.raspuns_zi(h, status, r, lambda z: {"ok": True, "cunoscut": z["cunoscut"],
                                                        "segmente": z["segmente"]})

    def days(self, h, status, r):
        luna = zi_din(h, h.q.get("month", "") + "01", "%Y%m%d")
        if luna is None:
            return None
        cam = h.q["cam"]
        with self.lacat:
            scris = self.scenarii.get(cam, {}).get("luni", {}).get(luna.strftime("%Y%m"))
        if scris is not None:
            raspuns = {"ok": True, "cunoscut": scris.get("cunoscut", True), "zile": scris.get("zile", [])}
        elif self.demo and self.demo.luna_necunoscuta(luna.year, luna.month):
            raspuns = {"ok": True, "cunoscut": False, "zile": []}
        else:
            n = calendar.monthrange(luna.year, luna.month)[1]
            zile = []
            for d in range(1, n + 1):
                z = self.zi_rec(cam, luna.replace(day=d))
                if z["cunoscut"] and z["segmente"]:
                    zile.append(d)
            raspuns = {"ok": True, "cunoscut": True, "zile": zile}
        return h.json(status, peste(raspuns, r))

    def cloud(self, h, status, r):
        return self.raspuns_zi(h, status, r, lambda z: {"ok": True, "segmente": z["cloud"], "hd": z["hd"]})

    def create(self, h, status, r):
        q = h.q
        m = RE_START.match(q.get("start", ""))
        if not m or zi_din(None, m.group(1) + m.group(2), "%Y%m%d%H%M%S") is None:
            return h.json(400, {"ok": False, "eroare": "Start greșit."})
        cal = q.get("cal", "")
        if cal not in ("", "max", "fhd"):
            return h.json(400, {"ok": False, "eroare": "Calitate necunoscută."})
        cam, old = q["cam"], q.get("old", "")
        with self.lacat:
            self.nr += 1
            nr = self.nr
            nume = "pb%04d" % nr
            vechi = self.sesiuni.get(old)
            # Only a session of the same camera can be replaced: a token opens its own camera.
            if vechi and vechi["stare"] == "activa" and vechi["cam"] == cam:
                vechi["stare"] = "inlocuita"
                vechi["inlocuita_de"] = nume
            self.sesiuni[nume] = {"nr": self.nr, "nume": nume, "cam": cam, "start": q["start"], "cal": cal,
                                  "old": old, "stare": "activa", "pauza": False}
        cale = "/pbapi/hls/%s/index.m3u8" % nume
        if r.get("flux") == "mp4":
            gazda, port = h.server.server_address[:2]
            cale = "http://%s:%d/v2/playback/%s.%d.%s/stream.mp4" % (
                gazda, port, r.get("nume_flux", nume), nr if "nume_flux" in r else 1,
                urllib.parse.quote(self.token(cam), safe=""))
            if r.get("interogare_flux"):
                cale += "?" + str(r["interogare_flux"])
            if r.get("flux_relativ"):
                cale = cale[cale.index("/v2/playback/"):]
        return h.json(status, peste({"ok": True, "nume": nume, "cale": cale, "copiat": False}, r))

    def drop(self, h, status, nume):
        with self.lacat:
            s = self.sesiuni[nume]
            if s["stare"] == "activa":
                s["stare"] = "oprita"
        return h.json(status, {"ok": True})

    def ctl(self, h, status, nume, q):
        op = q.get("op", "")
        if not q.get("pid") or op not in ("pauza", "reluare"):
            return h.trimite_corp(400, "text/plain", b"cerere gresita\n")
        with self.lacat:
            self.sesiuni[nume]["pauza"] = op == "pauza"
            self.sesiuni[nume]["pid"] = q["pid"]
        return h.trimite_corp(status, "text/plain", b"ok\n")

    def mp4(self, h, status, r):
        return h.trimite_fisier(os.path.join(self.dosar, "inregistrare.mp4"), status)

    def mp4_sfert(self, h, status, r):
        """A demo cloud file: the recorded clip over and over for a quarter of an hour, made
        once (stream copy) into the cache folder, so that the camera screen plays a whole file."""
        fisier = os.path.join(self.dosar, "sfert.mp4")
        if not os.path.exists(fisier):
            tmp = fisier + ".%d.%d.tmp.mp4" % (os.getpid(), threading.get_ident())
            subprocess.run(
                ["ffmpeg", "-v", "error", "-y", "-stream_loop", str(SECUNDE_SFERT // SECUNDE_CLIP - 1),
                 "-i", os.path.join(self.dosar, "inregistrare.mp4"), "-c", "copy", "-movflags", "+faststart", tmp],
                check=True, capture_output=True)
            os.replace(tmp, fisier)
        return h.trimite_fisier(fisier, status)


def peste(raspuns, r):
    if isinstance(r.get("peste"), dict):
        raspuns.update(r["peste"])
    return raspuns


def zi_din(h, text, forma):
    """The date of `text` in `forma`; on a malformed text answers 400 on `h` (when given), None."""
    try:
        if len(text) != {"%Y%m%d": 8, "%Y%m%d%H%M%S": 14}[forma] or not text.isdigit():
            raise ValueError(text)
        return datetime.datetime.strptime(text, forma).date()
    except ValueError:
        if h is not None:
            h.json(400, {"ok": False, "eroare": "Dată greșită."})
        return None


def reguli_fel(cam, fel, intarziere=0.5):
    """The rules that make camera `cam` answer `create` as one kind of camera: "normala" (no
    rule), "refuza" ({"ok": false}), "lenta" (after `intarziere` seconds), "muta" (never
    answers), "blocata" (a session whose stream accepts the connection and never sends)."""
    baza = {"cale": "/pbapi/create", "cam": cam}
    reguli = {
        "normala": [],
        "refuza": [dict(baza, eroare="Nu există înregistrare.")],
        "lenta": [dict(baza, intarziere=float(intarziere))],
        "muta": [dict(baza, mod="taci")],
        "blocata": [dict(baza, flux="mp4", interogare_flux="mod=taci")],
    }
    if fel not in reguli:
        raise ValueError("fel necunoscut: %r" % (fel,))
    return reguli[fel]
