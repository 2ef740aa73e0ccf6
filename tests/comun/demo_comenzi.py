#!/usr/bin/python3
"""The device commands of the local demo ("comanda"): the courtyard camera turns, zooms and
keeps named positions (three at the start, kept in memory for the run), and the main entrance
is an intercom whose door the user can open, keep open, keep locked or return to normal.

demo_backend.py gives the two cameras their capabilities with `imbogateste_camera` and answers
the action "comanda" with `Comenzi.raspunde`.
"""
import json
import threading

CAMERA_PTZ = "cam-2"   # "Curte"
CAMERA_USA = "cam-1"   # "Intrare principală"

# The intercom at the main entrance: its own identifier (two-way talk) and the door relay's
# device and channel.
INTERFON = {"id": "interfon-sediu", "device_id": "term-sediu", "canal": 1}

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
