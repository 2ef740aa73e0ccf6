"""The live-picture additions of the fake camera media service (media_test.py): a live HLS
address per camera stream, scripted failures of a stream's next requests, and the numbered
clip of the live benchmark.

  /v2/live/NAME.N.TOKEN/index.m3u8    a live playlist (no end): a window of the 3 latest
                                      1-s segments, moving on every second since the service
                                      started; the 10 segments (made once by ffmpeg into the
                                      cache folder) repeat, with a discontinuity at each turn
  /v2/live/NAME.N.TOKEN/segK.ts       segment K of that playlist

  .../stream.es?clip=numerotat        a raw stream (RES1, video only, 640x360 at 25 fps, a key
                                      frame every 25 frames, 60 s, repeated forever) whose
                                      frames carry their number in the clip as two bands of 12
                                      blocks at the top: block b of the first band is white when
                                      bit b of the number is set (bit 0 on the left), the second
                                      band is the first one inverted.
        &start=aleator                starts at a random frame (most often inside a GOP, so the
                                      picture begins at the next key frame)
        &sunet=alaw                   with G.711 A-law sound (silence), 20-ms frames of 160
                                      bytes sent with each video frame, as cameras with a
                                      microphone send them
        The service notes when it sends each video frame (time.monotonic(), the clock of
        CLOCK_MONOTONIC): see the command "cadre".
  .../stream.mp4?clip=numerotat       the same clip as a camera's fragmented MP4 (a fragment per
                                      frame, from its start), where a camera falls back to when
                                      its raw stream failed; its sending times are not noted

Commands (media_test.py passes them here):

  {"cmd": "esueaza", "flux": NAME, "n": N, "mod": QUERY}   the next N requests of stream NAME
        (stream.es — the numbered clip's too —, stream.mp4 or index.m3u8; any token) are answered as if QUERY were their
        query ("status=403", "mod=magie", "mod=taci", "mod=opreste&dupa=0": the head, then
        silence), then the stream is served normally again. -> {"ok": true}
  {"cmd": "cadre", "nr": NR}   -> {"ok": true, "cadre": [[number, seconds], ...]} the video
        frames that request NR (its log number) of the numbered clip was sent, in order:
        the frame's number in the clip and the moment it was sent; "start": the moment the
        head was sent, "gop": the clip's key-frame interval in frames, "fps".
"""
import itertools
import os
import pickle
import random
import re
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import urllib.parse

import media_mp4

RE_HLS = re.compile(r"^/v2/live/([A-Za-z0-9_\-]+)\.\d+\.[A-Za-z0-9_\-]+/(index\.m3u8|seg(\d{1,9})\.ts)$")
RE_BRUT = re.compile(r"^/v2/(?:live|playback)/([A-Za-z0-9_\-]+)\.\d+\.[A-Za-z0-9_\-]+/stream\.(es|mp4)$")
SEGMENTE = 10
FEREASTRA = 3
NUMEROTAT = "numerotat"
FPS, GOP, SECUNDE = 25, 25, 60
BLOCURI = 12


class Live:
    def __init__(self, dosar, pachete):
        """`pachete(nut)` reads a NUT file's packets (fixturi.pachete)."""
        self.dosar = dosar
        self.pachete = pachete
        self.lacat = threading.Lock()
        self.lacat_ffmpeg = threading.Lock()
        self.start = time.monotonic()
        self.numerotat = None
        self.numerotat_frag = None
        self.goleste()

    def goleste(self):
        with self.lacat:
            self.esecuri = {}  # stream name -> [uses left, query dict]
            self.trimise = {}  # log number -> {"start", "cadre": [[n, t]]}

    # ---- commands ----

    def comanda(self, c):
        if c.get("cmd") == "cadre":
            with self.lacat:
                t = self.trimise.get(int(c.get("nr", 0)))
                if t is None:
                    return {"ok": False, "eroare": "cerere necunoscută"}
                return {"ok": True, "start": t["start"], "cadre": list(t["cadre"]), "gop": GOP, "fps": FPS}
        flux, n = c.get("flux"), int(c.get("n", 1))
        if not isinstance(flux, str) or not flux:
            return {"ok": False, "eroare": "lipsește fluxul"}
        mod = {k: v[-1] for k, v in urllib.parse.parse_qs(str(c.get("mod", "")), keep_blank_values=True).items()}
        with self.lacat:
            self.esecuri[flux] = [n, mod]
        return {"ok": True}

    def cu_esec(self, h, flux, q):
        """The query to answer a request of stream `flux` with: `q`, or the scripted failure
        laid over it while it has uses left (noted in the request's log entry)."""
        with self.lacat:
            e = self.esecuri.get(flux)
            if not e or e[0] <= 0:
                return q
            e[0] -= 1
            mod = dict(e[1])
        h.jurnal(esec=mod)
        return {**q, **mod}

    # ---- requests ----

    @staticmethod
    def este_al_meu(cale, q):
        return RE_HLS.match(cale) is not None or (
            (cale.endswith("/stream.es") or cale.endswith("/stream.mp4")) and q.get("clip") == NUMEROTAT)

    def raspunde(self, h, metoda, cale, q):
        if metoda != "GET":
            return h.antet(405, [("Content-Type", "text/plain")], b"doar GET\n")
        m = RE_HLS.match(cale)
        if m is None:
            brut = RE_BRUT.match(cale)
            if brut is not None:
                q = self.cu_esec(h, brut.group(1), q)
            if "status" in q:
                return h.antet(int(q["status"]), [("Content-Type", "text/plain")], b"raspuns de eroare\n")
            if brut is not None and brut.group(2) == "mp4":
                return self.numerotat_mp4(h, q)
            return self.numerotat_viu(h, q)
        if m.group(3) is not None:
            return self.segment(h, int(m.group(3)))
        q = self.cu_esec(h, m.group(1), q)
        if "status" in q:
            return h.antet(int(q["status"]), [("Content-Type", "text/plain")], b"raspuns de eroare\n")
        if q.get("mod") == "taci":
            while True:
                h.asteapta(3600)
        if q.get("mod") == "opreste":
            h.antet(200, [("Content-Type", "application/vnd.apple.mpegurl"), ("Cache-Control", "no-cache")])
            while True:
                h.asteapta(3600)
        self.fa_hls()
        return h.trimite_corp(200, "application/vnd.apple.mpegurl", self.lista().encode("ascii"))

    def lista(self):
        """The live playlist now: the latest FEREASTRA segments."""
        ultimul = int(time.monotonic() - self.start)
        primul = max(0, ultimul - FEREASTRA + 1)
        linii = ["#EXTM3U", "#EXT-X-VERSION:3", "#EXT-X-TARGETDURATION:1",
                 "#EXT-X-MEDIA-SEQUENCE:%d" % primul,
                 "#EXT-X-DISCONTINUITY-SEQUENCE:%d" % (max(0, primul - 1) // SEGMENTE)]
        for k in range(primul, ultimul + 1):
            if k > 0 and k % SEGMENTE == 0:
                linii.append("#EXT-X-DISCONTINUITY")
            linii += ["#EXTINF:1.000,", "seg%d.ts" % k]
        return "\n".join(linii) + "\n"

    def segment(self, h, k):
        self.fa_hls()
        return h.trimite_fisier(os.path.join(self.dosar, "live_hls", "seg%d.ts" % (k % SEGMENTE)))

    # ---- media made once into the cache folder ----

    def fa_hls(self):
        """The live HLS segments: a 10-s clip cut in 1-s segments."""
        tinta = os.path.join(self.dosar, "live_hls")
        with self.lacat_ffmpeg:
            if os.path.isdir(tinta):
                return
            tmp = tempfile.mkdtemp(prefix=".live_hls-", dir=self.dosar)
            try:
                subprocess.run(
                    ["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25",
                     "-t", str(SEGMENTE), "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                     "-g", "25", "-keyint_min", "25", "-sc_threshold", "0", "-f", "hls", "-hls_time", "1",
                     "-hls_list_size", "0", "-hls_segment_filename", os.path.join(tmp, "seg%d.ts"),
                     os.path.join(tmp, "tot.m3u8")], check=True, capture_output=True)
                os.rename(tmp, tinta)
                tmp = None
            finally:
                if tmp:
                    shutil.rmtree(tmp, ignore_errors=True)

    def cadre_numerotate(self):
        """The numbered clip's video frames in order: [(key, Annex B payload)], made once into
        the cache folder (the NUT file, and its frames as read by ffprobe)."""
        with self.lacat_ffmpeg:
            if self.numerotat is not None:
                return self.numerotat
            nut = os.path.join(self.dosar, NUMEROTAT + ".nut")
            if not os.path.exists(nut):
                bit = "mod(floor(N/pow(2,floor(X*%d/W))),2)" % BLOCURI
                lum = "if(lt(Y,H/10),255*{b},if(lt(Y,H/5),255*(1-{b}),lum(X,Y)))".format(b=bit)
                crom = "if(lt(Y,H/5),128,{p}(X,Y))"
                filtru = "format=yuv420p,geq=lum='%s':cb='%s':cr='%s'" % (lum, crom.format(p="cb"), crom.format(p="cr"))
                fd, tmp = tempfile.mkstemp(suffix=".nut", dir=self.dosar)
                os.close(fd)
                try:
                    subprocess.run(
                        ["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=640x360:rate=%d" % FPS,
                         "-t", str(SECUNDE), "-vf", filtru, "-pix_fmt", "yuv420p", "-c:v", "libx264",
                         "-preset", "ultrafast", "-tune", "zerolatency", "-bf", "0", "-g", str(GOP),
                         "-keyint_min", str(GOP), "-sc_threshold", "0", "-bsf:v", "dump_extra=freq=keyframe",
                         "-f", "nut", tmp], check=True, capture_output=True)
                    os.replace(tmp, nut)
                finally:
                    if os.path.exists(tmp):
                        os.unlink(tmp)
            cadre = os.path.join(self.dosar, NUMEROTAT + ".cadre")
            if not os.path.exists(cadre) or os.path.getmtime(cadre) < os.path.getmtime(nut):
                video = self.pachete(nut)["video"]
                fd, tmp = tempfile.mkstemp(suffix=".cadre", dir=self.dosar)
                with os.fdopen(fd, "wb") as f:
                    pickle.dump([(cheie, date) for _, cheie, date in video], f)
                os.replace(tmp, cadre)
            with open(cadre, "rb") as f:
                self.numerotat = pickle.load(f)
            return self.numerotat

    # ---- the numbered clip, live ----

    def numerotat_mp4(self, h, q):
        """The numbered clip as a camera's fragmented MP4 (a fragment per frame), from its
        start, repeated forever: the address a camera falls back to when its raw stream failed.
        The frames' sending times are not noted."""
        with self.lacat_ffmpeg:
            if self.numerotat_frag is None:
                nut = os.path.join(self.dosar, NUMEROTAT + ".nut")
                tinta = os.path.join(self.dosar, NUMEROTAT + "_fragmentat.mp4")
                if not os.path.exists(tinta) or os.path.getmtime(tinta) < os.path.getmtime(nut):
                    fd, tmp = tempfile.mkstemp(suffix=".mp4", dir=self.dosar)
                    os.close(fd)
                    try:
                        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", nut, "-c:v", "copy",
                                        "-movflags", "+frag_keyframe+empty_moov+default_base_moof",
                                        "-frag_duration", str(1000000 // FPS), tmp], check=True, capture_output=True)
                        os.replace(tmp, tinta)
                    finally:
                        if os.path.exists(tmp):
                            os.unlink(tmp)
                self.numerotat_frag = media_mp4.FluxMp4(tinta)
            flux = self.numerotat_frag
        h.antet(200, [("Content-Type", "video/mp4"), ("Cache-Control", "no-cache")])
        h.trimite_in_ritm(q, itertools.chain([(flux.initializare, None)], flux.fragmente(0)))

    def numerotat_viu(self, h, q):
        cadre = self.cadre_numerotate()
        n = len(cadre)
        pas = 90000 // FPS
        primul = random.randrange(n) if q.get("start") == "aleator" else 0
        h.antet(200, [("Content-Type", "application/octet-stream"), ("Cache-Control", "no-cache")])
        start = time.monotonic()
        trimise = {"start": start, "cadre": []}
        with self.lacat:
            self.trimise[h.intrare["nr"]] = trimise
        h.trimite(b"RES1")
        alaw = q.get("sunet") == "alaw"
        liniste = bytes([0xD5]) * 160
        # A scripted fault: after `dupa` body bytes, a cut in mid-frame or silence.
        mod = q.get("mod", "")
        if mod == "taci":
            while True:
                h.asteapta(3600)
        limita = int(q.get("dupa", "100000")) if mod in ("opreste", "taie") else None
        trimis = 4
        k = 0
        while True:
            i = (primul + k) % n
            cheie, date = cadre[i]
            intarziere = start + k / FPS - time.monotonic()
            if intarziere > 0:
                h.asteapta(intarziere)
            else:
                h.asteapta(0)  # ends the stream when the client has left
            bucata = struct.pack(">BBBBQI", 1, 1 if cheie else 0, 1, 0, (k * pas) & ((1 << 33) - 1), len(date)) + date
            if alaw:
                for a in (0, pas // 2):
                    bucata += struct.pack(">BBBBQI", 2, 0, 10, 0, (k * pas + a) & ((1 << 33) - 1), 160) + liniste
            if limita is not None and trimis + len(bucata) >= limita:
                h.trimite(bucata[:limita - trimis])
                if mod == "taie":
                    h.jurnal(sfarsit="taiat")  # the connection is closed when the answer returns
                    return
                while True:
                    h.asteapta(3600)
            h.trimite(bucata)
            trimis += len(bucata)
            with self.lacat:
                trimise["cadre"].append([i, time.monotonic()])
            k += 1
