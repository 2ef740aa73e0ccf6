#!/usr/bin/python3
"""The account's cameras on its own web site in the local demo ("site_live", "site_live_nou",
"site_live_mod", "site_live_sterge"), kept for the run.

The account starts with one site script and four publications: one switched off, one visible,
one not visible (the camera is in private mode) and one whose camera lacks the sound right.
Every address is on the demo's vendor host (the backend's own address, as the run command
configures `vanzator/site`). Every action answers the whole state. An access code may read the
state but changes nothing (403); an unknown publication is 404; a bad request is 400.
"""
import html
import itertools
import threading

MAX_NUME = 80
REFUZ_COD = "Codul de acces nu poate publica pe site."
NECUNOSCUT = "Linkul nu mai există."
CAMERA_NECUNOSCUTA = "Camera nu mai există."
CERERE_GRESITA = "Cererea nu este validă."

# Publishable cameras: (camera id, device name, sound right).
PUBLICABILE = [
    ("cam-1", "NVR Sediu", True),
    ("cam-2", "NVR Sediu", True),
    ("cam-3", "NVR Sediu", False),
    ("cam-8", "", True),
]


class SiteLiveDemo:
    def __init__(self, camere):
        """`camere`: the demo cameras (id -> name)."""
        self.lacat = threading.Lock()
        self.nume_camere = camere
        self.contor = itertools.count(5)
        self.linkuri = [
            {"id": 1, "camera": "cam-2", "nume": "Curtea (noaptea)", "oprit": True, "merge": False,
             "pub_ostrel": False, "sunet": False},
            {"id": 2, "camera": "cam-1", "nume": "Intrarea magazinului", "oprit": False, "merge": True,
             "pub_ostrel": True, "sunet": True},
            {"id": 3, "camera": "cam-8", "nume": "Poarta <auto> & parcare", "oprit": False, "merge": False,
             "pub_ostrel": False, "sunet": False},
            {"id": 4, "camera": "cam-3", "nume": "Parcare", "oprit": False, "merge": True,
             "pub_ostrel": False, "sunet": True},
        ]

    def _sunet_permis(self, camera):
        return next((p for c, _e, p in PUBLICABILE if c == camera), False)

    def stare(self, gazda):
        baza = "https://%s" % gazda
        linkuri = []
        for l in self.linkuri:
            url = "%s/site-live/%d?t=demo%d" % (baza, l["id"], l["id"] * 7919)
            linkuri.append({
                "id": l["id"], "nume": l["nume"], "oprit": l["oprit"],
                # The demo's private-mode camera never shows.
                "merge": (not l["oprit"]) and l["camera"] != "cam-8",
                "pub_ostrel": l["pub_ostrel"], "sunet": l["sunet"],
                "sunet_permis": self._sunet_permis(l["camera"]),
                "url": url,
                "iframe": '<iframe src="%s" width="640" height="360" allow="autoplay" title="%s"></iframe>'
                          % (url, html.escape(l["nume"])),
            })
        return {
            "script": '<div id="zadeda-live"></div>\n<script src="%s/site-live/tiles.js" data-cont="demo" async></script>'
                      % baza,
            "linkuri": linkuri,
            "camere": [{"camera": c, "nume": self.nume_camere.get(c, c), "echip": e} for c, e, _p in PUBLICABILE],
        }

    def citeste(self, cod, gazda):
        with self.lacat:
            return self.stare(gazda)

    def nou(self, corp, cod, gazda):
        if cod:
            return (403, REFUZ_COD)
        camera, nume = corp.get("camera"), corp.get("nume")
        if not isinstance(camera, str) or not isinstance(nume, str) or len(nume) > MAX_NUME \
                or not isinstance(corp.get("pub_ostrel"), bool) or not isinstance(corp.get("sunet"), bool):
            return (400, CERERE_GRESITA)
        if camera not in {c for c, _e, _p in PUBLICABILE}:
            return (404, CAMERA_NECUNOSCUTA)
        with self.lacat:
            self.linkuri.append({"id": next(self.contor), "camera": camera,
                                 "nume": nume.strip() or self.nume_camere.get(camera, camera), "oprit": False,
                                 "merge": True, "pub_ostrel": corp["pub_ostrel"],
                                 "sunet": corp["sunet"] and self._sunet_permis(camera)})
            return self.stare(gazda)

    def _link(self, corp):
        return next((l for l in self.linkuri if l["id"] == corp.get("id")), None)

    def mod(self, corp, cod, gazda):
        if cod:
            return (403, REFUZ_COD)
        chei = [k for k in ("oprit", "pub_ostrel", "sunet") if k in corp]
        if len(chei) != 1 or not isinstance(corp[chei[0]], bool):
            return (400, CERERE_GRESITA)
        with self.lacat:
            l = self._link(corp)
            if l is None:
                return (404, NECUNOSCUT)
            k, v = chei[0], corp[chei[0]]
            if k == "sunet" and v and not self._sunet_permis(l["camera"]):
                return (403, "Nu ai dreptul „Sunet” pe această cameră.")
            l[k] = v
            return self.stare(gazda)

    def sterge(self, corp, cod, gazda):
        if cod:
            return (403, REFUZ_COD)
        with self.lacat:
            l = self._link(corp)
            if l is None:
                return (404, NECUNOSCUT)
            self.linkuri.remove(l)
            return self.stare(gazda)
