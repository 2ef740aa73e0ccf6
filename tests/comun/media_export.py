"""The clip export of the fake camera media service (media_test.py): jobs that prepare an MP4 of
a chosen length from the recorded clip, their state, and the finished files.

Calls (GET; replies are JSON objects unless a file is named):

  /pbapi/export?cam&t&start=YYYYMMDDTHHMMSSZ&dur=N   {ok, id}  (N: 1..3600 seconds)
  /pbapi/export_stare?id&t       in work: {ok, stare: "pornit"} (first poll, no `procent`),
                                 then {ok, stare: "lucru", procent}; after `pasi` polls
                                 {ok, stare: "gata", procent: 100, cale: "/exportf/ID/clip.mp4"}
  /pbapi/exportf/ID/clip.mp4     the MP4 of the job's length (made once per length by ffmpeg,
                                 stream copy of the recorded clip looped, kept in the cache
                                 folder); query keys for the failure modes:
                                   lungime=nu   no Content-Length (chunked body)
                                   taie=N       the whole length announced, N bytes sent, then
                                                the connection closed
                                   ritm=bucati  sent in 64 KiB pieces, each flushed on its own

  /pbapi/exportf/mare-N/clip.mp4 N MiB of bytes with their length (benchmarks; no job)

A wrong token is answered 403, an unknown job 404, a malformed query 400. The rules of
media_inregistrari.py (matching "cale": "/pbapi/export", "/pbapi/export_stare",
"/pbapi/exportf/*") script the other outcomes: {"eroare": ...}, {"corp": {...}},
{"status": 404, "text": ...}, {"mod": "taci"} (no response head), and for the file
{"taie": N} (as the query key), ...

Command (through media_test.py): {"cmd": "export", "pasi": N} sets how many polls a new job
takes to be ready (default 2; the demo 3). {"cmd": "exporturi"} lists the jobs.
"""
import os
import re
import subprocess
import threading

RE_START = re.compile(r"^(\d{8})T(\d{6})Z$")
RE_MARE = re.compile(r"^mare-(\d{1,5})$")


class Export:
    def __init__(self, inregistrari, pasi=2):
        self.inreg = inregistrari
        self.lacat = threading.Lock()
        self.pasi_impliciti = pasi
        self.goleste()

    def goleste(self):
        with self.lacat:
            self.pasi = self.pasi_impliciti
            self.joburi = {}
            self.nr = 0

    def comanda(self, c):
        if c.get("cmd") == "export":
            with self.lacat:
                self.pasi = max(1, int(c.get("pasi", self.pasi_impliciti)))
            return {"ok": True}
        with self.lacat:
            return {"ok": True, "exporturi": [dict(j) for j in self.joburi.values()]}

    def apel(self, fel, parti, q):
        """The answering function of a request, or the (status, text) of its refusal."""
        if fel == "export":
            cam = q.get("cam", "")
            if not cam:
                return 400, "Lipsește camera."
            if q.get("t") != self.inreg.token(cam):
                return 403, "Token greșit."
            dur = q.get("dur", "")
            if not RE_START.match(q.get("start", "")) or not dur.isdigit() or not 1 <= int(dur) <= 3600:
                return 400, "Interval greșit."
            return self.porneste
        if fel == "export_stare":
            job = self.job(q.get("id", ""))
            if job is None:
                return 404, "Export necunoscut."
            if q.get("t") != self.inreg.token(job["cam"]):
                return 403, "Token greșit."
            return self.stare
        if fel == "exportf" and len(parti) == 4 and parti[3] == "clip.mp4":
            m = RE_MARE.match(parti[2])
            if m:
                return lambda h, st, r: self.mare(h, st, int(m.group(1)))
            job = self.job(parti[2])
            if job is None or job["stare"] != "gata":
                return 404, "Fișier negăsit."
            return lambda h, st, r: self.fisier(h, st, r, job)
        return 404, "Apel necunoscut."

    def job(self, id):
        with self.lacat:
            return self.joburi.get(id)

    def porneste(self, h, status, r):
        q = h.q
        with self.lacat:
            self.nr += 1
            id = "exp%04d" % self.nr
            self.joburi[id] = {"id": id, "cam": q["cam"], "start": q["start"], "dur": int(q["dur"]),
                               "interogari": 0, "pasi": self.pasi, "stare": "lucru"}
        return h.json(status, {"ok": True, "id": id})

    def stare(self, h, status, r):
        with self.lacat:
            job = self.joburi[h.q["id"]]
            job["interogari"] += 1
            n, pasi = job["interogari"], job["pasi"]
            if n >= pasi:
                job["stare"] = "gata"
        if n >= pasi:
            raspuns = {"ok": True, "stare": "gata", "procent": 100, "cale": "/exportf/%s/clip.mp4" % job["id"]}
        elif n == 1:
            raspuns = {"ok": True, "stare": "pornit"}
        else:
            raspuns = {"ok": True, "stare": "lucru", "procent": int(100 * (n - 1) / pasi)}
        return h.json(status, raspuns)

    @staticmethod
    def mare(h, status, mib):
        """A body of `mib` MiB with its length announced, sent in 1 MiB pieces as fast as the
        client reads (the benchmarks): never held whole here either."""
        bucata = bytes(range(256)) * 4096
        h.chunked = False
        h.antet(status, [("Content-Type", "video/mp4"), ("Content-Length", str(mib << 20))])
        for _ in range(mib):
            h.trimite(bucata)

    def fa_fisier(self, secunde):
        """The MP4 of `secunde` seconds, made once into the cache folder."""
        dosar = self.inreg.dosar
        tinta = os.path.join(dosar, "export_%d.mp4" % secunde)
        if not os.path.exists(tinta):
            sursa = os.path.join(dosar, "inregistrare.mp4")
            ori = max(0, -(-secunde // 60) - 1)
            tmp = tinta + ".%d.%d.tmp.mp4" % (os.getpid(), threading.get_ident())
            subprocess.run(["ffmpeg", "-v", "error", "-y", "-stream_loop", str(ori), "-i", sursa, "-t", str(secunde),
                            "-c", "copy", "-movflags", "+faststart", tmp], check=True, capture_output=True)
            os.replace(tmp, tinta)
        return tinta

    def fisier(self, h, status, r, job):
        cale = self.fa_fisier(job["dur"])
        q = dict(h.q)
        if "taie" in r:  # a rule's cut, for a client that builds the address itself
            q["taie"] = str(r["taie"])
        with open(cale, "rb") as f:
            date = f.read()
        if "taie" in q:
            n = int(q["taie"])
            h.trimite_brut(("HTTP/1.1 200 OK\r\nServer: MediaTest\r\nContent-Type: video/mp4\r\n"
                            "Content-Length: %d\r\nConnection: close\r\n\r\n" % len(date)).encode("latin-1") + date[:n])
            h.jurnal(trimis=min(n, len(date)), sfarsit="taiat")
            return None
        if q.get("lungime") == "nu" or q.get("ritm") == "bucati":
            h.chunked = q.get("lungime") == "nu"
            antete = [("Content-Type", "video/mp4")]
            if not h.chunked:
                antete.append(("Content-Length", str(len(date))))
            h.antet(status, antete)
            for i in range(0, len(date), 65536):
                h.trimite(date[i:i + 65536])
            h.final()
            return None
        return h.trimite_fisier(cale, status)
