"""The demo backend's signed-in devices ("sesiuni", "sesiune_inchide"): this program first,
under the label it sends, then three other devices of various ages (a phone a few minutes ago,
a tablet two days ago, an old computer weeks ago). Signing a device out, or all the others,
removes them for the run."""

import datetime
import threading

ALTELE = [
    # id, label, how long ago
    (8121, "Android · Samsung Galaxy A54", datetime.timedelta(minutes=12)),
    (8095, "iPadOS 17 · iPad", datetime.timedelta(days=2, hours=3)),
    (7710, "Windows · Windows 10 Pro", datetime.timedelta(days=23)),
]
ACESTA = 8150


class TelefoaneDemo:
    def __init__(self):
        self.lacat = threading.Lock()
        self.scoase = set()

    def lista(self, corp):
        acum = datetime.datetime.now(datetime.timezone.utc)
        eticheta = corp.get("dispozitiv") if isinstance(corp.get("dispozitiv"), str) else ""
        sesiuni = [{"id": ACESTA, "dispozitiv": eticheta, "ultima": acum.isoformat(timespec="seconds"),
                    "acesta": True}]
        with self.lacat:
            for i, nume, cand in ALTELE:
                if i not in self.scoase:
                    sesiuni.append({"id": i, "dispozitiv": nume,
                                    "ultima": (acum - cand).isoformat(timespec="seconds"), "acesta": False})
        return {"sesiuni": sesiuni}

    def inchide(self, corp):
        """The "sesiune_inchide" reply, or (status, text)."""
        with self.lacat:
            if corp.get("toate") is True:
                self.scoase.update(i for i, _, _ in ALTELE)
                return {}
            i = corp.get("id")
            if i == ACESTA:
                return 400, "Pentru acest dispozitiv folosește ieșirea din cont."
            if not any(i == a for a, _, _ in ALTELE) or i in self.scoase:
                return 404, "Sesiunea nu mai există."
            self.scoase.add(i)
        return {}
