"""The demo account's events and the small actions around them, for demo_backend.py.

"evenimente" answers with every request key the client sends: `id`, `echipament`, `camera`,
`camere`, `clase`, `zi`, `inainte_de`, `dupa_id`, `pana_la`, `doar_cu_poza`, `cauta_vehicul`,
`placuta`, `de_la`, `cauta` and `limita` (60 when absent), newest first, over the demo's
recorded days (demo_zile.py) in camera-local time. Every event carries a photo served by the
fake media service: the camera's snapshot, a JPEG that ffmpeg makes from the camera's clip.

"ev_setari" and "armare" keep each recorder's arming for the run (an access code sees it but
may not change it); "anpr_marca" keeps the makes named for the run and every later event with
that make code shows it; "link_clip" hands out a made-up share address on the media service's
host, never the camera's token.

A full plate reading carries the plate's and the driver's boxes in the photo, and every other one
a separate plate picture on the fake media service.

For the activity page: every third detection carries a 15 s clip (the camera's clip five
times over, one whole MP4 on the fake media service) and every tenth of the others a clip
still being prepared (`clip_stare` "asteapta"); now and then a person at the main entrance
rings instead (class "apel"), an event that names the entrance intercom's own identifier as
its camera, as intercoms report their calls; `cauta` looks in the description and in the
AI's text. The status events ("online", "offline", "eroare", "alarma": a camera's uplink dropping and coming back, a
recorder's disk error, an alarm input) are answered only to a request whose `clase` names one
of them, so the lists paged by `inainte_de` keep their order.

With `vii` (the README's run), the demo cameras go on detecting while the demo runs: every 20
to 40 seconds a new event on a camera with a recorder, numbered above every event of the day,
so that the live event panel's polls (`dupa_id`) bring it and mark it new.
"""
import datetime
import random
import secrets
import threading
import time
import urllib.parse

import demo_acces
import demo_comenzi
import demo_zile

PAGINA_IMPLICITA = 60
CLASE_STARE = ("online", "offline", "eroare", "alarma")

_TEXTE_STARE = {
    "offline": "Camera a ieșit din rețea.",
    "online": "Camera a revenit online.",
    "eroare": "Eroare de înregistrare: discul nu răspunde.",
    "alarma": "Intrare de alarmă declanșată (zona 2).",
}



def _camera_usii(e):
    """The camera an event is asked for by: the door's camera for the terminal's channel."""
    return demo_comenzi.CAMERA_USA if e["camera"] == demo_acces.CAMERA_TERMINAL else e["camera"]

def _evenimente_stare(vazute, acum=None):
    """The status events of the cameras `vazute` over the demo's days, newest first; their ids
    follow every detection of their day and keep their own time order."""
    acum = acum or demo_zile.acum_local()
    rezultat = []
    for inainte in range(demo_zile.ZILE):
        zi = acum.date() - datetime.timedelta(days=inainte)
        zi_ev = []
        for idx, cam in enumerate(demo_zile.CAMERE):
            if cam.id not in vazute or cam.rol == "alarma":  # the alarm panel's camera: its panel reports
                continue
            for de, pana in demo_zile.ziua(cam.id, zi, acum).offline:
                zi_ev.append((de, idx, "offline", cam))
                if pana < 86400 and (zi < acum.date() or pana <= acum.hour * 3600 + acum.minute * 60):
                    zi_ev.append((pana, idx, "online", cam))
            ordinal = zi.toordinal() + idx
            if ordinal % 6 == 0:
                zi_ev.append((3 * 3600 + 17 * 60 + idx * 7, idx, "eroare", cam))
            if ordinal % 4 == 1:
                zi_ev.append((22 * 3600 + 40 * 60 + idx * 11, idx, "alarma", cam))
        if zi == acum.date():
            secunda = acum.hour * 3600 + acum.minute * 60 + acum.second
            zi_ev = [e for e in zi_ev if e[0] <= secunda]
        baza = (zi - demo_zile._EPOCA).days * 100000 + 50000
        for rang, (secunda, _, clasa, cam) in enumerate(sorted(zi_ev, key=lambda e: (e[0], e[1]))):
            rezultat.append({"id": baza + rang + 1, "ora": demo_zile.text_ora(zi, int(secunda)), "camera": cam.id,
                             "clasa": clasa, "descriere": cam.nume + ": " + _TEXTE_STARE[clasa],
                             "canal_nume": cam.nume, "echipament_nume": "NVR " + cam.loc,
                             "placuta": "", "foto": "", "clip": ""})
    rezultat.sort(key=lambda e: -e["id"])
    return rezultat


def _apel_interfon(ev, cam):
    """A person's detection at the main entrance turned into the intercom's call: the
    intercom names itself, not its camera, and reports no analysis."""
    e = {c: v for c, v in ev.items() if c not in ("ai", "tinte", "anpr", "acces")}
    e.update(camera=demo_comenzi.INTERFON["id"], clasa="apel", categorie="apel", tinta="",
             descriere=cam.nume + ": Apel la interfon")
    return e


def _zi(text):
    try:
        return datetime.datetime.strptime(str(text), "%Y-%m-%d").date()
    except ValueError:
        return None


def _intreg(v):
    if isinstance(v, bool):
        return None
    try:
        return int(v)
    except (TypeError, ValueError):
        return None


def _potriveste_vehicul(ev, text):
    """Every word of the search in the plate (without blanks), the description or the AI's
    vehicle details."""
    fan = [ev.get("placuta", "").replace(" ", ""), ev.get("descriere", "")]
    anpr = ev.get("anpr") or {}
    fan += [str(anpr.get(k, "")) for k in ("marca", "tip_vehicul", "culoare")]
    fan = " ".join(fan).lower()
    return all(c.replace(" ", "") in fan for c in text.lower().split())


class EvenimenteDemo:
    def __init__(self, media, imbogateste, vii=False):
        """`media` the fake media service's base address; `imbogateste(ev, k)` what the
        platform's analysis attaches to the k-th event; `vii` new events while the demo runs."""
        self.media = media.rstrip("/")
        self.imbogateste = imbogateste
        self.lacat = threading.Lock()
        self.armat = {}    # recorder id -> armed
        self.marci = {}    # make code -> make named in this run
        self.vii = vii
        self.noi = []      # the events made while the demo runs, oldest first
        self.aleator = random.Random(7)
        self.urmatorul = time.monotonic() + self.aleator.uniform(20, 40)

    def evenimente_vii(self):
        """The events made since the demo started, newest first: one every 20 to 40 s of the
        run (counted when asked), on a camera with a recorder, at its camera-local time."""
        if not self.vii:
            return []
        with self.lacat:
            acum = time.monotonic()
            camere = [c for c in demo_zile.CAMERE if c.echipament and c.rol != "alarma"]
            while self.urmatorul <= acum and camere:
                cam = self.aleator.choice(camere)
                clasa = self.aleator.choice(["persoana", "persoana", "miscare", "vehicul"])
                ora = demo_zile.acum_local() - datetime.timedelta(seconds=int(acum - self.urmatorul))
                _, tinta, text = demo_zile._TEXTE.get(clasa, ("", "", clasa))
                baza = (ora.date() - demo_zile._EPOCA).days * 100000 + 50000
                self.noi.append({"id": baza + len(self.noi) + 1, "ora": ora.strftime("%Y-%m-%d %H:%M:%S"),
                                 "camera": cam.id, "clasa": clasa, "tinta": tinta,
                                 "descriere": cam.nume + ": " + text, "canal_nume": cam.nume,
                                 "echipament_nume": "NVR " + cam.loc, "placuta": "", "clip": ""})
                self.urmatorul += self.aleator.uniform(20, 40)
            return list(reversed(self.noi))

    def foto(self, cam):
        return "%s/pbapi/snap?%s" % (self.media, urllib.parse.urlencode({"cam": cam.id, "t": cam.tok}))

    def foto_placuta(self, placuta):
        """The separate plate picture that a plate-reading camera sends (media_placuta.py)."""
        return "%s/anpr/placuta.jpg?%s" % (self.media, urllib.parse.urlencode({"nr": placuta}))

    def clip(self, cam):
        """A 15 s clip of the camera's picture: a whole MP4 (see media_test.py, /clipuri/)."""
        return "%s/clipuri/%s.mp4?ori=5" % (self.media, cam.clip)

    def toate(self, vazute, cu_stare=False):
        """Every event of the cameras `vazute` (ids), enriched, newest first; with the status
        events when `cu_stare`."""
        rezultat = []
        # The k of a day's event stays its own while new events come (its enrichment with it).
        vii = [(e["id"], e) for e in self.evenimente_vii()]
        for k, e in vii + list(enumerate(demo_zile.evenimente(limita=1000000))):
            cam = demo_zile.camera(e["camera"])
            if cam is None or cam.id not in vazute:
                continue
            e = self.imbogateste(e, k)
            if cam.id == demo_comenzi.CAMERA_USA and e.get("clasa") == "persoana" and k % 13 == 6:
                e = _apel_interfon(e, cam)
            e = dict(e, foto=self.foto(cam), foto_mic=self.foto(cam), echipament=cam.echipament)
            if cam.id == demo_comenzi.CAMERA_USA and e.get("clasa") == "acces":
                # The door's accesses come from the access terminal's own face channel.
                e["camera"] = demo_acces.CAMERA_TERMINAL
            if k % 3 == 0:
                e["clip"] = self.clip(cam)
            elif k % 10 == 4:
                e["clip_stare"] = "asteapta"
            anpr = e.get("anpr")
            if isinstance(anpr, dict):
                with self.lacat:
                    marca = self.marci.get(anpr.get("marca_cod"))
                if marca is not None:
                    e["anpr"] = anpr = dict(anpr, marca=marca)
                if "placuta_rect" in anpr and k % 2 == 0 and e.get("placuta"):
                    e["anpr"] = dict(anpr, foto_placuta=self.foto_placuta(e["placuta"]))
            rezultat.append(e)
        if cu_stare:
            for e in _evenimente_stare(vazute):
                cam = demo_zile.camera(e["camera"])
                rezultat.append(dict(e, echipament=cam.echipament))
            rezultat.sort(key=lambda e: -e["id"])
        return rezultat

    def evenimente(self, corp, vazute):
        clase = corp.get("clase")
        ev = self.toate(vazute, isinstance(clase, list) and any(str(c) in CLASE_STARE for c in clase))
        if "id" in corp:
            ev = [e for e in ev if str(e["id"]) == str(corp["id"])]
        if corp.get("echipament"):
            ev = [e for e in ev if e["echipament"] == str(corp["echipament"])]
        if corp.get("camera"):
            ev = [e for e in ev if _camera_usii(e) == str(corp["camera"])]
        if isinstance(corp.get("camere"), list):
            camere = {str(c) for c in corp["camere"]}
            ev = [e for e in ev if _camera_usii(e) in camere]
        if isinstance(corp.get("clase"), list) and corp["clase"]:
            clase = {str(c) for c in corp["clase"]}
            ev = [e for e in ev if e.get("clasa") in clase]
        zi = _zi(corp.get("zi")) if "zi" in corp else None
        if zi:
            ev = [e for e in ev if e["ora"][:10] == zi.isoformat()]
        de_la = _zi(corp.get("de_la")) if "de_la" in corp else None
        if de_la:
            ev = [e for e in ev if e["ora"][:10] >= de_la.isoformat()]
        inainte = _intreg(corp.get("inainte_de"))
        if inainte is not None:
            ev = [e for e in ev if e["id"] < inainte]
        dupa = _intreg(corp.get("dupa_id"))
        if dupa is not None:
            ev = [e for e in ev if e["id"] > dupa]
        if isinstance(corp.get("pana_la"), str) and corp["pana_la"]:
            ev = [e for e in ev if e["ora"] <= corp["pana_la"]]
        if corp.get("doar_cu_poza") is True:
            ev = [e for e in ev if e.get("foto")]
        if isinstance(corp.get("cauta_vehicul"), str) and corp["cauta_vehicul"].strip():
            ev = [e for e in ev if _potriveste_vehicul(e, corp["cauta_vehicul"])]
        if isinstance(corp.get("placuta"), str) and corp["placuta"].strip():
            p = corp["placuta"].replace(" ", "").upper()
            ev = [e for e in ev if p in e.get("placuta", "").replace(" ", "").upper()]
        if isinstance(corp.get("cauta"), str) and corp["cauta"].strip():
            t = corp["cauta"].strip().lower()
            ev = [e for e in ev if t in e.get("descriere", "").lower()
                  or t in str((e.get("ai") or {}).get("descriere", "")).lower()]
        limita = _intreg(corp.get("limita"))
        limita = PAGINA_IMPLICITA if limita is None or limita <= 0 else min(limita, 500)
        return {"evenimente": ev[:limita]}

    # ---- the actions around events; each returns the reply object or (status, text) ----

    def ev_setari(self, corp, recordere, cod):
        dev = str(corp.get("echipament", ""))
        if dev not in recordere:
            return 404, "Echipamentul nu există."
        with self.lacat:
            armat = self.armat.get(dev, recordere[dev])
        return {"setari": {"notificari": True, "sensibilitate": "medie", "zone": 2},
                "poate_schimba": not cod, "armat": armat}

    def armare(self, corp, recordere, cod):
        dev = str(corp.get("echipament", ""))
        if dev not in recordere:
            return 404, "Echipamentul nu există."
        if cod:
            return 403, "Codul de acces nu poate arma sau dezarma."
        if not isinstance(corp.get("armat"), bool):
            return 400, "Starea cerută nu este validă."
        with self.lacat:
            self.armat[dev] = corp["armat"]
        return {"mesaj": "Sistemul a fost armat." if corp["armat"] else "Sistemul a fost dezarmat."}

    def anpr_marca(self, corp, cod):
        if cod:
            return 403, "Codul de acces nu poate denumi mărci."
        marca_cod = corp.get("cod")
        marca = corp.get("marca")
        if not isinstance(marca_cod, str) or not marca_cod or not isinstance(marca, str) or len(marca) > 30:
            return 400, "Marca nu este validă."
        with self.lacat:
            self.marci[marca_cod] = marca.strip()
        if not marca.strip():
            return {"mesaj": "Marca pentru codul %s a fost ștearsă." % marca_cod}
        return {"mesaj": "Marca %s a fost salvată pentru codul %s." % (marca.strip(), marca_cod)}

    def link_clip(self, corp, vazute):
        zile = _intreg(corp.get("zile"))
        if zile not in (1, 7, 14, 30):
            return 400, "Valabilitatea nu este validă."
        ev = self.evenimente({"id": corp.get("ev")}, vazute)["evenimente"]
        if not ev:
            return 404, "Evenimentul nu mai există."
        baza = "%s/partajare/%s" % (self.media, secrets.token_urlsafe(12))
        r = {"mesaj": "Linkul e valabil %s." % ("o zi" if zile == 1 else "%d zile" % zile),
             "foto": baza + "/poza.jpg"}
        if ev[0].get("clip"):
            r["clip"] = baza + "/clip.mp4"
        return r
