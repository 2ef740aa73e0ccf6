#!/usr/bin/python3
"""The device commands of the local demo ("comanda"): the courtyard camera turns, zooms and
keeps named positions (three at the start, kept in memory for the run), and the main entrance
is an intercom whose door the user can open, keep open, keep locked or return to normal, and
whose access terminal keeps its people (demo_acces).

demo_backend.py gives the two cameras their capabilities with `imbogateste_camera` and answers
the action "comanda" with `Comenzi.raspunde`.
"""
import datetime
import json
import random
import threading

import demo_acces
import demo_zile

CAMERA_PTZ = "cam-2"   # "Curte"
CAMERA_USA = "cam-1"   # "Intrare principală"

# People counting ("numarare"): the entrance camera counts a shop-like day, the warehouse's
# recorder (a slow link) passes the command on without the camera's answer, the others refuse.
CAMERA_NUMARARE = "cam-1"
CAMERA_NUMARARE_LENTA = "cam-4"


def numarare_zi(zi, acum=None):
    """The hours of `zi` (a date) as the entrance camera counts them: entries from 8 to 20 with
    a peak around noon and a smaller one after work, exits an hour behind; today only up to the
    current hour, a day to come has none."""
    acum = acum or demo_zile.acum_local()
    if zi > acum.date():
        return []
    aleator = random.Random("numarare|" + zi.isoformat())
    vad = {8: 4, 9: 9, 10: 14, 11: 22, 12: 31, 13: 27, 14: 16, 15: 13, 16: 15, 17: 21, 18: 18, 19: 10, 20: 5}
    intrari = {h: max(0, n + aleator.randint(-3, 3)) for h, n in vad.items()}
    ore = []
    for h in range(8, 22):
        if zi == acum.date() and h > acum.hour:
            break
        iesiri = (intrari.get(h - 1, 0) * 3 + intrari.get(h, 0)) // 4 if h > 8 else 0
        if h == 21:
            iesiri = max(0, sum(intrari.values()) - sum(r["iesiri"] for r in ore))
        ore.append({"ora": h, "intrari": intrari.get(h, 0), "iesiri": iesiri})
    return ore


# The intercom at the main entrance: its own identifier (two-way talk) and the door relay's
# device and channel.
INTERFON = {"id": "interfon-sediu", "device_id": "termsediu", "canal": 1}

POZITII_INITIALE = ["Poarta auto", "Parcare vizitatori", "Ușa depozitului"]
MAX_POZITII = 16
MAX_NUME = 20

MESAJE_USA = {
    "open": "Ușa s-a deschis. Se închide singură în câteva secunde.",
    "alwaysOpen": "Ușa rămâne deschisă până o readuci la normal.",
    "alwaysClose": "Ușa rămâne încuiată. Nici cardul, nici fața nu o mai deschid.",
    "resume": "Ușa funcționează din nou normal.",
}


def imbogateste_camera(cid, camera):
    """Adds to one camera of the "camere" reply what makes it a pan-tilt-zoom camera or an
    intercom with a door."""
    if cid == CAMERA_PTZ:
        camera["caps"] = camera["caps"] + ["ptz", "ptz_presete"]
    elif cid == CAMERA_USA:
        camera["caps"] = camera["caps"] + ["usa"]
        camera["interfon"] = dict(INTERFON)


class Comenzi:
    def __init__(self):
        self.lacat = threading.Lock()
        self.pozitii = [{"id": i, "nume": n} for i, n in enumerate(POZITII_INITIALE, start=1)]
        self.terminal = demo_acces.Terminal()

    def raspunde(self, corp, camere):
        """The reply to "comanda" for a session that sees `camere` (demo_zile.CameraDemo):
        a dict of keys for an ok reply, or (status, error text)."""
        actiune = corp.get("actiune")
        echipament, canal = corp.get("echipament"), corp.get("canal")
        vazute = {c.id: c for c in camere}
        ptz = vazute.get(CAMERA_PTZ)
        usa = vazute.get(CAMERA_USA)
        if actiune == "usa_comanda":
            if usa is None or echipament != INTERFON["device_id"] or canal != INTERFON["canal"]:
                return 404, "Echipamentul nu are o ușă comandată de aici."
            mesaj = MESAJE_USA.get(corp.get("cmd"))
            if mesaj is None:
                return 400, "Comanda nu este cunoscută."
            return {"gata": True, "mesaj": mesaj}
        if actiune == "numarare":
            return self.numarare(corp, camere)
        if str(actiune).startswith("acs_"):
            if usa is None or echipament != demo_acces.DISPOZITIV:
                return 404, "Echipamentul nu este un terminal de acces."
            return self.terminal.raspunde(corp)
        if not str(actiune).startswith("ptz"):
            return 400, "Comanda nu este disponibilă pentru acest echipament."
        if ptz is None or echipament != ptz.echipament or canal != ptz.canal:
            return 404, "Camera nu poate fi mișcată."
        if actiune == "ptz":
            miscari = [corp.get(k) for k in ("pan", "tilt", "zoom")]
            if corp.get("ms") != 700 or not all(isinstance(v, int) and -100 <= v <= 100 for v in miscari):
                return 400, "Mișcarea nu este validă."
            return {"gata": True}
        with self.lacat:
            if actiune == "ptz_presete":
                return {"mesaj": json.dumps(self.pozitii, ensure_ascii=False)}
            if actiune == "ptz_preset":
                gasita = next((p for p in self.pozitii if p["id"] == corp.get("preset")), None)
                if gasita is None:
                    return 404, "Poziția nu mai există."
                return {"gata": True, "mesaj": "Camera se îndreaptă spre „%s”." % gasita["nume"]}
            if actiune == "ptz_preset_salveaza":
                nume = corp.get("nume")
                if not isinstance(nume, str) or not nume.strip() or len(nume.strip()) > MAX_NUME:
                    return 400, "Numele poziției are între 1 și %d caractere." % MAX_NUME
                nume = nume.strip()
                existenta = next((p for p in self.pozitii if p["nume"] == nume), None)
                if existenta is None:
                    if len(self.pozitii) >= MAX_POZITII:
                        return 409, "Camera păstrează cel mult %d poziții." % MAX_POZITII
                    self.pozitii.append({"id": max((p["id"] for p in self.pozitii), default=0) + 1, "nume": nume})
                return {"gata": True, "mesaj": "Poziția a fost salvată în cameră."}
        return 400, "Comanda nu este disponibilă pentru acest echipament."

    @staticmethod
    def numarare(corp, camere):
        canal = corp.get("canal")
        camera = next((c for c in camere if c.echipament == corp.get("echipament") and c.canal == canal
                       and isinstance(canal, int) and not isinstance(canal, bool)), None)
        if camera is None:
            return 404, "Camera nu există."
        try:
            zi = datetime.date.fromisoformat(str(corp.get("zi")))
        except ValueError:
            return 400, "Ziua nu este validă."
        if camera.id == CAMERA_NUMARARE_LENTA:
            return {"gata": False}
        if camera.id != CAMERA_NUMARARE:
            return 403, "Camera nu numără persoane."
        return {"gata": True, "mesaj": json.dumps({"ore": numarare_zi(zi)}, ensure_ascii=False)}
