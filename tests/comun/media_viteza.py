"""The bandwidth test body of the fake camera media service (media_test.py).

  /pbapi/viteza?kb=N&r=MS     200, N × 1024 bytes (chunked, pieces of 4096 bytes) sent at the
                              configured rate: piece k leaves k × 4096 × 8 / rate seconds after
                              the first, so the body's bytes over the time from its first piece
                              to its end come out at the rate (within 1 % for kb=600)

Command (media_test.py passes it here):

  {"cmd": "viteza", "mbps": R, "octeti": N, "mod": M}   from now on the body is sent at R Mbit/s
        (default 40); "octeti" sends N bytes whatever "kb" asks (0 or absent: as asked);
        "mod": "taci" answers nothing, "opreste" sends the head and the first piece, then
        silence. {"cmd": "viteza"} alone returns to the defaults. -> {"ok": true}
"""
import threading
import time

BUCATA = 4096
IMPLICIT_MBPS = 40.0


class Viteza:
    def __init__(self):
        self.lacat = threading.Lock()
        self.goleste()

    def goleste(self):
        with self.lacat:
            self.mbps = IMPLICIT_MBPS
            self.octeti = 0
            self.mod = ""

    @staticmethod
    def este_al_meu(cale):
        return cale == "/pbapi/viteza"

    def comanda(self, c):
        try:
            mbps = float(c.get("mbps", IMPLICIT_MBPS))
            octeti = int(c.get("octeti", 0))
        except (TypeError, ValueError):
            return {"ok": False, "eroare": "valori greșite"}
        if mbps <= 0 or octeti < 0:
            return {"ok": False, "eroare": "valori greșite"}
        with self.lacat:
            self.mbps, self.octeti, self.mod = mbps, octeti, str(c.get("mod", ""))
        return {"ok": True}

    def raspunde(self, h, metoda, q):
        if metoda != "GET":
            return h.antet(405, [("Content-Type", "text/plain")], b"doar GET\n")
        with self.lacat:
            mbps, octeti, mod = self.mbps, self.octeti, self.mod
        if mod == "taci":
            while True:
                h.asteapta(3600)
        if not octeti:
            try:
                octeti = max(0, min(int(q.get("kb", "0")), 100000)) * 1024
            except ValueError:
                return h.antet(400, [("Content-Type", "text/plain")], b"kb\n")
        h.antet(200, [("Content-Type", "application/octet-stream"), ("Cache-Control", "no-store")])
        pe_secunda = mbps * 1e6 / 8
        start = time.monotonic()
        trimis = 0
        k = 0
        while trimis < octeti:
            n = min(BUCATA, octeti - trimis)
            intarziere = start + k * BUCATA / pe_secunda - time.monotonic()
            if intarziere > 0:
                h.asteapta(intarziere)
            h.trimite(bytes(n))
            trimis += n
            k += 1
            if mod == "opreste":
                while True:
                    h.asteapta(3600)
        h.final()
