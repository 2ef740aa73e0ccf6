"""The snapshot call of the fake camera media service (media_test.py):

  /pbapi/snap?cam=ID&t=TOKEN    200 image/jpeg: one frame of the camera's clip

The frame is made once by ffmpeg into the cache folder and reused by later runs. The camera's
clip is the demo camera's own when the service runs with the demo days (--demo), else the
service's default clip; each camera takes its frame at a moment of the clip of its own, so
the pictures of two cameras differ. The token is checked as for the recording calls: 400
without a camera, 403 with a wrong token.

How a camera's snapshots are answered can be changed by query keys (a request made by hand)
or by a command (a client builds its own query), with the same keys:

  octeti=N       200 with N bytes that start FF D8 (then zeros): not a whole picture
  html=1         200 with an HTML page
  status=N       status N with a short text body
  intarziere=S   wait S seconds before answering (the picture or any of the above)
  tine=1         hold the answer until the command {"cmd": "snap", "cam": ID, "elibereaza": true}

Commands (media_test.py passes them here):

  {"cmd": "snap", "cam": ID, KEY: VALUE...}   from now on answer ID's snapshots so; without
        "cam", every camera that has no setting of its own. Only "cam": back to the picture.
  {"cmd": "snap", "cam": ID, "elibereaza": true}   releases the held answers of ID, and later
        ones are no longer held
  {"cmd": "snapuri"}  -> {"ok": true, "snapuri": {ID: requests}}  every snapshot request
        counted by camera (also refused ones) since the start or the last "goleste"
"""
import os
import subprocess
import tempfile
import threading
import zlib

CHEI = ("octeti", "html", "status", "intarziere", "tine")
TOTI = "*"


class Snap:
    def __init__(self, dosar, clip, fa_nut, token, demo=None):
        """`fa_nut(clip)` gives the path of the clip's NUT file, making it when missing;
        `token(cam)` the camera's token; `demo` the demo_zile module, or None."""
        self.dosar = dosar
        self.clip = clip
        self.fa_nut = fa_nut
        self.token = token
        self.demo = demo
        self.lacat = threading.Lock()
        self.lacat_ffmpeg = threading.Lock()
        self.goleste()

    def goleste(self):
        with self.lacat:
            eliberari = getattr(self, "eliberari", {})
            self.setari = {}      # camera (or TOTI) -> {key: value}
            self.numar = {}       # camera -> requests
            self.eliberari = {}   # camera -> Event set when its held answers may go
        for ev in eliberari.values():
            ev.set()

    # ---- commands ----

    def comanda(self, c):
        if c.get("cmd") == "snapuri":
            with self.lacat:
                return {"ok": True, "snapuri": dict(self.numar)}
        cam = c.get("cam", TOTI)
        if not isinstance(cam, str):
            return {"ok": False, "eroare": "cam trebuie să fie un text"}
        with self.lacat:
            if c.get("elibereaza"):
                self.setari.get(cam, {}).pop("tine", None)
                ev = self.eliberari.pop(cam, None)
            else:
                self.setari[cam] = {k: c[k] for k in CHEI if k in c}
                ev = None
        if ev:
            ev.set()
        return {"ok": True}

    # ---- the picture ----

    def clip_camerei(self, cam):
        if self.demo:
            c = self.demo.camera(cam)
            if c:
                return c.clip
        return self.clip

    def jpeg(self, cam):
        """The frame of the camera's clip at the camera's own moment, made once."""
        clip = self.clip_camerei(cam)
        zecimi = zlib.crc32(cam.encode("utf-8")) % 28  # within the 3 s of the short clips
        tinta = os.path.join(self.dosar, "snap_%s_%02d.jpg" % (clip, zecimi))
        with self.lacat_ffmpeg:
            if not os.path.exists(tinta):
                nut = self.fa_nut(clip)
                fd, tmp = tempfile.mkstemp(suffix=".jpg", dir=self.dosar)
                os.close(fd)
                try:
                    subprocess.run(["ffmpeg", "-v", "error", "-y", "-ss", "%.1f" % (zecimi / 10), "-i", nut,
                                    "-frames:v", "1", "-q:v", "3", "-f", "image2", tmp],
                                   check=True, capture_output=True)
                    os.replace(tmp, tinta)
                finally:
                    if os.path.exists(tmp):
                        os.unlink(tmp)
        with open(tinta, "rb") as f:
            return f.read()

    def fa_demo(self):
        """The demo cameras' snapshots, made before the service answers (once: they stay in
        the folder). The demo's first pages ask for all of them at once, and made on demand, one
        ffmpeg at a time, they held a page's first photo for many seconds on a loaded machine."""
        if self.demo:
            for c in self.demo.CAMERE:
                self.jpeg(c.id)

    # ---- requests ----

    def raspunde(self, h, metoda, q):
        """Answers one request on the handler `h` of media_test.py."""
        cam = q.get("cam", "")
        with self.lacat:
            self.numar[cam] = self.numar.get(cam, 0) + 1
            s = dict(self.setari.get(cam, self.setari.get(TOTI, {})))
            s.update({k: q[k] for k in CHEI if k in q})
            ev = self.eliberari.setdefault(cam, threading.Event()) if s.get("tine") else None
        if metoda != "GET":
            return h.trimite_corp(405, "text/plain; charset=utf-8", b"Doar GET.")
        if not cam:
            return h.trimite_corp(400, "text/plain; charset=utf-8", "Lipsește camera.".encode("utf-8"))
        if q.get("t") != self.token(cam):
            return h.trimite_corp(403, "text/plain; charset=utf-8", "Token greșit.".encode("utf-8"))
        if s.get("intarziere"):
            h.asteapta(float(s["intarziere"]))
        if ev:
            while not ev.is_set():
                h.asteapta(0.05)
        if "status" in s:
            return h.trimite_corp(int(s["status"]), "text/plain; charset=utf-8", b"raspuns de eroare\n")
        if str(s.get("html", "")) not in ("", "0", "False", "false"):
            return h.trimite_corp(200, "text/html; charset=utf-8",
                                  b"<!DOCTYPE html><html><body><h1>Autentificare</h1>" + b"." * 2000
                                  + b"</body></html>")
        if "octeti" in s:
            n = int(s["octeti"])
            return h.trimite_corp(200, "image/jpeg", (b"\xff\xd8" + bytes(max(0, n - 2)))[:n])
        return h.trimite_corp(200, "image/jpeg", self.jpeg(cam))
