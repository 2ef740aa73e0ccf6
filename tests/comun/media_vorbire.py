"""The talk calls of the fake camera media service (media_test.py):

  GET  /pbapi/talk_start?cam=ID&t=TOKEN   {ok: true, id: "vNNNN"}: a talk opens
  POST /pbapi/talk_data?id=ID&t=TOKEN     the PCM piece, kept with the talk; 200 "ok"
  GET  /pbapi/talk_stop?id=ID&t=TOKEN     the talk closes; 200 "ok"

The talking token of a camera is "talk_" + ID unless a command set another one; with the demo
days (--demo) the demo cameras' own talking tokens are accepted, whatever the identifier (an
intercom talks under its own). talk_start without a camera is answered 400, with a wrong token
403; talk_data and talk_stop of an unknown or closed talk 410, with a token other than the
talk's 403. The demo keeps no sound: it logs the sizes and drops the bytes.

Every talk request is logged: {"apel": "talk_start" | "talk_data" | "talk_stop", "chei":
[sorted query keys], "parametri": {decoded query}, "tip": Content-Type, "octeti": body size,
"sosit": arrival and "raspuns": answer (seconds on one monotonic clock), "status"}.

Rules (media_inregistrari's mechanism, tried in order before the default answer, after the
checks above). Matching keys: "apel" (talk_start, talk_data, talk_stop; absent: any), "cam",
"id". Answer keys:
  "intarziere"  seconds to wait first (then the default answer, or the one below)
  "mod"         "taci": never answer, the connection stays open until the client leaves
  "status"      the HTTP status of the default answer (a talk_start other than 200 opens none)
  "html"        true: this status with an HTML page instead of the default answer
  "eroare"      {"ok": false, "eroare": TEXT} with this status (default 200); opens no talk
  "ori"         how many requests the rule answers (unlimited when absent)

Commands (media_test.py passes them here):
  {"cmd": "vorbire"}                         -> {"ok", "cereri": [entry, ...], "vorbiri":
        {id: {"cam", "deschisa", "octeti", "bucati"}}}
  {"cmd": "vorbire_date", "id": ID}          -> {"ok", "date": base64 of the joined bodies}
  {"cmd": "vorbire_reguli", "reguli": [...]} appends rules
  {"cmd": "vorbire_token", "cam": ID, "tok": TOKEN}
"""
import base64
import threading
import time

import demo_vorbire
import reguli_peer

APELURI = ("talk_start", "talk_data", "talk_stop")
# What is kept of one talk's sound (the demo may talk for long).
MAXIM_PASTRAT = 8 * 1024 * 1024


class Vorbire:
    def __init__(self, demo=None):
        self.demo = demo  # the demo_zile module, or None
        self.lacat = threading.Lock()
        self.reguli = reguli_peer.Reguli()
        self.goleste()

    def goleste(self):
        self.reguli.goleste()
        with self.lacat:
            self.cereri = []
            self.vorbiri = {}   # id -> {"cam", "tok", "deschisa", "octeti", "bucati", "date"}
            self.tokenuri = {}
            self.nr = 0

    @staticmethod
    def este_al_meu(cale):
        return cale in ("/pbapi/" + a for a in APELURI)

    def token_bun(self, cam, tok):
        with self.lacat:
            if cam in self.tokenuri:
                return tok == self.tokenuri[cam]
        if self.demo and tok in demo_vorbire.tokenuri():
            return True
        return tok == "talk_" + cam

    # ---- commands ----

    def comanda(self, c):
        cmd = c.get("cmd")
        if cmd == "vorbire":
            with self.lacat:
                return {"ok": True, "cereri": [dict(x) for x in self.cereri],
                        "vorbiri": {i: {k: v for k, v in x.items() if k not in ("date", "tok")}
                                    for i, x in self.vorbiri.items()}}
        if cmd == "vorbire_date":
            with self.lacat:
                v = self.vorbiri.get(c.get("id"))
                date = bytes(v["date"]) if v else b""
            return {"ok": v is not None, "date": base64.b64encode(date).decode("ascii")}
        if cmd == "vorbire_reguli":
            self.reguli.adauga(c.get("reguli") or [])
            return {"ok": True}
        if cmd == "vorbire_token" and isinstance(c.get("cam"), str):
            with self.lacat:
                self.tokenuri[c["cam"]] = str(c.get("tok", ""))
            return {"ok": True}
        return {"ok": False, "eroare": "comandă necunoscută"}

    # ---- requests ----

    def regula(self, apel, q):
        def potriveste(r):
            if r.get("apel", apel) != apel:
                return False
            return all(str(r[k]) == q.get(k, "") for k in ("cam", "id") if k in r)
        return self.reguli.alege(potriveste)

    def raspunde(self, h, metoda, cale, q):
        """Answers one request on the handler `h` of media_test.py."""
        apel = cale[len("/pbapi/"):]
        corp = h.citeste_corp() if metoda == "POST" else b""
        intrare = {"apel": apel, "chei": sorted(q), "parametri": q,
                   "tip": h.antete.get("content-type", ""), "octeti": len(corp),
                   "sosit": time.monotonic(), "raspuns": None, "status": None}
        with self.lacat:
            self.cereri.append(intrare)

        def gata(status):
            with self.lacat:
                intrare["raspuns"] = time.monotonic()
                intrare["status"] = status

        refuz = self.verifica(apel, metoda, q)
        if refuz:
            gata(refuz[0])
            return h.json(refuz[0], {"ok": False, "eroare": refuz[1]})
        r = self.regula(apel, q) or {}
        if r.get("intarziere"):
            h.asteapta(float(r["intarziere"]))
        if r.get("mod") == "taci":
            while True:
                h.asteapta(3600)
        status = int(r.get("status", 200))
        if r.get("html"):
            gata(status)
            return h.trimite_corp(status, "text/html; charset=utf-8",
                                  b"<!DOCTYPE html><html><body><h1>Eroare</h1></body></html>")
        if "eroare" in r:
            gata(status)
            return h.json(status, {"ok": False, "eroare": r["eroare"]})
        if apel == "talk_start":
            raspuns = self.start(q, status)
            gata(status)
            return h.json(status, raspuns)
        if status == 200:
            self.aplica(apel, q, corp)
        gata(status)
        return h.trimite_corp(status, "text/plain; charset=utf-8", b"ok\n")

    def verifica(self, apel, metoda, q):
        """(status, text) of a refused request, or None."""
        if metoda != ("POST" if apel == "talk_data" else "GET"):
            return 405, "Metodă greșită."
        if apel == "talk_start":
            cam = q.get("cam", "")
            if not cam:
                return 400, "Lipsește camera."
            if not self.token_bun(cam, q.get("t", "")):
                return 403, "Token greșit."
            return None
        with self.lacat:
            v = self.vorbiri.get(q.get("id", ""))
            if not v or not v["deschisa"]:
                return 410, "Vorbirea s-a încheiat."
            if q.get("t") != v["tok"]:
                return 403, "Token greșit."
        return None

    def start(self, q, status):
        if status != 200:
            return {"ok": False}
        with self.lacat:
            self.nr += 1
            vid = "v%04d" % self.nr
            self.vorbiri[vid] = {"cam": q["cam"], "tok": q.get("t", ""), "deschisa": True,
                                 "octeti": 0, "bucati": 0, "date": bytearray()}
        return {"ok": True, "id": vid}

    def aplica(self, apel, q, corp):
        with self.lacat:
            v = self.vorbiri[q["id"]]
            if apel == "talk_stop":
                v["deschisa"] = False
                return
            v["octeti"] += len(corp)
            v["bucati"] += 1
            if not self.demo and len(v["date"]) + len(corp) <= MAXIM_PASTRAT:
                v["date"] += corp
