#!/usr/bin/python3
"""The camera settings that the local demo's devices take on command ("comanda"): the image
settings ("img_citeste", "img_salveaza") and the recording schedule ("rec_program_salveaza"),
which the camera settings and the recording schedule copy to other cameras.

Which cameras take them differs: some carry "privat_comanda" and "rec_comanda", some only one
of them, some neither (the targets offered for the image settings and for the recording
schedule therefore differ). Most confirm a save; the first-floor hall is busy and passes the
command on without the camera's answer, the car gate refuses it.

demo_backend.py adds the capabilities with `imbogateste_camera` and answers those sub-commands
with `Reglaje.raspunde` (after the device rights were checked).
"""
import json
import threading

CAPABILITATI = {
    "cam-1": ["privat_comanda", "rec_comanda"],
    "cam-2": ["privat_comanda", "rec_comanda"],
    "cam-3": ["privat_comanda"],
    "cam-4": ["rec_comanda"],
    "cam-5": ["privat_comanda", "rec_comanda"],
    "cam-6": ["privat_comanda", "rec_comanda"],
    # "cam-7" (the offices) takes nothing on command.
    "cam-8": ["privat_comanda", "rec_comanda"],
    "isup_mg01_1": ["privat_comanda"],
}
CAMERA_OCUPATA = "cam-6"   # "Hol etaj 1"
CAMERA_REFUZA = "cam-8"    # "Poartă auto"
TEXT_OCUPATA = "Camera e ocupată; încearcă peste un minut."
TEXT_REFUZ = "Camera nu acceptă această setare."
TEXT_SALVAT = "Setarea a fost salvată în cameră."
# The time a device takes to answer a save, so that the copy's progress can be followed.
INTARZIERE_SALVARE = 0.4

CHEI_IMAGINE = ("luminozitate", "contrast", "saturatie", "zi_noapte")
ZI_NOAPTE = ("auto", "day", "night")


def imbogateste_camera(cid, camera):
    """Adds to one camera of the "camere" reply what it takes on command."""
    camera["caps"] = camera["caps"] + [c for c in CAPABILITATI.get(cid, []) if c not in camera["caps"]]


def imagine_initiala(cid):
    """The image settings a camera starts the run with (a device also sends keys the client
    neither shows nor sends back)."""
    n = sum(ord(c) for c in cid)
    return {"luminozitate": 45 + n % 15, "contrast": 50, "saturatie": 48 + n % 10,
            "zi_noapte": ZI_NOAPTE[n % 3], "claritate": 60}


class Reglaje:
    def __init__(self):
        self.lacat = threading.Lock()
        self.imagini = {}

    def raspunde(self, corp, camere):
        """The reply to the image and recording-schedule sub-commands for a session that sees
        `camere` (demo_zile.CameraDemo): a dict of keys for an ok reply, (status, error text),
        or None for any other sub-command."""
        actiune = corp.get("actiune")
        if actiune not in ("img_citeste", "img_salveaza", "rec_program_salveaza"):
            return None
        canal = corp.get("canal")
        camera = next((c for c in camere if c.echipament == corp.get("echipament") and c.canal == canal
                       and isinstance(canal, int) and not isinstance(canal, bool)), None)
        if camera is None:
            return 404, "Camera nu există."
        caps = CAPABILITATI.get(camera.id, [])
        if not caps or (actiune == "rec_program_salveaza" and "rec_comanda" not in caps):
            return 400, TEXT_REFUZ
        with self.lacat:
            imagine = self.imagini.setdefault(camera.id, imagine_initiala(camera.id))
            if actiune == "img_citeste":
                return {"gata": True, "mesaj": json.dumps(imagine, ensure_ascii=False)}
            cfg = corp.get("cfg")
            if not isinstance(cfg, dict):
                return 400, "Setarea nu este validă."
            if actiune == "img_salveaza" and not self.imagine_valida(cfg):
                return 400, "Setările imaginii nu sunt valide."
            if camera.id == CAMERA_REFUZA:
                return 403, TEXT_REFUZ
            if camera.id == CAMERA_OCUPATA:
                return {"gata": False, "mesaj": TEXT_OCUPATA, "_intarziere": INTARZIERE_SALVARE}
            if actiune == "img_salveaza":
                imagine.update(cfg)
            return {"gata": True, "mesaj": TEXT_SALVAT, "_intarziere": INTARZIERE_SALVARE}

    @staticmethod
    def imagine_valida(cfg):
        for k, v in cfg.items():
            if k not in CHEI_IMAGINE:
                return False
            if k == "zi_noapte":
                if v not in ZI_NOAPTE:
                    return False
            elif isinstance(v, bool) or not isinstance(v, (int, float)) or not 0 <= v <= 100:
                return False
        return True
