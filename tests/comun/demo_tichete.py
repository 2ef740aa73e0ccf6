"""The demo backend's service requests ("tichete", "tichet_nou"): a repair in progress with its
steps and a scheduled visit, a resolved installation with a paid invoice and its PDF, a
warranty case the company has seen, and one feedback. A new request is added at the top as
open, for the run; one without a description of 10 characters is refused as the server would."""

import copy
import datetime
import threading

TICHETE = [
    {"id": 1187, "tip": "reparatie", "tip_nume": "Problemă / defecțiune", "status": "in_lucru",
     "status_nume": "În lucru", "data": "2026-02-24T09:12:00", "programat_la": "2026-03-04",
     "locatie": "Str. Lalelelor 14, Cluj-Napoca",
     "text": "Camera din curte nu mai pornește noaptea; ledurile IR nu se aprind.",
     "pasi": [{"t": "Cerere primită", "d": "2026-02-24T09:12:00", "ok": True},
              {"t": "Tehnician alocat", "d": "2026-02-24T15:40:00", "ok": True},
              {"t": "Vizită programată", "d": "2026-02-25T10:05:00", "ok": True},
              {"t": "Intervenție la fața locului", "d": "", "ok": False},
              {"t": "Rezolvat", "d": "", "ok": False}],
     "poze": 2},
    {"id": 1142, "tip": "instalare", "tip_nume": "Instalare nouă", "status": "rezolvat",
     "status_nume": "Rezolvat", "data": "2026-01-12T11:30:00", "programat_la": "2026-01-19",
     "locatie": "Depozit Sud, Calea Turzii 210",
     "text": "Două camere noi pe rampa de descărcare, legate la înregistratorul existent.",
     "pasi": [{"t": "Cerere primită", "d": "2026-01-12T11:30:00", "ok": True},
              {"t": "Ofertă acceptată", "d": "2026-01-13T16:02:00", "ok": True},
              {"t": "Montaj", "d": "2026-01-19T13:45:00", "ok": True}],
     "factura": {"nr": "OZ 2026/0117", "total": 1850, "achitata": True, "stornata": False,
                 "url": "https://{gazda}/pdf/OZ-2026-0117.pdf"}},
    {"id": 1120, "tip": "garantie", "tip_nume": "Garanție", "status": "vazut",
     "status_nume": "Văzut", "data": "2026-01-05 08:47", "programat_la": "",
     "locatie": "", "text": "Înregistratorul repornește singur de câteva ori pe zi.", "poze": 0},
    {"id": 1098, "tip": "feedback", "tip_nume": "Feedback general", "status": "rezolvat",
     "status_nume": "Rezolvat", "data": "2025-12-18T20:15:00", "programat_la": "", "locatie": "",
     "text": "Ar fi util un filtru după cameră în lista de evenimente."},
]

NUME_TIP = {"reparatie": "Problemă / defecțiune", "garantie": "Garanție", "instalare": "Instalare nouă",
            "mentenanta": "Mentenanță", "feedback": "Feedback general"}


class TicheteDemo:
    def __init__(self):
        self.lacat = threading.Lock()
        self.tichete = copy.deepcopy(TICHETE)
        self.urmatorul = 1200

    def lista(self, gazda):
        """The "tichete" reply; the invoices' PDFs on the demo's own host."""
        with self.lacat:
            t = copy.deepcopy(self.tichete)
        for r in t:
            f = r.get("factura")
            if isinstance(f, dict) and f.get("url"):
                f["url"] = f["url"].replace("{gazda}", gazda)
        return {"tichete": t}

    def nou(self, corp):
        """The "tichet_nou" reply, or (status, text)."""
        descriere = str(corp.get("descriere") or "").strip()
        if len(descriere) < 5:  # the desktop form asks 5, the phone 10 of its own
            return 400, "Descrierea e prea scurtă."
        tip = str(corp.get("tip") or "reparatie")
        poze = corp.get("poze") if isinstance(corp.get("poze"), list) else []
        with self.lacat:
            self.urmatorul += 1
            nr = self.urmatorul
            acum = datetime.datetime.now().strftime("%Y-%m-%dT%H:%M:%S")
            self.tichete.insert(0, {
                "id": nr, "tip": tip, "tip_nume": NUME_TIP.get(tip, tip), "status": "deschis",
                "status_nume": "Deschis", "data": acum, "programat_la": "",
                "locatie": str(corp.get("locatie") or ""), "text": descriere,
                "pasi": [{"t": "Cerere primită", "d": acum, "ok": True},
                         {"t": "Tehnician alocat", "d": "", "ok": False}],
                "poze": len(poze)})
        return {"mesaj": "Am primit cererea #%d. Te contactăm în curând." % nr}
