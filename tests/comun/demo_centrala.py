#!/usr/bin/python3
"""The intrusion alarm panel of the local demo ("Centrală Sediu"): two partitions and eight
zones answered to "cp_stare", which change on "cp_armare", "cp_sterge_alarma" and "cp_ocolire"
and are kept for the run.

The first floor is in alarm when the run starts and goes into alarm again a few minutes after
each clearing while it is armed; every fifth command answers that the panel has not confirmed
yet (its change is made all the same, as a slow panel would). demo_backend.py answers the
panel's sub-commands of "comanda" with `Centrala.raspunde` after the device rights checked them.
"""
import copy
import datetime
import json
import threading

CENTRALA = "centrala-sediu"
# How long after a clearing the first floor rings again, while armed.
PAUZA_ALARMA = datetime.timedelta(minutes=3)
# Every how many commands one answers `gata` false.
NECONFIRMATA_LA = 5

PARTITII = [
    {"id": 1, "nume": "Parter", "armare": "disarm", "alarma": False},
    {"id": 2, "nume": "Etaj", "armare": "away", "alarma": True},
]
ZONE = [
    {"id": 1, "sub": 1, "nume": "Ușa principală", "semnal": 4},
    {"id": 2, "sub": 1, "nume": "Ușa din spate", "deschis": True, "semnal": 3},
    {"id": 3, "sub": 1, "nume": "Fereastra biroului", "deschis": True, "ocolit": True, "semnal": 4},
    {"id": 4, "sub": 1, "nume": "Senzor hol", "baterie": "LOW", "semnal": 2},
    {"id": 5, "sub": 2, "nume": "Senzor scară", "stare": "Offline", "semnal": None},
    {"id": 6, "sub": 2, "nume": "Sirenă exterioară", "sabotaj": True, "semnal": 5},
    {"id": 7, "sub": 2, "nume": "Detector fum", "semnal": 4},
    {"id": 8, "sub": 2, "nume": "Geam sala de ședințe", "alarma": True, "semnal": ""},
]
# The zone that rings when the first floor goes into alarm.
ZONA_ALARMA = 8

MODURI = {"away": "armată total", "stay": "armată parțial (acasă)", "disarm": "dezarmată"}


class Centrala:
    def __init__(self, acum=lambda: datetime.datetime.now(datetime.timezone.utc)):
        self.lacat = threading.Lock()
        self.acum = acum
        self.partitii = copy.deepcopy(PARTITII)
        self.zone = copy.deepcopy(ZONE)
        self.comenzi = 0
        self.alarma_la = None  # when the first floor rings again; None: not scheduled

    def _partitie(self, sub):
        return next((p for p in self.partitii if str(p["id"]) == str(sub)), None)

    def _zona(self, zid):
        return next((z for z in self.zone if str(z["id"]) == str(zid)), None)

    def _suna_din_nou(self):
        if self.alarma_la is None or self.acum() < self.alarma_la:
            return
        self.alarma_la = None
        etaj = self._partitie(2)
        if etaj["armare"] in ("away", "stay"):
            etaj["alarma"] = True
            self._zona(ZONA_ALARMA)["alarma"] = True

    def raspunde(self, corp):
        """The reply to one of the panel's sub-commands: a dict of keys for an ok reply, or
        (status, error text); None for other sub-commands and devices."""
        actiune = str(corp.get("actiune", ""))
        if str(corp.get("echipament", "")) != CENTRALA or not actiune.startswith("cp_"):
            return None
        with self.lacat:
            self._suna_din_nou()
            if actiune == "cp_stare":
                stare = {"subsisteme": self.partitii, "zone": self.zone}
                return {"gata": True, "mesaj": json.dumps(stare, ensure_ascii=False)}
            r = self._comanda(actiune, corp)
            if isinstance(r, tuple):
                return r
            self.comenzi += 1
            if self.comenzi % NECONFIRMATA_LA == 0:
                return {"gata": False}
            return {"gata": True, "mesaj": r}

    def _comanda(self, actiune, corp):
        if actiune == "cp_armare":
            p = self._partitie(corp.get("sub"))
            if p is None:
                return 404, "Partiția nu există."
            mod = corp.get("mod")
            if mod not in MODURI:
                return 400, "Modul de armare nu este cunoscut."
            p["armare"] = mod
            if mod == "disarm" and p["id"] == 2:
                self.alarma_la = None
            return "%s: %s." % (p["nume"], MODURI[mod])
        if actiune == "cp_sterge_alarma":
            p = self._partitie(corp.get("sub"))
            if p is None:
                return 404, "Partiția nu există."
            p["alarma"] = False
            for z in self.zone:
                if str(z["sub"]) == str(p["id"]):
                    z["alarma"] = False
            if p["id"] == 2:
                self.alarma_la = self.acum() + PAUZA_ALARMA
            return "Alarma de pe %s s-a șters." % p["nume"]
        if actiune == "cp_ocolire":
            z = self._zona(corp.get("zona"))
            if z is None:
                return 404, "Zona nu există."
            on = corp.get("on")
            if not isinstance(on, bool):
                return 400, "Cererea nu este validă."
            z["ocolit"] = on
            return ("Zona „%s” este ocolită." if on else "Zona „%s” este activă din nou.") % z["nume"]
        return 400, "Comanda nu este cunoscută."
