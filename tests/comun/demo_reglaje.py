#!/usr/bin/python3
"""The camera settings that the local demo's devices take on command ("comanda"): the image
settings ("img_citeste", "img_salveaza") and the recording schedule ("rec_program",
"rec_program_salveaza"), which the camera settings and the recording schedule copy to other
cameras.

The recording schedules start the run per camera (continuous by day on the entrance, events
only in the yard, none at the reception, ...) and keep what is written for the run, whether it
comes whole (`blocuri` beside `canal`) or copied (`cfg` {`blocuri`}). A write takes 2 s, and
every third one is passed on without the recorder's answer (`gata` false, no text).

Which cameras take them differs: some carry "privat_comanda" and "rec_comanda", some only one
of them, some neither (the targets offered for the image settings and for the recording
schedule therefore differ). Most confirm a save; the first-floor hall is busy and passes the
command on without the camera's answer, the car gate refuses it.

The camera settings page also reads and switches recording ("rec_stare", "rec_pornit") on the
cameras with "rec_comanda": the reception starts stopped, a camera in private mode does not
record. The entrance, the yard, the warehouse and the reception can be renamed ("redenumire").
Their image settings differ: the yard's brightness reads 130 (past the slider's end), the
warehouse camera has no day/night mode; a saved brightness may go up to 255, as a device's own
scale does.

demo_backend.py adds the capabilities with `imbogateste_camera` and answers those sub-commands
with `Reglaje.raspunde` (after the device rights were checked).
"""
import json
import threading

CAPABILITATI = {
    "cam-1": ["privat_comanda", "rec_comanda", "redenumire"],
    "cam-2": ["privat_comanda", "rec_comanda", "redenumire"],
    "cam-3": ["privat_comanda"],
    "cam-4": ["rec_comanda", "redenumire"],
    "cam-5": ["privat_comanda", "rec_comanda", "redenumire"],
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
# A recorder writes a schedule slowly.
INTARZIERE_PROGRAM = 2.0
# The cameras that start the run not recording.
NU_INREGISTREAZA = {"cam-5"}


def _zi(zi, *benzi, **extra):
    return [dict({"zi": zi, "de": de, "la": la, "mod": mod}, **extra) for de, la, mod in benzi]


def program_initial(cid):
    """The recording schedule a camera starts the run with."""
    if cid == "cam-1":   # continuous by day, events by night; the recorder adds a key of its own
        return [b for zi in range(1, 8) for b in _zi(zi, ("00:00", "07:00", "AllEvent"), ("07:00", "20:00", "CMR"),
                                                       ("20:00", "24:00", "AllEvent"), flux="principal")]
    if cid == "cam-2":   # events only
        return [b for zi in range(1, 8) for b in _zi(zi, ("00:00", "24:00", "AllEvent"))]
    if cid == "cam-4":   # continuous on weekdays, nothing at the weekend
        return [b for zi in range(1, 6) for b in _zi(zi, ("00:00", "24:00", "CMR"))]
    if cid == "cam-6":   # office hours only
        return [b for zi in range(1, 6) for b in _zi(zi, ("08:00", "18:00", "CMR"))]
    return []            # the reception and the others: nothing yet


def program_valid(blocuri):
    if not isinstance(blocuri, list):
        return False
    for b in blocuri:
        if not isinstance(b, dict) or not isinstance(b.get("zi"), int) or isinstance(b.get("zi"), bool) \
                or not 1 <= b["zi"] <= 7:
            return False
        if not all(isinstance(b.get(k), str) for k in ("de", "la", "mod")):
            return False
    return True

CHEI_IMAGINE = ("luminozitate", "contrast", "saturatie", "zi_noapte")
ZI_NOAPTE = ("auto", "day", "night")


def imbogateste_camera(cid, camera):
    """Adds to one camera of the "camere" reply what it takes on command."""
    camera["caps"] = camera["caps"] + [c for c in CAPABILITATI.get(cid, []) if c not in camera["caps"]]


def imagine_initiala(cid):
    """The image settings a camera starts the run with (a device also sends keys the client
    neither shows nor sends back)."""
    n = sum(ord(c) for c in cid)
    imagine = {"luminozitate": 45 + n % 15, "contrast": 50, "saturatie": 48 + n % 10,
               "zi_noapte": ZI_NOAPTE[n % 3], "claritate": 60}
    if cid == "cam-2":   # the yard's camera counts brightness on its own, longer scale
        imagine["luminozitate"] = 130
    if cid == "cam-4":   # the warehouse camera has no day/night switch
        del imagine["zi_noapte"]
    return imagine


class Reglaje:
    def __init__(self):
        self.lacat = threading.Lock()
        self.imagini = {}
        self.programe = {}
        self.scrieri_program = 0
        self.inregistrare = {}
        self.salvari_imagine = 0

    def raspunde(self, corp, camere, privat=lambda cid: False):
        """The reply to the image, recording and recording-schedule sub-commands for a session
        that sees `camere` (demo_zile.CameraDemo), where `privat(id)` tells a camera in private
        mode: a dict of keys for an ok reply, (status, error text), or None for any other
        sub-command."""
        actiune = corp.get("actiune")
        if actiune not in ("img_citeste", "img_salveaza", "rec_program", "rec_program_salveaza", "rec_stare", "rec_pornit"):
            return None
        canal = corp.get("canal")
        camera = next((c for c in camere if c.echipament == corp.get("echipament") and c.canal == canal
                       and isinstance(canal, int) and not isinstance(canal, bool)), None)
        if camera is None:
            return 404, "Camera nu există."
        caps = CAPABILITATI.get(camera.id, [])
        if not caps or (actiune.startswith("rec_program") and "rec_comanda" not in caps):
            return 400, TEXT_REFUZ
        if actiune.startswith("rec_") and "rec_comanda" not in caps:
            return 400, TEXT_REFUZ
        if actiune.startswith("rec_program"):
            return self.program(actiune, corp, camera)
        if actiune in ("rec_stare", "rec_pornit"):
            return self.inregistreaza(actiune, corp, camera, privat(camera.id))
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
                self.salvari_imagine += 1
            return {"gata": True, "mesaj": TEXT_SALVAT, "_intarziere": INTARZIERE_SALVARE}

    def program(self, actiune, corp, camera):
        """The recording schedule of `camera`: read, or written whole (directly or copied)."""
        with self.lacat:
            program = self.programe.setdefault(camera.id, program_initial(camera.id))
            if actiune == "rec_program":
                return {"gata": True, "mesaj": json.dumps({"blocuri": program}, ensure_ascii=False)}
            cfg = corp.get("cfg")
            blocuri = cfg.get("blocuri") if isinstance(cfg, dict) else corp.get("blocuri")
            if not program_valid(blocuri):
                return 400, "Programul nu este valid."
            if camera.id == CAMERA_REFUZA:
                return 403, TEXT_REFUZ
            self.programe[camera.id] = blocuri
            self.scrieri_program += 1
            gata = self.scrieri_program % 3 != 0
            return {"gata": gata, "_intarziere": INTARZIERE_PROGRAM} if not gata else \
                {"gata": True, "mesaj": TEXT_SALVAT, "_intarziere": INTARZIERE_PROGRAM}

    def inregistreaza(self, actiune, corp, camera, privat):
        """Whether `camera` records ("rec_stare"), or recording switched ("rec_pornit")."""
        with self.lacat:
            if actiune == "rec_stare":
                pornita = not privat and self.inregistrare.get(camera.id, camera.id not in NU_INREGISTREAZA)
                return {"gata": True, "mesaj": "true" if pornita else "false"}
            on = corp.get("on")
            if not isinstance(on, bool):
                return 400, "Cererea nu este validă."
            if privat:
                return 409, "Camera e în modul privat: oprește-l întâi."
            self.inregistrare[camera.id] = on
            return {"gata": True, "mesaj": "Înregistrarea e pornită." if on else "Înregistrarea e oprită."}

    @staticmethod
    def imagine_valida(cfg):
        for k, v in cfg.items():
            if k not in CHEI_IMAGINE:
                return False
            if k == "zi_noapte":
                if v not in ZI_NOAPTE:
                    return False
            elif isinstance(v, bool) or not isinstance(v, (int, float)) or not 0 <= v <= 255:
                return False
        return True
