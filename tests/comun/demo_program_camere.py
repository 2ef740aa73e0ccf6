"""The demo account's detection schedules per camera ("cam_program"): a believable mix
(working hours for persons only, nights only, the whole day for vehicles, off, a short mask,
both kinds off), changed by "cam_program_salveaza" and "cam_program_copiaza" and kept for the
run. A session by access code sees the schedules of its own cameras only."""

import re
import threading

# Camera id -> the schedule it starts the run with.
_INCEPUT = {
    "cam-1": {"activ": True, "de": "07:00", "pana": "20:00", "zile": "1111100", "om": True, "vehicul": False},
    "cam-2": {"activ": True, "de": "20:00", "pana": "06:00", "zile": "1111111", "om": True, "vehicul": True},
    "cam-3": {"activ": True, "de": "00:00", "pana": "00:00", "zile": "1111111", "om": False, "vehicul": True},
    "cam-4": {"activ": False, "de": "00:00", "pana": "00:00", "zile": "1111111", "om": True, "vehicul": True},
    "cam-5": {"activ": True, "de": "08:00", "pana": "18:00", "zile": "11111", "om": True, "vehicul": True},
    "cam-6": {"activ": True, "de": "18:00", "pana": "08:00", "zile": "1111100", "om": True, "vehicul": True},
    "cam-7": {"activ": True, "de": "00:00", "pana": "00:00", "zile": "0000011", "om": True, "vehicul": True},
    "cam-8": {"activ": True, "de": "00:00", "pana": "00:00", "zile": "1111111", "om": True, "vehicul": True},
    "cam-10": {"activ": True, "de": "00:00", "pana": "00:00", "zile": "1111111", "om": False, "vehicul": False},
}
_IMPLICIT = {"activ": True, "de": "09:00", "pana": "21:00", "zile": "1111110", "om": True, "vehicul": True}
_ORA = re.compile(r"^([01][0-9]|2[0-3]):[0-5][0-9]$")
_MASCA = re.compile(r"^[01]{7}$")
CHEI = ("activ", "de", "pana", "zile", "om", "vehicul")


class ProgramCamereDemo:
    def __init__(self, nume_camera):
        self.lacat = threading.Lock()
        self.nume_camera = nume_camera  # camera record -> its name (renames kept for the run)
        self.programe = {}  # (device id, channel) -> schedule

    def _program(self, c):
        cheie = (c.echipament, c.canal)
        if cheie not in self.programe:
            self.programe[cheie] = dict(_INCEPUT.get(c.id, _IMPLICIT))
        return self.programe[cheie]

    def lista(self, camere):
        with self.lacat:
            return [dict(self._program(c), device_id=c.echipament, canal=c.canal, nume=self.nume_camera(c))
                    for c in camere]

    @staticmethod
    def _gaseste(camere, corp):
        if not isinstance(corp, dict):
            return None
        canal = corp.get("canal")
        if isinstance(canal, bool) or not isinstance(canal, int):
            return None
        return next((c for c in camere if c.echipament == corp.get("device_id") and c.canal == canal), None)

    def salveaza(self, corp, camere):
        """Returns the reply object or (status, text)."""
        c = self._gaseste(camere, corp)
        if c is None:
            return 404, "Camera nu a fost găsită."
        valori = {k: corp.get(k) for k in CHEI}
        if not all(isinstance(valori[k], bool) for k in ("activ", "om", "vehicul")) \
                or not all(isinstance(valori[k], str) and _ORA.match(valori[k]) for k in ("de", "pana")) \
                or not isinstance(valori["zile"], str) or not _MASCA.match(valori["zile"]):
            return 400, "Programul trimis nu este valid."
        with self.lacat:
            self._program(c).update(valori)
        return {"mesaj": "Programul camerei a fost salvat."}

    def copiaza(self, corp, camere):
        sursa = self._gaseste(camere, corp)
        if sursa is None:
            return 404, "Camera nu a fost găsită."
        tinte = corp.get("tinte")
        if not isinstance(tinte, list) or not tinte:
            return 400, "Alege cel puțin o cameră."
        gasite = []
        for t in tinte:
            c = self._gaseste(camere, t)
            if c is None:
                return 404, "O cameră aleasă nu a fost găsită."
            if c != sursa and c not in gasite:
                gasite.append(c)
        with self.lacat:
            valori = dict(self._program(sursa))
            for c in gasite:
                self._program(c).update(valori)
        return {"camere": self.lista(camere), "copiate": len(gasite)}

