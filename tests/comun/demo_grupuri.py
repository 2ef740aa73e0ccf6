#!/usr/bin/python3
"""The account's own camera groups in the local demo ("grupuri", "grup_salveaza",
"grup_atribuie", "grup_sterge"), kept for the run.

The account starts with two groups of its own, "Acasă" (the yard camera and the shop's
recorder) and "Birou" (the reception and the offices). Every demo device and camera is an
element, each device followed by its cameras; an element outside the own groups shows under the
company's group (a camera's group of demo_lista_camere.py, a device's `grup_nume`). Every change
answers the full state. A camera moved into an own group carries that group in "camere" (`grup`,
`grup_nume`), so the camera lists of the application follow after their reload.

Group 900 belongs to another account: naming it in any change is refused with 403, an unknown
group with 404. An access code may read the state but changes nothing (403).
"""
import threading

import demo_lista_camere

ALT_CONT = {900}
MAX_NUME = 60
NOTA = None  # the client's built-in note stands in

REFUZ_ALT_CONT = "Grupul nu aparține contului tău."
REFUZ_COD = "Codul de acces nu poate schimba grupurile."
NECUNOSCUT = "Grupul nu mai există."
ELEMENT_NECUNOSCUT = "Echipamentul sau camera nu mai există."
NUME_GRESIT = "Scrie un nume de cel mult 60 de caractere."

# The device kinds as the group state names them (the neighbour's panel reports its kind in
# lower case).
TIP_ECHIP = {"NVR": "NVR", "INT": "ACS", "CP": "ALARMA"}
TIP_ECHIP_DISPOZITIV = {"alarma-vecin": "ax"}


def grup_client_camera(cid):
    """The company group's name of a demo camera, or None."""
    for _gid, nume, camere in demo_lista_camere.GRUPURI:
        if cid in camere:
            return nume
    return None


def _intreg(v):
    return isinstance(v, int) and not isinstance(v, bool)


class GrupuriDemo:
    def __init__(self):
        self.lacat = threading.Lock()
        self.grupuri = [{"id": 11, "nume": "Acasă", "ordine": 0}, {"id": 12, "nume": "Birou", "ordine": 1}]
        self.urmator = 13
        # (kind, element id) -> own group id. The cameras start in their company groups (the
        # wall, the search and the camera lists of the demo show those) until the user moves one.
        self.atribuiri = {("echip", "nvr-magazin"): 11}

    # ---- what the rest of the demo reads ----

    def _nume_grup(self, gid):
        return next((g["nume"] for g in self.grupuri if g["id"] == gid), None)

    def aplica_camera(self, cid, intrare):
        """A camera of "camere" in an own group shows under it."""
        with self.lacat:
            gid = self.atribuiri.get(("cam", cid))
            nume = self._nume_grup(gid) if gid else None
        if nume is not None:
            intrare["grup"] = gid
            intrare["grup_nume"] = nume

    # ---- the state ----

    def _stare(self, baza):
        """The full state over `baza`, the elements with their company group; with the lock."""
        client = []
        elemente = []
        for b in baza:
            e = dict(b)
            if e.get("grup_nume") and {"nume": e["grup_nume"]} not in client:
                client.append({"nume": e["grup_nume"]})
            gid = self.atribuiri.get((e["tip"], e["id"]))
            nume = self._nume_grup(gid) if gid else None
            if nume is not None:
                e["grup_propriu"] = gid
                e["grup_nume"] = nume
            else:
                e["grup_propriu"] = 0
                if not e.get("grup_nume"):
                    e.pop("grup_nume", None)
            elemente.append(e)
        return {"grupuri": [dict(g) for g in self.grupuri], "grupuri_client": client, "elemente": elemente}

    def _ordoneaza(self):
        self.grupuri.sort(key=lambda g: g["ordine"])

    def _grup(self, corp):
        """(group, None) or (None, (status, text)) for the `id` of a change."""
        gid = corp.get("id")
        if not _intreg(gid):
            return None, (400, "Cererea nu este validă.")
        if gid in ALT_CONT:
            return None, (403, REFUZ_ALT_CONT)
        g = next((g for g in self.grupuri if g["id"] == gid), None)
        if g is None:
            return None, (404, NECUNOSCUT)
        return g, None

    def stare(self, baza):
        with self.lacat:
            return self._stare(baza)

    def salveaza(self, corp, cod, baza):
        if cod:
            return 403, REFUZ_COD
        nume = corp.get("nume")
        if not isinstance(nume, str) or not nume.strip() or len(nume.strip()) > MAX_NUME:
            return 400, NUME_GRESIT
        nume = nume.strip()
        with self.lacat:
            if "id" not in corp:
                gid = self.urmator
                self.urmator += 1
                self.grupuri.append({"id": gid, "nume": nume, "ordine": len(self.grupuri)})
                r = self._stare(baza)
                r["id_nou"] = gid
                return r
            g, refuz = self._grup(corp)
            if refuz:
                return refuz
            if "ordine" in corp:
                if not _intreg(corp["ordine"]) or corp["ordine"] < 0:
                    return 400, "Cererea nu este validă."
                g["ordine"] = corp["ordine"]
                self._ordoneaza()
            g["nume"] = nume
            return self._stare(baza)

    def atribuie(self, corp, cod, baza):
        if cod:
            return 403, REFUZ_COD
        tip, eid, gid = corp.get("tip"), corp.get("id"), corp.get("grup")
        if not isinstance(tip, str) or not isinstance(eid, str) or not _intreg(gid):
            return 400, "Cererea nu este validă."
        if not any(b["tip"] == tip and b["id"] == eid for b in baza):
            return 404, ELEMENT_NECUNOSCUT
        with self.lacat:
            if gid == 0:
                self.atribuiri.pop((tip, eid), None)
                return self._stare(baza)
            _, refuz = self._grup({"id": gid})
            if refuz:
                return refuz
            self.atribuiri[(tip, eid)] = gid
            return self._stare(baza)

    def sterge(self, corp, cod, baza):
        if cod:
            return 403, REFUZ_COD
        with self.lacat:
            g, refuz = self._grup(corp)
            if refuz:
                return refuz
            self.grupuri.remove(g)
            for i, x in enumerate(self.grupuri):
                x["ordine"] = i
            self.atribuiri = {k: v for k, v in self.atribuiri.items() if v != g["id"]}
            return self._stare(baza)
