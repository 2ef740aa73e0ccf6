#!/usr/bin/python3
"""The local demo backend: the scripted backend (backend_test.py) answering as a small account.

  demo_backend.py --media http://127.0.0.1:PORT --cert server.pem --cheie server.key
                  [--stare FILE] [--gazda 127.0.0.1] [--port 0]
  demo_backend.py --cont      prints the demo account {"ident", "parola", "cod"} and ends

It runs until it is terminated (no command channel); its first line on stdout is {"port": N}.
The cameras' media addresses point at the fake camera media service (media_test.py) given by
--media, which must be a loopback address and run with --demo: the cameras, their tokens and
their recorded days come from demo_zile.py, which both peers read, so that "fragmente",
"fragmente_lista" and "evenimente" here agree with `rec`, `days` and `cloud` there.

Sign-in: "login" with the account's identifier and password, or "login_cod" with the access
code; a second account (demo_legal.py) stops at the legal gate on its first sign-in of each run;
"rec_cere" for the account's identifier (any channel) and then "rec_confirma" with the code
123456 set a new password. Every other action needs the bearer token that a sign-in handed out.

With --stare, what a user changes in the demo (the tokens handed out, so that a client that
kept its session opens it again, and a new password) is kept in that file between runs: read
at start, written again (atomically, readable by its owner only) after every change. A file
that cannot be read or does not hold that state is set aside and the demo starts afresh; a
folder that is a link or not the user's keeps nothing (demo_stare.py).
"""
import argparse
import datetime
import ipaddress
import json
import os
import re
import secrets
import sys
import threading
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backend_test  # noqa: E402
import demo_abonament  # noqa: E402
import demo_armare_program  # noqa: E402
import demo_acces  # noqa: E402
import demo_actualizare  # noqa: E402
import demo_centrala  # noqa: E402
import demo_clipuri  # noqa: E402
import demo_comenzi  # noqa: E402
import demo_echipamente  # noqa: E402
import demo_partajari  # noqa: E402
import demo_stare  # noqa: E402
import demo_traseu  # noqa: E402
import demo_fragmente  # noqa: E402
import demo_grupuri  # noqa: E402
import demo_site_live  # noqa: E402
import demo_inventar  # noqa: E402
import demo_jurnal  # noqa: E402
import demo_evenimente  # noqa: E402
import demo_legal  # noqa: E402
import demo_plati  # noqa: E402
import demo_pontaj_raport  # noqa: E402
import demo_rapoarte  # noqa: E402
import demo_reglaje  # noqa: E402
import demo_lista_camere  # noqa: E402
import demo_module  # noqa: E402
import demo_profil  # noqa: E402
import demo_program_camere  # noqa: E402
import demo_telefoane  # noqa: E402
import demo_tichete  # noqa: E402
import demo_vorbire  # noqa: E402
import demo_zile  # noqa: E402

IDENT = "demo@ostrel.test"
TELEFON = "0722 000 111"
PAROLA = "Demo-2026"
COD_ACCES = "DEMO-2026-CAM1"
COD_RECUPERARE = "123456"
# The code that confirms a new phone number or address, and an account's deletion.
COD_CONTACT = "123456"

REFUZ_LOGIN = "E-mailul, telefonul sau parola nu sunt corecte."
REFUZ_COD = "Codul de acces nu este valid."
REFUZ_RECUPERARE = "Codul nu este corect sau a expirat."

# An access code shows only the cameras chosen for it.
CAMERE_COD = 2


# How many sessions the demo remembers, the newest.
SESIUNI_PASTRATE = 50

# The site's offset from UTC in seconds, as "camere" announces it.
TZ_SITE = 7200


def detalii_eveniment(k):
    """What the demo's k-th event carries beyond its basics: the AI annotation, the plate
    reading and the access details, in the shape the client reads."""
    detalii = [
        {"categorie": "intrare", "tinta": "persoana",
         "ai": {"clasa": "reala", "incredere": 93.6, "taguri": ["persoana"], "verificat_claude": True,
                "descriere": "Un bărbat se apropie de ușă și sună.",
                "risc": "mediu", "motiv_risc": "persoană necunoscută la ușă, după program",
                "persoane_detalii": [{"gen": "barbat", "varsta": "adult", "sus": "geacă albastră", "jos": "blugi",
                                      "cap": "șapcă", "accesorii": ["rucsac"], "actiune": "sună la ușă",
                                      "zona": "intrare"}],
                "scena": {"loc": "intrare", "moment": "zi", "vreme": "senin", "imagine": "color"}}},
        {"categorie": "linie", "tinta": "vehicul", "placuta": "B 123 OST",
         "anpr": {"blocat": False, "marca": "Dacia", "submarca": "Duster", "model": "Duster II", "an_model": "2021",
                  "tip_vehicul": "suv", "culoare": "alb", "culoare_adancime": "deschis", "directie": "intrare",
                  "viteza": "12", "viteza_est": "12", "limita": "20", "banda": "1", "culoare_placuta": "alb",
                  "tara": "RO", "incredere": 97, "marca_cod": "D17", "poate_denumi": True,
                  "placuta_rect": {"x": 0.41, "y": 0.62, "width": 0.12, "height": 0.05},
                  "sofer_rect": {"x": 0.52, "y": 0.38, "width": 0.1, "height": 0.14}},
         "vehicule_cadru": [{"numar": "B 123 OST", "tip": "suv", "culoare": "alb", "caroserie": "suv",
                             "marca": "Dacia"}],
         "ai": {"clasa": "reala", "incredere": 88.4, "taguri": ["vehicul"], "persoane": 1,
                "descriere": "Un SUV alb intră în parcare.",
                "vehicule_detalii": [{"tip": "suv", "culoare": "alb", "marca": "Dacia",
                                      "actiune": "intră în parcare", "pe_proprietate": True}],
                "scena": {"loc": "parcare", "moment": "zi", "vreme": "senin", "imagine": "color"}}},
        {"categorie": "zona", "tinta": "persoana",
         "ai": {"clasa": "falsa", "incredere": 71.2, "taguri": ["umbra"], "reverificare": "asteapta",
                "descriere": "Nicio persoană: umbra unui copac.",
                "cauza_falsa": "umbra unui copac mișcată de vânt",
                "scena": {"loc": "curte", "moment": "noapte", "vreme": "ceata", "imagine": "infrarosu"}}},
        {"categorie": "intrare_alarma"},
        {"categorie": "acces",
         "acces": {"nume": "Maria Ionescu", "angajat": 17, "card": "0012345", "rezultat": "ok", "mod": "față",
                   "fata": {"x": 0.38, "y": 0.18, "width": 0.2, "height": 0.3}}},
        {"categorie": "zona",
         "ai": {"clasa": "neclar", "incredere": 42, "taguri": ["animal"], "animale_detalii": ["pisică"],
                "obiecte": ["minge"],
                "scena": {"loc": "curte", "moment": "amurg", "vreme": "ploaie", "imagine": "color"}}},
        {"categorie": "acces", "acces": {"nume": "", "card": "0099881", "rezultat": "refuzat", "mod": "card"}},
        {"categorie": "acces",
         "acces": {"nume": "", "angajat": "", "rezultat": "refuzat", "mod": "față",
                   "fata": {"x": 0.4, "y": 0.2, "width": 0.18, "height": 0.3}}},
        {"categorie": "acces", "acces": {"nume": "", "angajat": 7, "rezultat": "ok", "mod": "față"}},
    ]
    return detalii[k] if k < len(detalii) else {}


def imbogateste(ev, k):
    """The demo's k-th detection with what the platform's analysis attaches to such an event:
    the AI annotation for its class, the plate reading of a vehicle, and now and then an access
    event at the entrance in place of a person. The event's own time, camera and plate stay."""
    clasa = ev.get("clasa")
    if clasa == "persoana" and k % 7 == 3:
        # access granted by face / by face to an unnamed person / refused card / refused face
        alege = (4 if k % 4 == 1 else 8) if k % 2 else (6 if k % 4 == 0 else 7)
        ev = dict(ev, clasa="acces")
    elif clasa == "persoana":
        alege = 2 if k % 5 == 2 else 0     # now and then a false alarm (a shadow)
    elif clasa == "vehicul":
        alege = 1
    elif clasa == "miscare":
        alege = 5
    elif clasa == "alarma":
        alege = 3
    else:
        return ev
    extra = detalii_eveniment(alege)
    rezultat = dict(ev)
    for cheie, valoare in extra.items():
        if cheie in ("categorie", "tinta") and rezultat.get(cheie):
            continue
        rezultat[cheie] = valoare
    if clasa == "vehicul" and ev.get("placuta"):
        rezultat["placuta"] = ev["placuta"]
        rezultat["vehicule_cadru"] = [dict(extra["vehicule_cadru"][0], numar=ev["placuta"])]
    if clasa in ("persoana", "vehicul"):
        rezultat["tinte"] = [dict(t) for t in TINTE_DEMO]
    rezultat = _variaza_ai(rezultat, alege, k)
    if clasa == "vehicul":
        rezultat = _anpr_camerei(rezultat)
    return rezultat


# Not every camera reads plates in full: the main entrance's reads the plate and the make's
# code but knows no make (the user may name it for every car of that code), and the shop's
# cloud camera has no plate-reading modules at all (the detail offers them).
CAMERA_DOAR_COD = "cam-1"
CAMERA_FARA_MODULE = demo_zile.PREFIX_CLOUD + "mg01_1"


def _anpr_camerei(ev):
    if ev.get("camera") == CAMERA_DOAR_COD:
        return dict(ev, anpr={"marca_cod": "X42", "poate_denumi": True})
    if ev.get("camera") == CAMERA_FARA_MODULE:
        return dict(ev, anpr={"blocat": True})
    return ev


# What the analysis says varies from one detection to the next: the tags (one of them outside
# the client's table), the confidence over its three colour bands, the night re-check, and a
# vehicle's estimated speed against the limit (above it, near it, below it).
_VARIANTE_PERSOANA = [
    (["persoana", "la_usa"], 93.6, None),
    (["persoana", "la_usa", "noapte", "ceva_nou"], 74.0, None),
    (["grup", "in_curte", "vegetatie"], 55.0, "asteapta"),
    (["persoana", "colet", "curier"], 88.0, None),
    (["persoana", "la_poarta", "contra_lumina"], 81.5, "facuta"),
]
_VARIANTE_VEHICUL = [
    (["vehicul"], 88.4, "12"),
    (["vehicul", "parcare", "placuta_murdara"], 66.0, "45"),
    (["vehicul", "noapte", "infrarosu"], 97.0, "24"),
    (["utilitar", "pe_strada", "placuta_straina"], 58.0, "38"),
    (["vehicul", "la_poarta", "taxi"], 79.0, "58"),
]


def _variaza_ai(ev, alege, k):
    ai = ev.get("ai")
    if not isinstance(ai, dict) or alege not in (0, 1):
        return ev
    taguri, incredere, a_treia = (_VARIANTE_PERSOANA if alege == 0 else _VARIANTE_VEHICUL)[k % 5]
    ai = dict(ai, taguri=list(taguri), incredere=incredere)
    ev = dict(ev, ai=ai)
    if alege == 0 and a_treia:
        ai["reverificare"] = a_treia
    elif alege == 1 and isinstance(ev.get("anpr"), dict):
        ev["anpr"] = dict(ev["anpr"], viteza_est=a_treia, limita="30")
    return ev


def normalizeaza_cod(text):
    t = text.strip().upper()
    if t.startswith("OSTREL-COD:"):
        t = t[11:]
    return "".join(c for c in t if ("A" <= c <= "Z") or ("0" <= c <= "9"))


class Demo:
    def __init__(self, media, cale_stare=None, actualizare=None, evenimente_vii=False):
        self.media = media.rstrip("/")
        self.actualizare = actualizare
        self.lacat = threading.Lock()
        self.parola = PAROLA
        self.tokenuri = {}  # token -> True for the access code, False for the account
        self.cod_cerut = False
        # The phone number and address changed in this run (the account's own until then).
        self.contact = {"telefon": TELEFON, "email": IDENT}
        self.legal = demo_legal.Legal()
        self.comenzi = demo_comenzi.Comenzi()
        self.centrala = demo_centrala.Centrala()
        self.reglaje = demo_reglaje.Reglaje()
        self.echip = demo_echipamente.Echipamente()
        self.fragmente = demo_fragmente.Fragmente()
        self.clipuri_cerute = []  # the cloud clips asked for with "clip_cere", newest first
        self.vizibilitate = {}  # camera id -> {"pub", "share"} switched in this run
        self.ev = demo_evenimente.EvenimenteDemo(self.media, imbogateste, evenimente_vii)
        self.clipuri = demo_clipuri.Clipuri()
        self.plati = demo_plati.PlatiDemo()
        self.gazda = "127.0.0.1"
        self.cale_stare = cale_stare
        if cale_stare and not demo_stare.pregateste_dosar(os.path.dirname(os.path.abspath(cale_stare))):
            self.cale_stare = None
        if self.cale_stare:
            stare = demo_stare.citeste_stare(self.cale_stare)
            if stare:
                self.tokenuri = stare["tokenuri"]
                self.parola = stare["parola"]

    def pastreaza(self):
        """Keeps what a user changed; called with the lock held."""
        if not self.cale_stare:
            return
        try:
            demo_stare.scrie_stare(self.cale_stare, {"tokenuri": self.tokenuri, "parola": self.parola})
        except OSError as e:
            print("demo_backend: starea nu se poate scrie în %s (%s)" % (self.cale_stare, e), file=sys.stderr)

    # ---- replies ----

    def profil(self, cod=False):
        return self.profil_demo().completeaza({
            "id": 1001,
            "cod": cod,
            "tip": "pf",
            "tip_nume": "Persoană fizică",
            "nume": "Cont demonstrativ",
            "email": self.contact["email"],
            "email_ok": True,
            "telefon": self.contact["telefon"],
            "telefon_ok": True,
        })

    def camere_vazute(self, cod):
        return demo_zile.CAMERE[:CAMERE_COD] if cod else demo_zile.CAMERE

    def camere(self, cod):
        lista = []
        for i, c in enumerate(self.camere_vazute(cod), start=1):
            baza = "%s/v2/live/%s.%d.%s" % (self.media, c.id, i, c.tok)
            interogare = "?" + urllib.parse.urlencode({"clip": c.clip, "bucle": 0})
            caps = ["live", "playback"]
            if c.cloud:
                caps += ["frag_blocare", "frag_stergere"]
            intrare = {
                "id": c.id,
                "nume": self.echip.nume_camera(c),
                "loc": c.loc,
                "echip": self.echip.nume_echipament(c.echipament),
                "on": True,
                "tok": c.tok,
                "pb": self.media,
                "grup": 0,
                "mp4": baza + "/stream.mp4" + interogare,
                "mp4_hd": adresa_hd_demo(baza),
                "caps": caps,
                "isup": {"device_id": c.echipament, "canal": c.canal, "share": True, "pub": False},
            }
            demo_comenzi.imbogateste_camera(c.id, intrare)
            demo_reglaje.imbogateste_camera(c.id, intrare)
            demo_lista_camere.imbogateste_camera(c.id, intrare)
            self.grupuri_demo().aplica_camera(c.id, intrare)
            with self.lacat:
                intrare["isup"].update(self.vizibilitate.get(c.id, {}))
            imbogateste_live(c, intrare)
            imbogateste_controale(c, intrare)
            imbogateste_unica(c, intrare)
            intrare["privat"] = self.echip.privat_camera(c.id, intrare.get("privat", False))
            if c.id in demo_vorbire.CAMERE:
                intrare["caps"].append("talk")
                intrare["tok_talk"] = demo_vorbire.token(c.id)
            if c.id in CAMERE_AUDIO:
                intrare["caps"].append("audio")
            lista.append(intrare)
        return lista

    def echipamente(self):
        with self.ev.lacat:
            armat = dict(self.ev.armat)
        return self.echip.lista(armat)

    # ---- dispatch ----

    def raspunde(self, metoda, cale, act, corp, antete):
        if self.actualizare:
            r = self.actualizare.raspunde(metoda, cale, act, antete)
            if r:
                return r
        pagina = (demo_clipuri.Clipuri.pagina(metoda, cale) or self.plati.pagina(metoda, cale)
                  or self.abonament_demo().pagina(metoda, cale) or self.comenzi.terminal.pagina(metoda, cale)
                  or (cale.startswith(demo_pontaj_raport.CALE) and self.raport_pontaj_demo().pagina(metoda, cale)))
        if pagina:
            return pagina
        if cale != "/app/v1.php" or metoda != "POST" or not isinstance(corp, dict):
            return None
        self.gazda = antete.get("host", self.gazda)
        self.comenzi.terminal.gazda = self.gazda
        corp = {k: v for k, v in corp.items()}
        f = getattr(self, "act_" + str(act), None)
        if f is None:
            return None
        if act not in ("login", "login_cod", "rec_cere", "rec_confirma", "raport", "iesire"):
            token = antete.get("authorization", "")[len("Bearer "):]
            with self.lacat:
                cod = self.tokenuri.get(token)
            if cod is None:
                return eroare(401, "Sesiunea a expirat.", relogin=True)
            if act in ("legal_stare", "legal_accepta"):
                return f(corp, token)
            return f(corp, cod)
        return f(corp, antete)

    def sesiune_noua(self, cod):
        token = secrets.token_urlsafe(24)
        with self.lacat:
            self.tokenuri[token] = cod
            # The oldest sessions go first: the file stays small however often the demo runs.
            while len(self.tokenuri) > SESIUNI_PASTRATE:
                del self.tokenuri[next(iter(self.tokenuri))]
            self.pastreaza()
        return ok({"token": token, "profil": self.profil(cod)})

    def act_login(self, corp, _):
        ident = str(corp.get("ident", "")).strip()
        if ident == demo_legal.IDENT_NOU and corp.get("parola") == demo_legal.PAROLA_NOU:
            raspuns = self.sesiune_noua(False)
            with self.lacat:
                self.legal.conturi_noi.add(raspuns["corp"]["token"])
            return raspuns
        with self.lacat:
            corect = ident in (IDENT, TELEFON, self.contact["email"], self.contact["telefon"]) \
                and corp.get("parola") == self.parola
        return self.sesiune_noua(False) if corect else eroare(401, REFUZ_LOGIN)

    def act_login_cod(self, corp, _):
        if normalizeaza_cod(str(corp.get("cod", ""))) != normalizeaza_cod(COD_ACCES):
            return eroare(401, REFUZ_COD)
        return self.sesiune_noua(True)

    def act_rec_cere(self, corp, _):
        if str(corp.get("ident", "")).strip() not in (IDENT, TELEFON):
            return eroare(404, "Nu există un cont cu acest e-mail sau telefon.")
        with self.lacat:
            self.cod_cerut = True
        return ok({"mesaj": "Codul a fost trimis."})

    def act_rec_confirma(self, corp, _):
        with self.lacat:
            if not self.cod_cerut or str(corp.get("cod", "")) != COD_RECUPERARE \
                    or str(corp.get("ident", "")).strip() not in (IDENT, TELEFON):
                return eroare(400, REFUZ_RECUPERARE)
            parola = corp.get("parola_noua")
            if not isinstance(parola, str) or len(parola) < 8 \
                    or not any(c.isdigit() for c in parola) or not any(c.isalpha() for c in parola):
                return eroare(400, "Parola nouă are cel puțin 8 caractere, cu litere și cifre.")
            self.parola = parola
            self.cod_cerut = False
            self.pastreaza()
        return self.sesiune_noua(False)

    def act_legal_stare(self, corp, token):
        with self.lacat:
            return ok({"necesar": self.legal.necesar(token)})

    def act_legal_accepta(self, corp, token):
        with self.lacat:
            refuz = self.legal.accepta(token, corp.get("versiuni"))
        if refuz:
            return {"status": 409, "corp": {"ok": False, "eroare": refuz, "documente": demo_legal.documente()}}
        return ok()

    def act_legal(self, corp, cod):
        return ok({"documente": demo_legal.documente()})

    def act_noutati(self, corp, cod):
        platforma = str(corp.get("platforma", ""))
        versiuni = [v for v in demo_legal.NOUTATI if v["platforma"] == platforma]
        if self.actualizare:
            versiuni = self.actualizare.noutati(platforma) + versiuni
        return ok({"versiuni": versiuni})

    def act_versiune(self, corp, cod):
        return ok({"build": 0})

    def act_gdpr_cerere(self, corp, cod):
        tip = str(corp.get("tip", ""))
        detalii = corp.get("detalii", "")
        if tip not in ("acces", "rectificare", "portabilitate", "restrictionare", "opozitie", "stergere"):
            return eroare(400, "Tipul cererii nu este cunoscut.")
        if not isinstance(detalii, str) or len(detalii) > 1500:
            return eroare(400, "Detaliile au cel mult 1500 de caractere.")
        return ok({"mesaj": demo_legal.confirmare_gdpr(tip)})

    def act_camere(self, corp, cod):
        return ok({"profil": self.profil(cod), "camere": self.camere(cod), "butoane": butoane(cod),
                   "optiuni": {"camera_unica": camera_unica_demo(), "harta": True}, "valabil_secunde": 12000, "tz": 7200})

    def act_echipamente(self, corp, cod):
        return ok({"echipamente": self.echipamente()})

    def act_evenimente(self, corp, cod):
        r = self.ev.evenimente(corp, {c.id for c in self.camere_vazute(cod)})
        return ok(dict(r, evenimente=self.rapoarte_demo().aplica(r["evenimente"])))

    # ---- AI verdict answers, reports and statistics (demo_rapoarte) ----
    def rapoarte_demo(self):
        with self.lacat:
            if not hasattr(self, "_rapoarte"):
                self._rapoarte = demo_rapoarte.RapoarteDemo()
            return self._rapoarte

    def act_marcaj(self, corp, cod):
        return self.raspuns_ev(self.rapoarte_demo().marcaj(corp))

    def act_rapoarte(self, corp, cod):
        return ok(demo_rapoarte.RapoarteDemo.rapoarte())

    # ---- the equipment inventory and the maintenance request (demo_inventar) ----
    def act_inventar(self, corp, cod):
        return ok(demo_inventar.inventar(cod))

    def act_cere_mentenanta(self, corp, cod):
        r = demo_inventar.cere_mentenanta(corp)
        return ok(r) if r else eroare(400, "Mesajul este prea lung.")

    # ---- the access journal (demo_jurnal) ----
    def act_jurnal_acces(self, corp, cod):
        return ok(demo_jurnal.jurnal(corp.get("zile")))

    def act_statistici(self, corp, cod):
        return ok(demo_rapoarte.RapoarteDemo.statistici(corp, self.camere_vazute(cod)))

    # ---- detection schedules per camera (demo_program_camere) ----
    def program_camere_demo(self):
        with self.lacat:
            if not hasattr(self, "_program_camere"):
                self._program_camere = demo_program_camere.ProgramCamereDemo(self.echip.nume_camera)
            return self._program_camere

    def act_cam_program(self, corp, cod):
        return ok({"camere": self.program_camere_demo().lista(self.camere_vazute(cod))})

    def act_cam_program_salveaza(self, corp, cod):
        return self.raspuns_ev(self.program_camere_demo().salveaza(corp, self.camere_vazute(cod)))

    def act_cam_program_copiaza(self, corp, cod):
        return self.raspuns_ev(self.program_camere_demo().copiaza(corp, self.camere_vazute(cod)))

    # ---- paid service modules (demo_module) ----
    def module_demo(self):
        with self.lacat:
            if not hasattr(self, "_module"):
                self._module = demo_module.ModuleDemo()
            return self._module

    def act_module(self, corp, cod):
        return ok(self.module_demo().lista(cod))

    def act_modul_cere(self, corp, cod):
        return self.raspuns_ev(self.module_demo().cere(corp, cod))

    # ---- service requests (demo_tichete) ----
    def tichete_demo(self):
        with self.lacat:
            if not hasattr(self, "_tichete"):
                self._tichete = demo_tichete.TicheteDemo()
            return self._tichete

    def act_tichete(self, corp, cod):
        return ok(self.tichete_demo().lista(self.gazda))

    def act_tichet_nou(self, corp, cod):
        return self.raspuns_ev(self.tichete_demo().nou(corp))

    # ---- identity data (demo_profil) ----
    def profil_demo(self):
        with self.lacat:
            if not hasattr(self, "_profil"):
                self._profil = demo_profil.ProfilDemo()
            return self._profil

    def act_config(self, corp, cod):
        return ok(self.profil_demo().config())

    def act_profil_salveaza(self, corp, cod):
        r = self.profil_demo().salveaza(corp)
        return eroare(*r) if r else ok({"profil": self.profil(cod)})

    # ---- signed-in devices (demo_telefoane) ----
    def telefoane_demo(self):
        with self.lacat:
            if not hasattr(self, "_telefoane"):
                self._telefoane = demo_telefoane.TelefoaneDemo()
            return self._telefoane

    # ---- a camera's public visibility, kept for the run ----
    def act_vizibilitate(self, corp, cod):
        if cod:
            return eroare(403, "Codul de acces nu poate schimba vizibilitatea.")
        cid, k, v = corp.get("camera"), corp.get("k"), corp.get("v")
        if k not in ("pub", "share") or not isinstance(v, bool):
            return eroare(400, "Cererea nu este validă.")
        if not any(c.id == cid for c in self.camere_vazute(cod)):
            return eroare(404, "Camera nu mai există.")
        with self.lacat:
            stare = self.vizibilitate.setdefault(cid, {"pub": False, "share": True})
            stare[k] = v
            return ok(dict(stare))

    # ---- the cameras on the account's web site (demo_site_live) ----
    def site_live_demo(self):
        with self.lacat:
            if not hasattr(self, "_site_live"):
                self._site_live = demo_site_live.SiteLiveDemo({c.id: c.nume for c in demo_zile.CAMERE})
            return self._site_live

    def act_site_live(self, corp, cod):
        return ok(self.site_live_demo().citeste(cod, self.gazda))

    def act_site_live_nou(self, corp, cod):
        return self.raspuns_ev(self.site_live_demo().nou(corp, cod, self.gazda))

    def act_site_live_mod(self, corp, cod):
        return self.raspuns_ev(self.site_live_demo().mod(corp, cod, self.gazda))

    def act_site_live_sterge(self, corp, cod):
        return self.raspuns_ev(self.site_live_demo().sterge(corp, cod, self.gazda))

    # ---- the account's own camera groups (demo_grupuri) ----
    def grupuri_demo(self):
        with self.lacat:
            if not hasattr(self, "_grupuri"):
                self._grupuri = demo_grupuri.GrupuriDemo()
            return self._grupuri

    def elemente_grupuri(self, cod):
        """Every device and camera the session sees, each device followed by its cameras, with
        the company's group."""
        camere = self.camere_vazute(cod)
        elemente = []
        for e in self.echipamente():
            ale_lui = [c for c in camere if c.echipament == e["id"]]
            if cod and not ale_lui:
                continue
            tip = demo_grupuri.TIP_ECHIP_DISPOZITIV.get(e["id"], demo_grupuri.TIP_ECHIP.get(e.get("tip"), e.get("tip")))
            elemente.append({"tip": "echip", "id": e["id"], "nume": e["nume"], "tip_echip": tip,
                             "grup_nume": e.get("grup_nume")})
            for c in ale_lui:
                elemente.append({"tip": "cam", "id": c.id, "nume": self.echip.nume_camera(c),
                                 "grup_nume": demo_grupuri.grup_client_camera(c.id)})
        return elemente

    def act_grupuri(self, corp, cod):
        return ok(self.grupuri_demo().stare(self.elemente_grupuri(cod)))

    def act_grup_salveaza(self, corp, cod):
        return self.raspuns_ev(self.grupuri_demo().salveaza(corp, cod, self.elemente_grupuri(cod)))

    def act_grup_atribuie(self, corp, cod):
        return self.raspuns_ev(self.grupuri_demo().atribuie(corp, cod, self.elemente_grupuri(cod)))

    def act_grup_sterge(self, corp, cod):
        return self.raspuns_ev(self.grupuri_demo().sterge(corp, cod, self.elemente_grupuri(cod)))

    # ---- access sharing (demo_partajari) ----
    def partajari_demo(self):
        with self.lacat:
            if not hasattr(self, "_partajari"):
                self._partajari = demo_partajari.PartajariDemo(self.echipament_demo)
            return self._partajari

    def echipament_demo(self, eid):
        return next((e for e in self.echipamente() if e["id"] == eid), None)

    def act_partajari(self, corp, cod):
        return self.raspuns_ev(self.partajari_demo().lista(corp, cod))

    def act_partajeaza(self, corp, cod):
        return self.raspuns_ev(self.partajari_demo().partajeaza(corp, cod))

    def act_retrage_acces(self, corp, cod):
        return self.raspuns_ev(self.partajari_demo().retrage(corp, cod))

    def act_partajare_qr(self, corp, cod):
        return self.raspuns_ev(self.partajari_demo().cod_qr(corp, cod))

    def act_partajare_qr_anuleaza(self, corp, cod):
        return self.raspuns_ev(self.partajari_demo().anuleaza_cod(corp, cod))

    def act_sesiuni(self, corp, cod):
        return ok(self.telefoane_demo().lista(corp))

    def act_sesiune_inchide(self, corp, cod):
        return self.raspuns_ev(self.telefoane_demo().inchide(corp))

    # ---- search by image (CautaImagineDemo) ----
    def cauta_imagine_demo(self):
        with self.lacat:
            if not hasattr(self, "_cauta_imagine"):
                self._cauta_imagine = CautaImagineDemo(self.media)
            return self._cauta_imagine

    def act_ci_stare(self, corp, cod):
        return ok(self.cauta_imagine_demo().stare(cod))

    def act_ci_activeaza(self, corp, cod):
        return self.cauta_imagine_demo().activeaza(corp, cod)

    def act_ci_opreste(self, corp, cod):
        return self.cauta_imagine_demo().opreste(cod)

    def act_ci_cauta(self, corp, cod):
        vazute = [c.id for c in self.camere_vazute(cod)]
        return self.cauta_imagine_demo().cauta(corp, cod, self.ev.toate(vazute))

    def act_ci_jurnal(self, corp, cod):
        return ok({"jurnal": self.cauta_imagine_demo().jurnal()})

    def recordere_vazute(self, cod):
        """Device id -> whether it starts armed, for the devices the account owns (an access
        code: those of the cameras it sees)."""
        proprii = demo_echipamente.Echipamente.proprii()
        if not cod:
            return proprii
        return {c.echipament: proprii[c.echipament] for c in self.camere_vazute(cod) if c.echipament in proprii}

    @staticmethod
    def raspuns_ev(r):
        return ok(r) if isinstance(r, dict) else eroare(*r)

    def act_ev_setari(self, corp, cod):
        primite = demo_echipamente.Echipamente.primite()
        dev = str(corp.get("echipament", ""))
        if not cod and dev in primite:
            # A device shared with the account: its state shows, it may not be changed here.
            with self.ev.lacat:
                armat = self.ev.armat.get(dev, primite[dev])
            return ok({"setari": {"notificari": True}, "poate_schimba": False, "armat": armat})
        return self.raspuns_ev(self.ev.ev_setari(corp, self.recordere_vazute(cod), cod))

    # ---- automatic arming schedules (demo_armare_program) ----
    def armare_program_demo(self):
        with self.lacat:
            if not hasattr(self, "_armare_program"):
                self._armare_program = demo_armare_program.ArmareProgramDemo()
            return self._armare_program

    def act_armare_program(self, corp, cod):
        vazute = dict(self.recordere_vazute(cod))
        if not cod:
            vazute.update(demo_echipamente.Echipamente.primite())
        return self.raspuns_ev(self.armare_program_demo().lista(corp, vazute))

    def act_armare_program_salveaza(self, corp, cod):
        return self.raspuns_ev(self.armare_program_demo().salveaza(corp, self.recordere_vazute(cod), cod))

    def act_armare_program_sterge(self, corp, cod):
        return self.raspuns_ev(self.armare_program_demo().sterge(corp, self.recordere_vazute(cod), cod))

    def act_armare(self, corp, cod):
        if isinstance(corp.get("echipamente"), list):
            return self.armare_toate(corp, cod)
        if not cod and str(corp.get("echipament", "")) in demo_echipamente.Echipamente.primite():
            return eroare(403, "Nu ai dreptul să armezi acest echipament.")
        return self.raspuns_ev(self.ev.armare(corp, self.recordere_vazute(cod), cod))

    def armare_toate(self, corp, cod):
        """The arming of several devices (the home page's all at once, the device list's one
        device or group): answers the identifiers it changed; a device shared by another
        account stays as it is, and a list of none the account owns is refused."""
        if cod:
            return eroare(403, "Codul de acces nu poate arma sau dezarma.")
        if not isinstance(corp.get("armat"), bool):
            return eroare(400, "Starea cerută nu este validă.")
        recordere = self.recordere_vazute(cod)
        schimbate = [str(e) for e in corp["echipamente"] if str(e) in recordere]
        if corp["echipamente"] and not schimbate:
            return eroare(403, "Nu ai dreptul să armezi acest echipament.")
        with self.ev.lacat:
            for e in schimbate:
                self.ev.armat[e] = corp["armat"]
        return ok({"echipamente": schimbate})

    def act_anpr_marca(self, corp, cod):
        return self.raspuns_ev(self.ev.anpr_marca(corp, cod))

    def act_link_clip(self, corp, cod):
        return self.raspuns_ev(self.ev.link_clip(corp, {c.id for c in self.camere_vazute(cod)}))

    def camera_vazuta(self, corp, cod):
        cid = corp.get("camera")
        return next((c for c in self.camere_vazute(cod) if c.id == cid), None)

    def act_fragmente(self, corp, cod):
        cam = self.camera_vazuta(corp, cod)
        if cam is None:
            return eroare(404, "Camera nu există.")
        try:
            zi = datetime.datetime.strptime(str(corp.get("zi", "")), "%Y-%m-%d").date()
        except ValueError:
            return eroare(400, "Ziua nu este validă.")
        return ok(completeaza_clase(cam.id, zi, demo_zile.fragmente(cam.id, zi)))

    def act_fragmente_lista(self, corp, cod):
        cam = self.camera_vazuta(corp, cod)
        if cam is None:
            return eroare(404, "Camera nu există.")
        return ok({"fragmente": self.fragmente.lista(cam.id)})

    def act_fragment_actiune(self, corp, cod):
        r = self.fragmente.actiune(corp, self.camere_vazute(cod))
        if isinstance(r, dict):
            return ok(r)
        raspuns = eroare(r[0], r[1])
        raspuns["corp"].update(r[2] if len(r) > 2 else {})
        return raspuns

    def act_clip_cere(self, corp, cod):
        """A cloud clip of an "isup_" camera, kept (newest first) for the clips page."""
        cam = self.camera_vazuta(corp, cod)
        if cam is None:
            return eroare(404, "Camera nu există.")
        if not cam.id.startswith("isup_"):
            return eroare(400, "Camera nu trimite clipuri în cloud.")
        start, durata = str(corp.get("start", "")), corp.get("durata")
        if not re.match(r"^\d{8}T\d{6}Z$", start) or not isinstance(durata, int) or not 1 <= durata <= 600:
            return eroare(400, "Intervalul nu este valid.")
        with self.lacat:
            cerute = self.clipuri_cerute
            cerute.insert(0, {"id": len(cerute) + 1, "camera": cam.id, "nume": cam.nume, "start": start,
                              "durata": durata, "stare": "pregatire"})
        # The clips page lists it too, prepared for a minute and then ready.
        iso = "%s-%s-%sT%s:%s:%sZ" % (start[0:4], start[4:6], start[6:8], start[9:11], start[11:13], start[13:15])
        r = self.clipuri.cere({"start": iso, "durata": durata}, cam.nume)
        return ok(r) if r else eroare(400, "Intervalul nu este valid.")

    def act_buton_apasa(self, corp, cod):
        buton = next((b for b in butoane(cod) if str(b["id"]) == str(corp.get("id"))), None)
        if buton is None:
            return eroare(404, "Butonul nu există.")
        if not buton["online"]:
            return eroare(409, "Echipamentul nu este conectat. Comanda nu a fost trimisă.")
        mesaj = MESAJ_BUTON.get(buton["id"])
        return ok({"mesaj": mesaj} if mesaj else {})

    def act_comanda(self, corp, cod):
        r = self.echip.raspunde(corp, cod) or self.echip.refuza(corp, cod) or \
            self.centrala.raspunde(corp) or self.reglaje.raspunde(corp, self.camere_vazute(cod), lambda cid: self.echip.privat_camera(cid, False)) or \
            self.comenzi.raspunde(corp, self.camere_vazute(cod))
        if not isinstance(r, dict):
            return eroare(*r)
        # A terminal that waits for a finger or a card answers later.
        intarziere = r.pop("_intarziere", None)
        regula = ok(r)
        if intarziere:
            regula["intarziere"] = intarziere
        return regula

    def act_cerere_echipament(self, corp, cod):
        if not all(isinstance(corp.get(k), str) for k in ("serie", "nume", "locatie")):
            return eroare(400, "Cererea nu este validă.")
        return ok({"mesaj": "Am primit cererea. Te sunăm în cel mult o zi lucrătoare."})

    # ---- withdrawal on every terminal and time attendance (demo_acces) ----
    def revocare_demo(self):
        with self.lacat:
            if not hasattr(self, "_revocare"):
                self._revocare = demo_acces.Revocare(self.comenzi.terminal)
            return self._revocare

    def pontaj_demo(self):
        with self.lacat:
            if not hasattr(self, "_pontaj"):
                self._pontaj = demo_acces.Pontaj()
            return self._pontaj

    def act_acs_revocare(self, corp, cod):
        r = self.revocare_demo().raspunde(corp)
        return ok(demo_acces.Revocare.curat(r)) if isinstance(r, dict) else eroare(*r)

    def act_pontaj(self, corp, cod):
        return ok(self.pontaj_demo().date())

    def act_pontaj_terminal(self, corp, cod):
        return self.raspuns_ev(self.pontaj_demo().terminal(corp))

    def act_pontaj_grup(self, corp, cod):
        return self.raspuns_ev(self.pontaj_demo().grup(corp))

    def act_pontaj_grup_sterge(self, corp, cod):
        return self.raspuns_ev(self.pontaj_demo().sterge_grup(corp))

    def act_pontaj_angajat(self, corp, cod):
        return self.raspuns_ev(self.pontaj_demo().angajat(corp))

    def act_pontaj_angajat_sterge(self, corp, cod):
        return self.raspuns_ev(self.pontaj_demo().sterge_angajat(corp))

    def act_pontaj_fata(self, corp, cod):
        return self.raspuns_ev(self.pontaj_demo().fata(corp))

    def act_pontaj_card_citeste(self, corp, cod):
        r = self.pontaj_demo().citeste_card(corp)
        if not isinstance(r, dict):
            return eroare(*r)
        # The reader waits for the card.
        intarziere = r.pop("_intarziere")
        regula = ok(r)
        regula["intarziere"] = intarziere
        return regula

    def raport_pontaj_demo(self):
        pontaj = self.pontaj_demo()
        with self.lacat:
            if not hasattr(self, "_raport_pontaj"):
                self._raport_pontaj = demo_pontaj_raport.RaportPontaj(pontaj)
            return self._raport_pontaj

    def act_pontaj_raport(self, corp, cod):
        return self.raspuns_ev(self.raport_pontaj_demo().raspunde(corp, self.gazda))

    def act_pontaj_csv(self, corp, cod):
        return self.raspuns_ev(self.raport_pontaj_demo().csv(corp, self.gazda))

    def act_mod_privat(self, corp, cod):
        r = self.echip.mod_privat(corp, cod)
        return ok(r) if isinstance(r, dict) else eroare(*r)

    def act_harta(self, corp, cod):
        return ok({"camere": harta(self.camere_vazute(cod)), "traseu": not cod})

    def act_traseu(self, corp, cod):
        if cod:
            return eroare(403, "Traseul nu e disponibil pentru acest cod.")
        acum = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=7200)
        return ok(demo_traseu.raspuns(corp, harta(self.camere_vazute(cod)),
                                      {c.id: c.nume for c in self.camere_vazute(cod)}, acum.replace(tzinfo=None)))

    def act_clipuri(self, corp, cod):
        return ok(self.clipuri.raspuns(self.gazda))

    def act_clip_sterge(self, corp, cod):
        return ok() if self.clipuri.sterge(corp) else eroare(404, "Clipul nu mai există.")

    def act_linkuri(self, corp, cod):
        return ok(self.clipuri.linkuri(self.gazda))

    def act_notificari(self, corp, cod):
        # The feed starts with the first poll of the run and grows by one item about every
        # 40 s; an access code sees only its cameras' detections.
        with self.lacat:
            flux = self.__dict__.setdefault("notificari_demo", NotificariDemo())
            lista, necitite = flux.raspuns(datetime.datetime.now(datetime.timezone.utc))
        vazute = {c.id for c in self.camere_vazute(cod)}
        lista = [e for e in lista if e["date"].get("camera") in vazute | {None}]
        return ok({"notificari": lista, "necitite": necitite})

    # ---- what the account owes and its online payment (demo_plati) ----
    def act_plati(self, corp, cod):
        return ok(self.plati.raspuns(self.gazda))

    def act_plata_online(self, corp, cod):
        r = self.plati.plata_online(corp, self.gazda)
        return ok(r) if r else eroare(409, "Factura nu mai poate fi plătită online.")

    def act_plata_verifica(self, corp, cod):
        return ok({"stare": self.plati.plata_verifica(corp)})

    def act_documente(self, corp, cod):
        return ok(self.plati.documente(self.gazda))

    # ---- the cloud contract and the plate lists (demo_abonament) ----
    def abonament_demo(self):
        with self.lacat:
            if not hasattr(self, "_abonament"):
                self._abonament = demo_abonament.AbonamentDemo(
                    [(c.id, self.echip.nume_camera(c), self.echip.nume_echipament(c.echipament), c.echipament)
                     for c in demo_zile.CAMERE])
            return self._abonament

    def act_cloud_info(self, corp, cod):
        return ok(self.abonament_demo().info())

    def act_cloud_anuleaza(self, corp, cod):
        return self.raspuns_ev(self.abonament_demo().anuleaza(corp))

    def act_cloud_cumpara(self, corp, cod):
        return self.raspuns_ev(self.abonament_demo().cumpara(corp, self.gazda))

    def act_cloud_schimba(self, corp, cod):
        return self.raspuns_ev(self.abonament_demo().schimba(corp, self.gazda))

    def act_abonament_camere(self, corp, cod):
        return self.raspuns_ev(self.abonament_demo().locuri(corp, self.gazda))

    def act_cloud_camere(self, corp, cod):
        return self.raspuns_ev(self.abonament_demo().camere_pachet(corp))

    def act_numere(self, corp, cod):
        return self.raspuns_ev(self.abonament_demo().numere_cere(corp))

    def act_raport(self, corp, _):
        return ok()

    # ---- the account's password, contact and deletion ----
    def act_parola_schimba(self, corp, cod):
        """A new password for the demo account, kept for later sign-ins (with --stare, across runs)."""
        if cod:
            return eroare(403, "Un acces cu cod nu are parolă.")
        noua = corp.get("parola_noua")
        with self.lacat:
            if corp.get("parola_veche") != self.parola:
                return eroare(400, "Parola actuală nu este corectă.")
            if not isinstance(noua, str) or len(noua) < 8 \
                    or not any(c.isdigit() for c in noua) or not any(c.isalpha() for c in noua):
                return eroare(400, "Parola nouă are cel puțin 8 caractere, cu litere și cifre.")
            self.parola = noua
            self.pastreaza()
        return ok()

    def act_contact_cere(self, corp, cod):
        camp, valoare = corp.get("camp"), str(corp.get("valoare", "")).strip()
        if cod:
            return eroare(403, "Un acces cu cod nu are date de contact.")
        if camp == "email" and not re.fullmatch(r"[^@\s]+@[^@\s]+\.[^@\s]+", valoare):
            return eroare(400, "Adresa de e-mail nu este validă.")
        if camp == "telefon" and len(re.sub(r"\D", "", valoare)) < 9:
            return eroare(400, "Numărul de telefon nu este valid.")
        if camp not in ("telefon", "email") or corp.get("canal") not in ("sms", "whatsapp"):
            return eroare(400, "Cerere incompletă.")
        with self.lacat:
            self.contact_cerut = (camp, valoare)
        return ok({"mesaj": "Codul a fost trimis."})

    def act_contact_confirma(self, corp, cod):
        camp, valoare = corp.get("camp"), str(corp.get("valoare", "")).strip()
        with self.lacat:
            if getattr(self, "contact_cerut", None) != (camp, valoare) or str(corp.get("cod", "")) != COD_CONTACT:
                return eroare(400, "Codul nu este corect sau a expirat.")
            self.contact_cerut = None
            self.contact[camp] = valoare
        return ok({"profil": self.profil(cod)})

    def act_sterge_cere(self, corp, cod):
        if cod:
            return eroare(403, "Un acces cu cod nu poate șterge contul.")
        with self.lacat:
            self.stergere_ceruta = True
        return ok({"mesaj": "Codul a fost trimis."})

    def act_cont_sterge(self, corp, cod):
        """Answers as a deletion would, and deletes nothing: it is a demo, the account is there
        again at the next sign-in. Proved with the password, or with the code 123456 after
        "sterge_cere"."""
        if cod:
            return eroare(403, "Un acces cu cod nu poate șterge contul.")
        with self.lacat:
            parola = self.parola
            cerut = getattr(self, "stergere_ceruta", False)
        if "cod" in corp:
            if not cerut or str(corp.get("cod", "")) != COD_CONTACT:
                return eroare(400, "Codul nu este corect sau a expirat.")
        elif str(corp.get("parola", "")) != parola:
            return eroare(400, "Parola nu este corectă.")
        with self.lacat:
            self.stergere_ceruta = False
        return ok()

    def act_iesire(self, corp, antete):
        token = antete.get("authorization", "")[len("Bearer "):]
        with self.lacat:
            if self.tokenuri.pop(token, None) is not None:
                self.pastreaza()
        return ok()


# Cameras whose sound the account may hear: some of those whose clip carries sound (the
# entrance with its intercom, the courtyard with its pan-tilt-zoom, the gate with its relay).
CAMERE_AUDIO = {"cam-1", "cam-2", "cam-8"}

def butoane(cod):
    """The account's relay buttons: the gate, on the device and channel of the camera that
    watches it (its camera screen shows it); the site's siren and the car park's light on the
    same recorder without a channel (no camera screen shows them); the warehouse door, its name
    written with the cedilla letter as older devices send it; and an output of the shared alarm
    panel "Alarmă vecin", offline. An access code has none."""
    if cod:
        return []
    poarta = demo_zile.camera("cam-8")
    depozit = demo_echipamente.DISPOZITIVE["nvr-depozit"]
    vecin = demo_echipamente.ECHIPAMENT_PRIMIT
    return [{"id": 31, "nume": "Poartă", "echipament": poarta.echipament, "loc": poarta.loc,
             "canal": poarta.canal, "online": True},
            {"id": 35, "nume": "Sirenă", "echipament": poarta.echipament, "loc": poarta.loc,
             "canal": 0, "online": True},
            {"id": 36, "nume": "Lumină parcare", "echipament": poarta.echipament, "loc": poarta.loc,
             "canal": 0, "online": True},
            {"id": 37, "nume": "U\u015fa depozit", "echipament": "nvr-depozit", "loc": depozit["grup_nume"],
             "canal": 0, "online": depozit["online"]},
            {"id": 38, "nume": "Releu 2", "echipament": vecin, "loc": None, "canal": 0,
             "online": demo_echipamente.DISPOZITIVE[vecin]["online"]}]


# What "buton_apasa" answers for each button: its message; None for none (the client shows its
# own); the offline device's button is refused.
MESAJ_BUTON = {31: "Poarta se deschide.", 35: "Sirena pornește.", 36: "Lumina din parcare s-a aprins.", 37: None}


# The account's camera the company has not placed on the map yet (the archive room's).
NEPLASATA = "cam-10"


def harta(camere):
    """The cameras placed on the map, around one site, each looking another way; the warehouse
    camera offline as in the camera list, the archive room's not placed."""
    lista = []
    for k, c in enumerate(x for x in camere if x.id != NEPLASATA):
        lista.append({"id": c.id, "lat": 44.4268 + 0.00018 * (k % 3), "lng": 26.1025 + 0.00025 * (k // 3),
                      "nume": c.nume, "grup": c.loc, "echip": demo_echipamente.DISPOZITIVE[c.echipament]["nume"],
                      "on": c.id not in demo_lista_camere.OFFLINE,
                      "anpr": c.rol == "vehicule", "directie": (47 * k) % 360, "unghi": 80, "raza": 25})
    return lista


class NotificariDemo:
    """The demo account's notifications: three from before the run, then, from the first poll
    on, a new one every PAS seconds, in turn a detection on a demo camera (naming its latest
    event, so that a click opens it), an alarm, an invoice, a camera's status, an access at the
    door, another detection and a general notice (so the local schedule visibly holds back some
    kinds and not others)."""

    PAS = 40
    PASTRATE = 30
    DETECTII = ["cam-1", demo_zile.PREFIX_CLOUD + "mg01_1", "cam-3", "cam-5", "cam-2"]

    def __init__(self):
        self.inceput = None
        self.facute = 0
        self.detectii = 0
        self.necitite = 2
        self.elemente = [
            {"id": 1, "tip": "document", "titlu": "Document nou", "citit": True,
             "text": "Contractul de monitorizare a fost actualizat.", "date": {}},
            {"id": 2, "tip": "tichet", "titlu": "Vizită programată", "citit": False,
             "text": "Tehnicianul vine joi între 10:00 și 12:00.", "date": {"tichet": 3107}},
            {"id": 3, "tip": "factura", "titlu": "Factură neachitată", "citit": False,
             "text": "Factura F-2026-0388 de 500,00 lei a depășit scadența.", "date": {"factura": "F-2026-0388"}},
        ]

    def raspuns(self, acum):
        if self.inceput is None:
            self.inceput = acum
        datorate = int((acum - self.inceput).total_seconds() // self.PAS)
        while self.facute < datorate:
            self.facute += 1
            e = self.urmatorul(self.facute)
            e["id"] = self.elemente[-1]["id"] + 1
            e["citit"] = False
            self.elemente.append(e)
            if e["tip"] != "stare":
                self.necitite += 1
        return [dict(e) for e in self.elemente[-self.PASTRATE:]], self.necitite

    def urmatorul(self, n):
        fel = n % 8
        if fel == 2:
            return {"tip": "alarma", "titlu": "Alarmă declanșată",
                    "text": "Centrală Sediu · zona 2 (ușa din spate)", "date": {}}
        if fel == 5:
            return {"tip": "acces", "titlu": "Acces permis: Maria Ionescu",
                    "text": "Interfon Intrare · recunoaștere facială", "date": {}}
        if fel == 7:
            return {"tip": "general", "titlu": "Mentenanță programată",
                    "text": "Verificarea anuală a sistemului: marți, între 09:00 și 11:00.", "date": {}}
        if fel % 4 == 3:
            numar = "F-2026-%04d" % (400 + n)
            return {"tip": "factura", "titlu": "Factură nouă",
                    "text": "Factura %s de 149,00 lei a fost emisă." % numar, "date": {"factura": numar}}
        if fel % 4 == 0:
            online = fel == 0
            cam = demo_zile.camera("cam-4")
            return {"tip": "stare", "titlu": cam.nume,
                    "text": "Camera %s %s." % (cam.nume, "transmite din nou" if online else "nu mai transmite"),
                    "date": {"camera": cam.id, "on": online}}
        cid = self.DETECTII[self.detectii % len(self.DETECTII)]
        self.detectii += 1
        cam = demo_zile.camera(cid)
        ev = next((e for e in demo_zile.evenimente() if e["camera"] == cid), None)
        titlu = ev["descriere"].split(": ", 1)[-1] if ev else "Mișcare detectată"
        date = {"camera": cid}
        if ev:
            date["ev"] = ev["id"]
        return {"tip": "detectie", "titlu": titlu, "text": "%s · %s" % (cam.nume, cam.loc), "date": date}


# The targets of the demo's person and vehicle detections: a person and a vehicle.
TINTE_DEMO = ({"t": "persoana", "i": 0}, {"t": "vehicul", "i": 1})


class CautaImagineDemo:
    """Search by image for the demo account: the holder with the module, off at first, persons
    permitted; switching on or off is kept for the run; a search proposes detections of the other
    cameras across the three similarity bands, each with its own small picture from the media
    service; the journal lists the run's searches, newest first. An access code's session is not
    the holder."""

    ASEMANARI = (94.5, 87, 81.2, 76.4, 68, 61.9, 55, 43.3)

    def __init__(self, media):
        self.media = media
        self.lacat = threading.Lock()
        self.activ = False
        self.vehicule = False
        self.persoane = False
        self.cautari = []
        self.poze = 0

    def stare(self, cod):
        with self.lacat:
            return {"titular": not cod, "pro": True, "activ": self.activ, "vehicule": self.vehicule,
                    "persoane": self.persoane, "persoane_permis": True, "firma": False, "zile": 30}

    def activeaza(self, corp, cod):
        if cod:
            return eroare(403, "Doar titularul contului poate porni căutarea după imagine.")
        if corp.get("accept_semnalizare") is not True or corp.get("accept_politica") is not True:
            return eroare(400, "Bifează ambele confirmări.")
        vehicule, persoane = corp.get("vehicule") is True, corp.get("persoane") is True
        if not vehicule and not persoane:
            return eroare(400, "Alege ce se caută.")
        with self.lacat:
            self.activ, self.vehicule, self.persoane = True, vehicule, persoane
        return ok(self.stare(cod))

    def opreste(self, cod):
        if cod:
            return eroare(403, "Doar titularul contului poate opri căutarea după imagine.")
        with self.lacat:
            self.activ = self.vehicule = self.persoane = False
        return ok(self.stare(cod))

    def cauta(self, corp, cod, evenimente):
        ev_id, rect = corp.get("ev_id"), corp.get("rect")
        if cod:
            return eroare(403, "Doar titularul contului poate căuta după imagine.")
        if not isinstance(ev_id, int) or not isinstance(rect, int):
            return eroare(400, "Cerere greșită.")
        sursa = next((e for e in evenimente if e.get("id") == ev_id), None)
        # The kind of the target whose box was sent.
        tinta = next((t.get("t") for t in (sursa or {}).get("tinte", []) if t.get("i") == rect), "persoana")
        with self.lacat:
            pornit = self.activ and (self.persoane if tinta == "persoana" else self.vehicule)
        if not pornit:
            return eroare(403, "Căutarea după imagine nu e pornită pentru acest fel de țintă.")
        clasa = sursa.get("clasa") if sursa else tinta
        alte = [e for e in evenimente
                if (sursa is None or e.get("camera") != sursa.get("camera")) and e.get("clasa") == clasa]
        # Taken in turn from each other camera, newest first, so the proposals span cameras.
        pe_camere = {}
        for e in alte:
            pe_camere.setdefault(e.get("camera"), []).append(e)
        alese = []
        while len(alese) < len(self.ASEMANARI) and any(pe_camere.values()):
            for lista in pe_camere.values():
                if lista and len(alese) < len(self.ASEMANARI):
                    alese.append(lista.pop(0))
        rezultate = []
        with self.lacat:
            for k, e in enumerate(alese):
                poza = "%s/ci/poza.jpg?n=%d" % (self.media, self.poze % 240)
                self.poze += 1
                rezultate.append(dict(e, asemanare=self.ASEMANARI[k], foto_mic=poza))
            self.cautari.insert(0, {"la": (datetime.datetime.now(datetime.timezone.utc)
                                          + datetime.timedelta(seconds=TZ_SITE)).strftime("%Y-%m-%d %H:%M:%S"), "tinta": tinta,
                                    "rezultate": len(rezultate), "cine": "Cont demonstrativ", "ev_id": ev_id})
        return ok({"rezultate": rezultate})

    def jurnal(self):
        with self.lacat:
            return list(self.cautari)


def ok(o=None):
    r = {"ok": True}
    r.update(o or {})
    return {"status": 200, "corp": r}


def eroare(status, text, relogin=False):
    r = {"ok": False, "eroare": text}
    if relogin:
        r["relogin"] = True
    return {"status": status, "corp": r}


def imbogateste_live(c, intrare):
    """What the classic live screen's panel shows for a demo camera: the number plates read on
    the vehicles' camera, the public-visibility card of the main entrance."""
    if c.rol == "vehicule":
        intrare["caps"].append("anpr")
    if c.id == "cam-1":
        intrare["caps"].append("vizibilitate")



# The cameras whose camera screens show every link chip and every filter chip between them: the
# entrance camera (its door with the intercom's terminal, from demo_comenzi) also reads number
# plates, so all five link chips show on it; the shop's till camera keeps intervals on the
# server and loses internet, so the kept and no-internet chips show on it. Both get a person, a
# face, a vehicle with its plate and a motion detection on every recorded day, and both
# searches.
CAMERA_LEGATURI = demo_comenzi.CAMERA_USA
CAMERE_CLASE = {CAMERA_LEGATURI, demo_zile.PREFIX_CLOUD + "mg01_1"}


def imbogateste_controale(c, intrare):
    """Number-plate reading for the camera with every link chip."""
    if c.id == CAMERA_LEGATURI and "anpr" not in intrare["caps"]:
        intrare["caps"].append("anpr")


def completeaza_clase(cid, zi, raspuns):
    """The "fragmente" reply of a camera of CAMERE_CLASE for the date `zi` with a detection of
    every class that the day lacks (at one of its detections, or early in its first recording),
    its counts to match, and both searches offered; any other camera's reply as it is."""
    if cid not in CAMERE_CLASE:
        return raspuns
    if raspuns["fragmente"]:
        model = raspuns["fragmente"][len(raspuns["fragmente"]) // 2]
    else:
        segmente = [s for s in demo_zile.ziua(cid, zi).segmente if s[1] - s[0] > 120]
        if not segmente:
            return raspuns
        de = segmente[0][0] + min(600, (segmente[0][1] - segmente[0][0]) // 2)
        model = {"de": demo_zile.text_ora(zi, de), "pana": demo_zile.text_ora(zi, de + 20)}
    raspuns["cauta"] = {"placuta": True, "fata": True}
    numar = raspuns["numar"]
    for clasa, placute in (("persoana", []), ("fata", []), ("vehicul", ["B 123 ABC"]), ("miscare", [])):
        if numar.get(clasa, 0) > 0:
            continue
        raspuns["fragmente"].append(dict(model, clasa=clasa, n=1, id=0, foto="", placute=placute))
        numar[clasa] = 1
    raspuns["fragmente"].sort(key=lambda f: f["de"])
    return raspuns


# The camera screen's states in the demo: the shop's camera (the one the cloud keeps) has lost
# its internet right now, so its recordings play from the cloud; the warehouse (offline too) is
# in private mode.
OFFLINE_CLOUD = demo_lista_camere.OFFLINE_CLOUD
PRIVATA = demo_zile.PRIVATA


def imbogateste_unica(c, intrare):
    """Marks the demo's offline camera with cloud recordings and its private camera."""
    if c.id == OFFLINE_CLOUD:
        intrare["on"] = False
    if c.id == PRIVATA:
        intrare["privat"] = True


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cont", action="store_true")
    p.add_argument("--media")
    p.add_argument("--stare")
    p.add_argument("--actualizare", help="folder with the run's update-signing key (cheie.pem)")
    p.add_argument("--actualizare-dupa", type=float, default=demo_actualizare.INTARZIERE,
                   help="seconds before the update is offered")
    p.add_argument("--evenimente-vii", action="store_true", help="a new event every 20 to 40 s")
    a, rest = p.parse_known_args()
    if a.cont:
        print(json.dumps({"ident": IDENT, "parola": PAROLA, "cod": COD_ACCES,
                          "ident_nou": demo_legal.IDENT_NOU, "parola_nou": demo_legal.PAROLA_NOU},
                         ensure_ascii=False))
        return
    if not a.media:
        sys.exit("demo_backend: lipsește --media")
    gazda = urllib.parse.urlsplit(a.media).hostname or ""
    try:
        if not ipaddress.ip_address(gazda).is_loopback:
            raise ValueError
    except ValueError:
        sys.exit("demo_backend: serviciul media trebuie să fie pe o adresă loopback")
    actualizare = demo_actualizare.Actualizare(a.actualizare, a.actualizare_dupa) if a.actualizare else None
    backend_test.RASPUNZATOR = Demo(a.media, a.stare, actualizare, a.evenimente_vii).raspunde
    sys.argv = [sys.argv[0]] + rest + ["--fara-comenzi"]
    backend_test.main()


def adresa_hd_demo(baza):
    """A demo camera's HD address: the same stream name with the 1280 × 720 clip, so that the
    automatic quality (with the media service's `viteza` body) has a sharper picture to reach."""
    return baza + "/stream.mp4?" + urllib.parse.urlencode({"clip": "hd", "bucle": 0})


# The camera screen's design in the demo: OSTREL_DEMO_CLASIC=1 turns "camera_unica" off whatever
# the default below is, so that the demo shows the classic camera screen.
CAMERA_UNICA_IMPLICIT = True


def camera_unica_demo():
    return False if os.environ.get("OSTREL_DEMO_CLASIC") == "1" else CAMERA_UNICA_IMPLICIT


if __name__ == "__main__":
    main()
