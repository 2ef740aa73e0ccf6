#!/usr/bin/python3
"""Access sharing in the local demo: who has access to the owned devices ("partajari"), giving
or changing it ("partajeaza"), withdrawing it ("retrage_acces") and the single-use share codes
("partajare_qr", "partajare_qr_anuleaza"). Everything is kept for the run.

"NVR Sediu" starts with three shares: a colleague with extended rights on three cameras within
working hours until a date a month ahead, a former contractor whose access has expired, and the
company's dispatch, given by the company (no actions). "NVR Depozit" (a recorder without the
extended rights) is shared with the night guard every night. "partajeaza" knows a few demo
contacts; any other is refused with 404, and a right the account does not hold itself (its
`perm` on the device) with 403. A share code is cancelled by "partajare_qr_anuleaza"; one left
alone is taken by a phone after a minute and then shows as a share "prin cod QR".
"""
import datetime
import re
import secrets
import threading

import demo_zile

NECUNOSCUT = "Nu există un cont cu acest e-mail sau telefon."
PESTE_DREPTURI = "Nu poți da drepturi pe care nu le ai pe acest echipament."
NEPERMIS = "Nu ai dreptul să partajezi acest echipament."

BAZA = ("inregistrari", "redenumire", "formatare", "partajare", "control")
EXTINSE = ("audio", "vorbire", "usa", "ptz", "armare", "evenimente", "descarcare", "operator")

# The demo's other accounts: contact as typed (lower case, blanks removed) -> (account id, name).
CONTACTE = {
    "ana.popescu@exemplu.ro": (2101, "Ana Popescu"),
    "0722111222": (2102, "Mihai Ionescu"),
    "+40722111222": (2102, "Mihai Ionescu"),
    "ion.vasile@exemplu.ro": (2103, "Ion Vasile"),
    "maria.dumitrescu@exemplu.ro": (2104, "Maria Dumitrescu"),
    "paznic.depozit@exemplu.ro": (2105, "Gheorghe Stan"),
}

ALFABET_COD = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"
# A code left alone is used after this many seconds.
FOLOSIT_DUPA = 60


def _contact(text):
    return re.sub(r"\s+", "", text).lower()


def _data(dt):
    return dt.strftime("%Y-%m-%d %H:%M")


def _initiale():
    acum = demo_zile.acum_local()
    luna = (acum + datetime.timedelta(days=30)).replace(hour=18, minute=0, second=0)
    trecut = (acum - datetime.timedelta(days=12)).replace(hour=23, minute=59, second=0)
    return {
        "nvr-sediu": [
            {"cont_id": 2104, "nume": "Maria Dumitrescu", "contact": "maria.dumitrescu@exemplu.ro", "canale": [1, 2, 5],
             "inregistrari": True, "redenumire": False, "formatare": False, "partajare": False, "control": False,
             "drepturi": {"audio": True, "vorbire": False, "usa": True, "ptz": True, "armare": False, "evenimente": True,
                          "descarcare": False, "operator": False},
             "ore": {"zile": [1, 2, 3, 4, 5], "de": "08:00", "pana": "18:00"},
             "expira": _data(luna), "expirat": False},
            {"cont_id": 2103, "nume": "Ion Vasile", "contact": "ion.vasile@exemplu.ro",
             "inregistrari": False, "redenumire": False, "formatare": False, "partajare": False, "control": False,
             "drepturi": {"audio": True, "evenimente": True},
             "expira": _data(trecut), "expirat": True},
            {"cont_id": 9001, "nume": "Dispecerat Ostrel", "contact": "dispecerat@ostrel.test",
             "inregistrari": True, "redenumire": False, "formatare": False, "partajare": False, "control": True,
             "din_crm": True},
        ],
        "nvr-depozit": [
            {"cont_id": 2105, "nume": "Gheorghe Stan", "contact": "paznic.depozit@exemplu.ro",
             "inregistrari": True, "redenumire": False, "formatare": False, "partajare": False, "control": False,
             "ore": {"zile": [1, 2, 3, 4, 5, 6, 7], "de": "20:00", "pana": "06:00"}},
        ],
    }


class PartajariDemo:
    def __init__(self, echipament_demo):
        """`echipament_demo(eid)` answers the device's map as "echipamente" lists it (its `perm`
        and `lista_canale`), or None."""
        self.echipament = echipament_demo
        self.lacat = threading.Lock()
        self.partajari = _initiale()
        self.coduri = {}  # id -> {"echipament", "share", "creat", "anulat"}
        self.urmator_cod = 1

    def _dispozitiv(self, corp, cod):
        """(device map, None) or (None, (status, text))."""
        if cod:
            return None, (403, NEPERMIS)
        e = self.echipament(str(corp.get("echipament", "")))
        if e is None:
            return None, (404, "Echipamentul nu există.")
        if e.get("perm", {}).get("partajare") is not True:
            return None, (403, NEPERMIS)
        return e, None

    def _foloseste_codurile(self, eid):
        """Codes older than a minute and not cancelled become shares; called with the lock."""
        acum = datetime.datetime.now()
        for cid, c in list(self.coduri.items()):
            if c["echipament"] != eid or c["anulat"] or c.get("folosit"):
                continue
            if (acum - c["creat"]).total_seconds() < FOLOSIT_DUPA:
                continue
            c["folosit"] = True
            p = dict(c["share"], cont_id=cid, nume="Invitat prin cod QR", contact="prin cod QR")
            self.partajari.setdefault(eid, []).append(p)

    def lista(self, corp, cod):
        e, refuz = self._dispozitiv(corp, cod)
        if refuz:
            return refuz
        eid = str(corp["echipament"])
        with self.lacat:
            self._foloseste_codurile(eid)
            return {"partajari": [dict(p) for p in self.partajari.get(eid, [])]}

    @staticmethod
    def _share(e, corp):
        """The share the options describe, or (status, text) when they are not valid or go
        beyond the account's own rights."""
        perm = e.get("perm", {})
        canale_dispozitiv = {c["id"] for c in e.get("lista_canale", [])}
        canale = corp.get("canale")
        if canale is not None:
            if (not isinstance(canale, list) or not canale
                    or any(not isinstance(c, int) or isinstance(c, bool) or c not in canale_dispozitiv for c in canale)):
                return 400, "Alege camerele echipamentului."
        p = {}
        if canale is not None:
            p["canale"] = list(canale)
        for d in BAZA:
            v = corp.get(d)
            if not isinstance(v, bool):
                return 400, "Cererea nu este validă."
            if v and not (perm.get(d) is True or perm.get("proprietar") is True):
                return 403, PESTE_DREPTURI
            p[d] = v
        if "audio" in perm:
            drepturi = {}
            for d in EXTINSE:
                if d not in perm:
                    continue
                v = corp.get(d)
                if not isinstance(v, bool):
                    return 400, "Cererea nu este validă."
                if v and perm.get(d) is not True:
                    return 403, PESTE_DREPTURI
                drepturi[d] = v
            p["drepturi"] = drepturi
        elif any(d in corp for d in EXTINSE):
            return 403, PESTE_DREPTURI
        ore = corp.get("ore")
        if ore is not None:
            if (not isinstance(ore, dict) or not isinstance(ore.get("zile"), list) or not ore["zile"]
                    or any(z not in range(1, 8) for z in ore["zile"])
                    or not all(isinstance(ore.get(k), str) and re.fullmatch(r"\d\d:\d\d", ore[k]) for k in ("de", "pana"))):
                return 400, "Orele de acces nu sunt valide."
            p["ore"] = {"zile": ore["zile"], "de": ore["de"], "pana": ore["pana"]}
        expira = corp.get("expira")
        if not isinstance(expira, str):
            return 400, "Cererea nu este validă."
        if expira:
            try:
                termen = datetime.datetime.strptime(expira, "%Y-%m-%d %H:%M")
            except ValueError:
                return 400, "Data de expirare nu este validă."
            if termen <= demo_zile.acum_local():
                return 400, "Data de expirare a trecut."
            p["expira"] = expira
            p["expirat"] = False
        return p

    def partajeaza(self, corp, cod):
        e, refuz = self._dispozitiv(corp, cod)
        if refuz:
            return refuz
        contact = corp.get("contact")
        if not isinstance(contact, str) or not contact.strip():
            return 400, "Scrie emailul sau telefonul persoanei."
        cont = CONTACTE.get(_contact(contact))
        if cont is None:
            return 404, NECUNOSCUT
        p = self._share(e, corp)
        if isinstance(p, tuple):
            return p
        cont_id, nume = cont
        p.update({"cont_id": cont_id, "nume": nume, "contact": contact.strip()})
        eid = str(corp["echipament"])
        with self.lacat:
            lista = self.partajari.setdefault(eid, [])
            for i, vechi in enumerate(lista):
                if vechi.get("cont_id") == cont_id:
                    if vechi.get("din_crm"):
                        return 409, "Accesul dat de Ostrel nu se poate schimba de aici."
                    lista[i] = p
                    break
            else:
                lista.append(p)
        return {"cont": {"id": cont_id, "nume": nume}}

    def retrage(self, corp, cod):
        _, refuz = self._dispozitiv(corp, cod)
        if refuz:
            return refuz
        eid = str(corp["echipament"])
        with self.lacat:
            lista = self.partajari.get(eid, [])
            for i, p in enumerate(lista):
                if p.get("cont_id") == corp.get("cont_id") and not p.get("din_crm"):
                    del lista[i]
                    return {}
        return 404, "Persoana nu mai are acces."

    def cod_qr(self, corp, cod):
        e, refuz = self._dispozitiv(corp, cod)
        if refuz:
            return refuz
        if "contact" in corp:
            return 400, "Cererea nu este validă."
        p = self._share(e, corp)
        if isinstance(p, tuple):
            return p
        pana = demo_zile.acum_local() + datetime.timedelta(minutes=30)
        scurt = "".join(secrets.choice(ALFABET_COD) for _ in range(8))
        with self.lacat:
            cid = "qr-%d" % self.urmator_cod
            self.urmator_cod += 1
            self.coduri[cid] = {"echipament": str(corp["echipament"]), "share": p,
                                "creat": datetime.datetime.now(), "anulat": False}
        return {"id": cid, "text": "ostrel-acces:" + secrets.token_urlsafe(24),
                "cod": scurt[:4] + "-" + scurt[4:], "expira": pana.strftime("azi, %H:%M")}

    def anuleaza_cod(self, corp, cod):
        if cod:
            return 403, NEPERMIS
        with self.lacat:
            c = self.coduri.get(corp.get("id")) if isinstance(corp.get("id"), str) else None
            if c is None or c["anulat"] or c.get("folosit"):
                return 404, "Codul nu mai există sau a fost deja folosit."
            c["anulat"] = True
        return {}
