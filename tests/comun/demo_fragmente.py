"""The demo's intervals kept on the server: what "fragment_actiune" changes and "fragmente_lista"
then shows, for the cloud-prefix camera of the demo (the only one with the rights to keep and
delete).

The kept intervals of the month (demo_zile.marcaje) are the starting point. A keep ("salveaza",
"blocheaza") adds an interval that shows as "lucru" with a preparation text and becomes
"salvat" or "blocat" a minute later; a camera holds at most LIMITA kept intervals (saved or
locked, the new ones included), and a keep beyond that is refused with 409, `limita` true and
the list `salvate`. "sterge" adds a deleted interval. "deblocheaza" releases a kept interval of
that list (or of the timeline's marks) by its id. Nothing is kept between runs.
"""
import datetime
import re
import threading

import demo_zile

LIMITA = 3
PREGATIRE = 60  # seconds from a keep until the copy is ready

REFUZ_DREPT = "Contul tău nu are permisiunea de a bloca sau șterge clipuri pe acest echipament."
REFUZ_INTERVAL = "Intervalul trebuie să aibă între 10 secunde și 6 ore."
REFUZ_LIMITA = ("Ai atins limita de clipuri păstrate pe această cameră. Șterge unul dintre ele ca să poți "
                "păstra altul.")
MESAJE = {
    "salveaza": "Clipul se pregătește pe serverul Ostrel; în curând apare verde pe bara de timp.",
    "blocheaza": "Clipul e blocat: rămâne pe server până îl deblochezi.",
    "sterge": "Intervalul a fost șters din toate aplicațiile.",
    "deblocheaza": "Clipul a fost eliberat.",
}
_START = re.compile(r"^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})$")


class Fragmente:
    def __init__(self):
        self.lacat = threading.Lock()
        self.eliberate = set()  # ids of the month's kept intervals released in this run
        self.noi = []           # {"id", "camera", "de", "durata", "fel", "facut"}
        self.urmatorul = 7101

    def lista(self, cid, acum=None):
        """The reply list of "fragmente_lista" for camera `cid`."""
        acum = acum or demo_zile.acum_local()
        with self.lacat:
            r = [m for m in demo_zile.marcaje(cid, acum) if m["id"] not in self.eliberate]
            for n in self.noi:
                if n["camera"] != cid:
                    continue
                trecut = (acum - n["facut"]).total_seconds()
                lucru = n["fel"] != "sters" and trecut < PREGATIRE
                procent = int(max(0, min(99, trecut * 100 / PREGATIRE)))
                r.append({
                    "id": n["id"],
                    "de": n["de"].strftime("%Y-%m-%d %H:%M:%S"),
                    "pana": (n["de"] + datetime.timedelta(seconds=n["durata"])).strftime("%Y-%m-%d %H:%M:%S"),
                    "sters": n["fel"] == "sters",
                    "in_lucru": lucru,
                    "salvat": not lucru and n["fel"] == "salvat",
                    "blocat": not lucru and n["fel"] == "blocat",
                    "stare": "în procesare %d%% · gata în ~1 min" % procent if lucru else "",
                })
            return r

    def salvate(self, cid, acum):
        """The kept intervals of camera `cid` (saved or locked, those in preparation too), as the
        limit refusal lists them; called with the lock held."""
        r = []
        for m in demo_zile.marcaje(cid, acum):
            if m["id"] in self.eliberate or not (m["salvat"] or m["blocat"]):
                continue
            de = datetime.datetime.strptime(m["de"], "%Y-%m-%d %H:%M:%S")
            pana = datetime.datetime.strptime(m["pana"], "%Y-%m-%d %H:%M:%S")
            r.append({"tip": "salvat" if m["salvat"] else "blocat", "start": m["de"],
                      "secunde": int((pana - de).total_seconds()), "camera": cid, "id": m["id"]})
        for n in self.noi:
            if n["camera"] == cid and n["fel"] != "sters":
                r.append({"tip": n["fel"], "start": n["de"].strftime("%Y-%m-%d %H:%M:%S"),
                          "secunde": n["durata"], "camera": cid, "id": n["id"]})
        return r

    def actiune(self, corp, camere, acum=None):
        """The answer to "fragment_actiune" among the cameras `camere` that the caller sees: a
        reply object, or (status, text[, extra body keys])."""
        acum = acum or demo_zile.acum_local()
        cam = next((c for c in camere if c.id == corp.get("camera")), None)
        if cam is None:
            return 404, "Camera nu există."
        if not cam.cloud:
            return 403, REFUZ_DREPT
        actiune = corp.get("actiune")
        with self.lacat:
            if actiune == "deblocheaza":
                tinta = next((s for s in self.salvate(cam.id, acum) if str(s["id"]) == str(corp.get("id"))), None)
                if tinta is None:
                    return 404, "Clipul nu mai există."
                self.noi = [n for n in self.noi if n["id"] != tinta["id"]]
                self.eliberate.add(tinta["id"])
                return {"mesaj": MESAJE[actiune]}
            if actiune not in ("salveaza", "blocheaza", "sterge"):
                return 400, "Acțiunea nu este cunoscută."
            m = _START.match(str(corp.get("start", "")))
            durata = corp.get("durata")
            try:
                de = datetime.datetime(*(int(x) for x in m.groups())) if m else None
            except ValueError:
                de = None
            if de is None:
                return 400, "Începutul intervalului nu este valid."
            if not isinstance(durata, int) or isinstance(durata, bool) or not 10 <= durata <= 21600:
                return 400, REFUZ_INTERVAL
            if actiune != "sterge":
                salvate = self.salvate(cam.id, acum)
                if len(salvate) >= LIMITA:
                    return 409, REFUZ_LIMITA, {"limita": True, "salvate": salvate}
            self.noi.append({"id": self.urmatorul, "camera": cam.id, "de": de, "durata": durata,
                             "fel": {"salveaza": "salvat", "blocheaza": "blocat"}.get(actiune, "sters"),
                             "facut": acum})
            self.urmatorul += 1
            return {"mesaj": MESAJE[actiune]}
