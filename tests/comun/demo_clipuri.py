"""Cloud clips and sent links of the local demo ("clipuri", "clip_sterge", "clip_cere",
"linkuri"), and the pages their links open.

The account starts with a ready clip whose links point at the demo backend itself (https), an
expired one and one being prepared; every "clip_cere" adds a clip that is prepared for a minute
and then ready. Deleted clips stay deleted while the backend runs. Times carry a zone ("Z"), as
the backend sends them; the client shows them in the machine's local time.
"""
import datetime
import html
import threading

PREGATIRE = datetime.timedelta(minutes=1)
VALABIL = datetime.timedelta(days=5)


def text_ora(t):
    return t.astimezone(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


class Clipuri:
    def __init__(self, acum=None):
        self.acum = acum or (lambda: datetime.datetime.now(datetime.timezone.utc))
        self.lacat = threading.Lock()
        t = self.acum()
        self.numar = 0
        self.clipuri = []
        self.adauga("Intrare · curte", t - datetime.timedelta(hours=20), 75, 7_654_321, gata=t - datetime.timedelta(hours=19))
        self.adauga("Parcare · seara", t - datetime.timedelta(days=7), 45, 912_384, gata=t - datetime.timedelta(days=7))
        self.adauga("Hol · dimineața", t - datetime.timedelta(hours=2), 120, None, gata=t + PREGATIRE)

    def adauga(self, nume, start, durata, marime, gata):
        """Called with the lock held, or before the backend serves."""
        self.numar += 1
        self.clipuri.append({"id": "cl%d" % self.numar, "nume": nume, "start": start, "durata": durata,
                             "marime": marime, "gata": gata})

    def raspuns(self, gazda):
        t = self.acum()
        lista = []
        with self.lacat:
            for c in self.clipuri:
                intrare = {"id": c["id"], "nume": c["nume"], "start": text_ora(c["start"]), "durata": c["durata"]}
                if c["marime"] is not None:
                    intrare["marime"] = c["marime"]
                if t < c["gata"]:
                    intrare["stare"] = "lucru"
                else:
                    expira = c["gata"] + VALABIL
                    intrare["expira"] = text_ora(expira)
                    intrare["stare"] = "gata" if t < expira else "expirat"
                    if intrare["stare"] == "gata":
                        intrare["link"] = "https://%s/clip/%s" % (gazda, c["id"])
                        intrare["descarca"] = "https://%s/clip/%s.mp4" % (gazda, c["id"])
                lista.append(intrare)
        return {"clipuri": lista}

    def cere(self, corp, nume_camera):
        """A new clip of camera `nume_camera`; None when the request is not valid."""
        try:
            durata = int(corp.get("durata"))
            start = datetime.datetime.strptime(str(corp.get("start", "")), "%Y-%m-%dT%H:%M:%SZ")
        except (TypeError, ValueError):
            return None
        if durata <= 0:
            return None
        with self.lacat:
            self.adauga("%s · %s" % (nume_camera, start.strftime("%d.%m %H:%M")),
                        start.replace(tzinfo=datetime.timezone.utc), durata, durata * 98_000,
                        gata=self.acum() + PREGATIRE)
        return {"mesaj": "Clipul se pregătește. Îl găsești în Clipurile mele."}

    def sterge(self, corp):
        with self.lacat:
            inainte = len(self.clipuri)
            self.clipuri = [c for c in self.clipuri if c["id"] != corp.get("id")]
            return len(self.clipuri) < inainte

    def linkuri(self, gazda):
        t = self.acum()
        return {"linkuri": [
            {"activ": True, "descriere": "Persoană la poarta din față", "eveniment": text_ora(t - datetime.timedelta(hours=5)),
             "expira": text_ora(t + datetime.timedelta(days=2)),
             "clip": "https://%s/link/ev1" % gazda, "foto": "https://%s/link/ev1.jpg" % gazda},
            {"activ": True, "descriere": "", "eveniment": text_ora(t - datetime.timedelta(days=1, hours=3)),
             "expira": text_ora(t + datetime.timedelta(hours=20)), "clip": "", "foto": "https://%s/link/ev2.jpg" % gazda},
            {"activ": True, "descriere": "Mașină în parcare (trimis din versiunea veche)",
             "eveniment": text_ora(t - datetime.timedelta(days=2)), "expira": text_ora(t + datetime.timedelta(days=1))},
            {"activ": False, "descriere": "Vehicul la barieră", "eveniment": text_ora(t - datetime.timedelta(days=9)),
             "expira": text_ora(t - datetime.timedelta(days=2)), "clip": "", "foto": ""},
            {"activ": False, "descriere": "Mișcare în depozit", "expira": text_ora(t - datetime.timedelta(days=20))},
        ]}

    @staticmethod
    def pagina(metoda, cale):
        """The page a demo link opens in the browser (a short text; no media behind it)."""
        if metoda != "GET" or not (cale.startswith("/clip/") or cale.startswith("/link/")):
            return None
        nume = html.escape(cale.rsplit("/", 1)[-1])
        corp = "<!doctype html><meta charset=utf-8><title>Ostrel</title><p>Link demonstrativ: %s</p>" % nume
        return {"status": 200, "text": corp, "tip": "text/html; charset=utf-8"}
