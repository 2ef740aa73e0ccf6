#!/usr/bin/python3
"""The devices of the local demo ("echipamente"), their renames ("comanda" with
"redenumire_echip" and "redenumire_canal") and their private mode ("mod_privat").

The account owns three recorders, one per place of the demo cameras ("NVR Sediu" with the seven
cameras of the head office, "NVR Depozit" with the warehouse camera, "NVR Magazin" with the
shop's cloud camera), the entrance intercom (the door device of "Intrare principală") and the
head office's alarm panel with the archive camera; another account shares its own alarm panel
with it, offline, with the right to see recordings only. The channels of a recorder are the
demo cameras on it (demo_zile.py), so the device list and the camera list ("camere") name the
same cameras; a rename is kept for the run and shows in both.

Private mode switches every camera of the device (its `privat` in "camere", kept for the run)
for an account that owns or controls it. A command is refused with 403 when the device's rights
(`perm`) do not allow it; the
warehouse recorder's link is slow, so its renames answer `gata` false (they still take effect).

A disk's format ("comanda" with "formatare" and "stare_formatare") runs for about a minute: the
status reads report its percentage from 0 to 100, the device list shows the disk "formating"
meanwhile and "ok" (its health problem gone) once it has ended. The head office recorder's
second disk formats at once: its very first status read already says `gata`.
demo_backend.py builds "echipamente" with `Echipamente.lista`, names the cameras with
`nume_camera` and `nume_echipament`, and asks `Echipamente.raspunde` before the other device
commands (demo_comenzi.py).
"""
import datetime
import json
import threading
import time

import demo_lista_camere
import demo_zile

REFUZ_DREPT = "Nu ai dreptul să schimbi acest echipament."
MAX_NUME = 32

DREPTURI_PROPRIETAR = {d: True for d in (
    "proprietar", "control", "redenumire", "formatare", "partajare", "inregistrari",
    "audio", "vorbire", "descarcare", "usa", "ptz", "armare", "evenimente", "operator")}

# An owned recorder whose firmware knows only the base rights (no "audio" key in `perm`).
DREPTURI_BAZA = {d: True for d in ("proprietar", "control", "redenumire", "formatare", "partajare", "inregistrari")}

ECHIPAMENT_PRIMIT = "alarma-vecin"


def _disc(did, capacitate, liber, stare):
    return {"id": did, "capacitate": capacitate, "liber": liber, "stare": stare}


# What each device is, beyond its channels: id -> keys of its map. `conectat` and `deconectat`
# are how long ago (seconds) it last connected and disconnected; `armat` how it starts. The
# health's offline channels are those whose camera is offline.
DISPOZITIVE = {
    "nvr-sediu": {
        "nume": "NVR Sediu", "tip": "NVR", "tip_nume": "Videorecorder de rețea", "canale": 8,
        "model": "NVR-108 4K", "serial": "OZ8N2403A0317", "firmware": "V4.71.002 build 240918",
        "grup_nume": "Sediu", "online": True, "armat": True, "conectat": 6 * 86400 + 3 * 3600, "deconectat": 6 * 86400 + 3 * 3700,
        "hdd": [_disc(1, "4 TB", "1,1 TB", "ok"), _disc(2, "4 TB", "0,6 TB", "ok")],
        "sanatate": {"retentie_zile": demo_zile.ZILE, "probleme": []},
    },
    "nvr-depozit": {
        "nume": "NVR Depozit", "tip": "NVR", "tip_nume": "Videorecorder de rețea", "canale": 4,
        "model": "NVR-104", "serial": "OZ4N2311B1142", "firmware": "V4.62.110 build 230702",
        "grup_nume": "Depozit", "online": True, "armat": False, "conectat": 2 * 3600 + 840, "deconectat": 2 * 3600 + 2600,
        "drepturi_baza": True,
        "hdd": [_disc(1, "1 TB", "1 TB", "unformatted")],
        "sanatate": {"retentie_zile": 3, "probleme": [
            {"text": "Discul 1 nu este formatat: înregistrările se păstrează doar în memoria echipamentului.", "disc": 1},
            {"cod": "legatura_instabila"}]},
    },
    "nvr-magazin": {
        "nume": "NVR Magazin", "tip": "NVR", "tip_nume": "Videorecorder de rețea", "canale": 4,
        "model": "NVR-104", "serial": "OZ4N2402C0588", "firmware": "V4.71.002 build 240918",
        "grup_nume": "Magazin", "online": True, "armat": False, "conectat": 19 * 3600, "deconectat": 19 * 3600 + 1500,
        "hdd": [_disc(1, "2 TB", "0,9 TB", "ok")],
        "sanatate": {"retentie_zile": 14, "probleme": []},
    },
    "termsediu": {
        "nume": "Interfon Intrare", "tip": "INT", "tip_nume": "Interfon video", "canale": 1,
        "model": "IV-21", "serial": "OZ1I2405D0031", "firmware": "V2.10.4",
        "grup_nume": "Sediu", "online": True, "armat": True, "conectat": 4 * 86400, "deconectat": 4 * 86400 + 600,
        "sanatate": {"probleme": []},
        "lista_canale": [{"id": 1, "nume": "Ușă intrare", "stare": "online"}],
    },
    "centrala-sediu": {
        "nume": "Centrală Sediu", "tip": "CP", "tip_nume": "Centrală de alarmă", "canale": 1, "centrala": True,
        "model": "CA-32", "serial": "OZ32C2309E0204", "firmware": "V1.2.9",
        "grup_nume": "Sediu", "online": True, "armat": True, "conectat": 11 * 86400, "deconectat": 11 * 86400 + 90,
        "sanatate": {"probleme": []},
    },
    ECHIPAMENT_PRIMIT: {
        "nume": "Alarmă vecin", "tip": "CP", "tip_nume": "Centrală de alarmă", "canale": 0, "centrala": True,
        "model": "CA-16", "serial": "OZ16C2207F0911", "firmware": "V1.1.4",
        "grup_nume": "Primite", "online": False, "armat": False, "conectat": 9 * 86400, "deconectat": 2 * 86400 + 5000,
        "sanatate": {"probleme": [{"text": "Echipamentul nu s-a mai conectat de 2 zile."}]},
        "perm": {"inregistrari": True},
    },
}

# The channels whose camera is offline in "camere".
FARA_SEMNAL = demo_lista_camere.OFFLINE | {demo_lista_camere.OFFLINE_CLOUD}

# The one device whose renames the backend passes on without the device's answer.
LENT = "nvr-depozit"

# Which right each sub-command needs; any other needs `control`.
DREPT_PENTRU = {
    "redenumire_echip": "redenumire", "redenumire_canal": "redenumire",
    "formatare": "formatare", "stare_formatare": "formatare",
}


# How long a disk's format takes, in seconds, and the disks that format at once.
DURATA_FORMATARE = 60.0
FORMATARE_RAPIDA = {("nvr-sediu", "2")}


def _ora(inainte):
    return (demo_zile.acum_local() - datetime.timedelta(seconds=inainte)).strftime("%Y-%m-%d %H:%M:%S")


class Echipamente:
    def __init__(self):
        self.lacat = threading.Lock()
        self.nume_echip = {}   # device id -> name given in this run
        self.nume_canal = {}   # (device id, channel) -> name given in this run
        self.privat = {}       # camera id -> private mode set in this run
        self.formatari = {}    # (device id, disk id as text) -> when its format started (monotonic)

    def nume_echipament(self, eid):
        with self.lacat:
            return self.nume_echip.get(eid, DISPOZITIVE.get(eid, {}).get("nume", eid))

    def nume_camera(self, cam):
        with self.lacat:
            return self.nume_canal.get((cam.echipament, cam.canal), cam.nume)

    def canale(self, eid):
        """The device's channels: the demo cameras on it, or its own list."""
        d = DISPOZITIVE[eid]
        if "lista_canale" in d:
            lista = [dict(c) for c in d["lista_canale"]]
        else:
            lista = [{"id": c.canal, "nume": c.nume,
                      "stare": "online" if c.id not in FARA_SEMNAL else "fără semnal"}
                     for c in demo_zile.CAMERE if c.echipament == eid]
        with self.lacat:
            for c in lista:
                c["nume"] = self.nume_canal.get((eid, c["id"]), c["nume"])
        return lista

    @staticmethod
    def proprii():
        """Device id -> whether it starts armed, for the devices the account owns."""
        return {eid: d["armat"] for eid, d in DISPOZITIVE.items() if "perm" not in d}

    @staticmethod
    def primite():
        """Device id -> whether it starts armed, for the devices shared with the account."""
        return {eid: d["armat"] for eid, d in DISPOZITIVE.items() if "perm" in d}

    def lista(self, armat):
        """The "echipamente" reply's list; `armat` maps a device id to its arming state now."""
        rezultat = []
        for eid, d in DISPOZITIVE.items():
            canale = self.canale(eid)
            e = {k: v for k, v in d.items() if k not in ("conectat", "deconectat", "armat", "lista_canale", "drepturi_baza")}
            e.update({"id": eid, "nume": self.nume_echipament(eid), "armat": armat.get(eid, d["armat"]),
                      "ultima_conectare": _ora(d["conectat"]), "ultima_deconectare": _ora(d["deconectat"]),
                      "lista_canale": canale,
                      "perm": dict(d.get("perm", DREPTURI_BAZA if d.get("drepturi_baza") else DREPTURI_PROPRIETAR))})
            e["sanatate"] = dict(d["sanatate"])
            if "hdd" in d:
                e["hdd"] = [self.disc(eid, h) for h in d["hdd"]]
                formatate = {h["id"] for h in d["hdd"] if self.formatat(eid, h["id"])}
                e["sanatate"]["probleme"] = [{k: v for k, v in p.items() if k != "disc"}
                                             for p in d["sanatate"]["probleme"] if p.get("disc") not in formatate]
            e["sanatate"]["canale_offline"] = [c["nume"] for c in canale if c["stare"] != "online"]
            rezultat.append(e)
        return rezultat

    def refuza(self, corp, cod):
        """(status, text) when the device's rights refuse the command, else None. Devices the
        demo does not list are left to the command's own handler."""
        d = DISPOZITIVE.get(str(corp.get("echipament", "")))
        if d is None:
            return None
        drepturi = d.get("perm", DREPTURI_PROPRIETAR)
        actiune = str(corp.get("actiune", ""))
        if actiune == "cp_stare":
            # Whoever sees the panel may read it; only its commands need a right.
            return (409, "Echipamentul nu este conectat.") if not d["online"] else None
        if actiune.startswith("cp_"):
            if not (drepturi.get("control") or drepturi.get("proprietar")):
                return 403, REFUZ_DREPT
            return (409, "Echipamentul nu este conectat.") if not d["online"] else None
        if not drepturi.get(DREPT_PENTRU.get(corp.get("actiune"), "control")):
            return 403, REFUZ_DREPT
        if cod and corp.get("actiune") in ("redenumire_echip", "redenumire_canal", "formatare"):
            return 403, "Codul de acces nu poate schimba echipamentele."
        return None

    # ---- disk formats ----
    def progres(self, eid, did):
        """(percentage, ended) of the disk's format; None when none was started in this run."""
        cheie = (eid, str(did))
        with self.lacat:
            inceput = self.formatari.get(cheie)
        if inceput is None:
            return None
        if cheie in FORMATARE_RAPIDA:
            return 100, True
        trecut = time.monotonic() - inceput
        if trecut >= DURATA_FORMATARE:
            return 100, True
        return round(trecut * 100 / DURATA_FORMATARE, 1), False

    def formatat(self, eid, did):
        p = self.progres(eid, did)
        return p is not None and p[1]

    def disc(self, eid, h):
        """A disk of the list as it stands: "formating" while its format runs, "ok" after."""
        h = dict(h)
        p = self.progres(eid, h["id"])
        if p is not None:
            h["stare"] = "ok" if p[1] else "formating"
            if p[1]:
                h["liber"] = h["capacitate"]
        return h

    def formatare(self, corp, eid):
        d = DISPOZITIVE[eid]
        did = str(corp.get("hdd", ""))
        if did not in {str(h["id"]) for h in d.get("hdd", [])}:
            return 404, "Discul nu există."
        cheie = (eid, did)
        if corp.get("actiune") == "stare_formatare":
            p = self.progres(eid, did)
            procent, gata = p if p is not None else (100, True)
            return {"gata": True, "mesaj": json.dumps({"procent": procent, "gata": gata})}
        with self.lacat:
            inceput = self.formatari.get(cheie)
            if inceput is not None and cheie not in FORMATARE_RAPIDA \
                    and time.monotonic() - inceput < DURATA_FORMATARE:
                return {"gata": True, "mesaj": "Discul %s se formatează deja." % did}
            self.formatari[cheie] = time.monotonic()
        return {"gata": True, "mesaj": "Echipamentul a început formatarea discului %s." % did}

    def raspunde(self, corp, cod):
        """The reply to a rename or a disk's format: a dict of keys for an ok reply, or
        (status, error text); None for the other sub-commands."""
        actiune = corp.get("actiune")
        if actiune not in ("redenumire_echip", "redenumire_canal", "formatare", "stare_formatare"):
            return None
        eid = str(corp.get("echipament", ""))
        if eid not in DISPOZITIVE:
            return 404, "Echipamentul nu există."
        refuz = self.refuza(corp, cod)
        if refuz:
            return refuz
        if not DISPOZITIVE[eid]["online"]:
            return 409, "Echipamentul nu este conectat."
        if actiune in ("formatare", "stare_formatare"):
            return self.formatare(corp, eid)
        nume = corp.get("nume")
        if not isinstance(nume, str) or not nume.strip() or len(nume.strip()) > MAX_NUME:
            return 400, "Numele are între 1 și %d caractere." % MAX_NUME
        nume = nume.strip()
        if actiune == "redenumire_canal":
            canal = corp.get("canal")
            if not isinstance(canal, int) or isinstance(canal, bool) or canal not in {c["id"] for c in self.canale(eid)}:
                return 404, "Canalul nu există."
            with self.lacat:
                self.nume_canal[(eid, canal)] = nume
            mesaj = "Camera se numește acum „%s”." % nume
        else:
            with self.lacat:
                self.nume_echip[eid] = nume
            mesaj = "Echipamentul se numește acum „%s”." % nume
        if eid == LENT:
            return {"gata": False}
        return {"gata": True, "mesaj": mesaj}

    def privat_camera(self, cam_id, implicit):
        """Whether a camera is in private mode: as set in this run, else `implicit`."""
        with self.lacat:
            return self.privat.get(cam_id, implicit)

    def mod_privat(self, corp, cod):
        """"mod_privat": a dict for an ok reply, or (status, error text)."""
        eid = str(corp.get("echipament", ""))
        if eid not in DISPOZITIVE:
            return 404, "Echipamentul nu există."
        if cod:
            return 403, "Codul de acces nu poate schimba echipamentele."
        drepturi = DISPOZITIVE[eid].get("perm", DREPTURI_PROPRIETAR)
        if not (drepturi.get("proprietar") or drepturi.get("control")):
            return 403, REFUZ_DREPT
        on = corp.get("on")
        canale = corp.get("canale")
        if not isinstance(on, bool) or not isinstance(canale, list):
            return 400, "Cererea nu este validă."
        camere = [c.id for c in demo_zile.CAMERE if c.echipament == eid]
        # The channels named, when the list names any of the device's (one camera's settings
        # send its one channel); the whole device otherwise.
        alese = [c.id for c in demo_zile.CAMERE if c.echipament == eid and c.canal in canale]
        if alese:
            camere = alese
        with self.lacat:
            for c in camere:
                self.privat[c] = on
        if on:
            return {"mesaj": "Modul privat e pornit pe %d %s." % (len(camere), "cameră" if len(camere) == 1 else "camere")}
        return {"mesaj": "Modul privat e oprit: camerele se văd din nou."}

