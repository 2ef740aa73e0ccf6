#!/usr/bin/python3
"""The local demo backend: the scripted backend (backend_test.py) answering as a small account.

  demo_backend.py --media http://127.0.0.1:PORT --cert server.pem --cheie server.key
                  [--gazda 127.0.0.1] [--port 0]
  demo_backend.py --cont      prints the demo account {"ident", "parola", "cod"} and ends

It runs until it is terminated (no command channel); its first line on stdout is {"port": N}.
The cameras' media addresses point at the fake camera media service (media_test.py) given by
--media, which must be a loopback address and run with --demo: the cameras, their tokens and
their recorded days come from demo_zile.py, which both peers read, so that "fragmente",
"fragmente_lista" and "evenimente" here agree with `rec`, `days` and `cloud` there.

Sign-in: "login" with the account's identifier and password, or "login_cod" with the access
code; "rec_cere" for the account's identifier (any channel) and then "rec_confirma" with the
code 123456 set a new password for this run. Every other action needs the bearer token that a
sign-in handed out.
"""
import argparse
import datetime
import ipaddress
import json
import os
import secrets
import sys
import threading
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backend_test  # noqa: E402
import demo_zile  # noqa: E402

IDENT = "demo@ostrel.test"
TELEFON = "0722 000 111"
PAROLA = "Demo-2026"
COD_ACCES = "DEMO-2026-CAM1"
COD_RECUPERARE = "123456"

REFUZ_LOGIN = "E-mailul, telefonul sau parola nu sunt corecte."
REFUZ_COD = "Codul de acces nu este valid."
REFUZ_RECUPERARE = "Codul nu este corect sau a expirat."

# An access code shows only the cameras chosen for it.
CAMERE_COD = 2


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
                  "placuta_rect": {"x": 0.41, "y": 0.62, "width": 0.12, "height": 0.05}},
         "vehicule_cadru": [{"numar": "B 123 OST", "tip": "suv", "culoare": "alb", "caroserie": "suv",
                             "marca": "Dacia"}],
         "ai": {"clasa": "reala", "incredere": 88.4, "taguri": ["vehicul"],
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
    ]
    return detalii[k] if k < len(detalii) else {}


def imbogateste(ev, k):
    """The demo's k-th detection with what the platform's analysis attaches to such an event:
    the AI annotation for its class, the plate reading of a vehicle, and now and then an access
    event at the entrance in place of a person. The event's own time, camera and plate stay."""
    clasa = ev.get("clasa")
    if clasa == "persoana" and k % 7 == 3:
        alege = 4 if k % 2 else 6          # access granted by face / refused card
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
    return rezultat


def normalizeaza_cod(text):
    t = text.strip().upper()
    if t.startswith("OSTREL-COD:"):
        t = t[11:]
    return "".join(c for c in t if ("A" <= c <= "Z") or ("0" <= c <= "9"))


class Demo:
    def __init__(self, media):
        self.media = media.rstrip("/")
        self.lacat = threading.Lock()
        self.parola = PAROLA
        self.tokenuri = {}  # token -> True for the account, False for the access code
        self.cod_cerut = False

    # ---- replies ----

    def profil(self, cod=False):
        return {
            "id": 1001,
            "cod": cod,
            "tip": "pf",
            "tip_nume": "Persoană fizică",
            "nume": "Cont demonstrativ",
            "email": IDENT,
            "email_ok": True,
            "telefon": TELEFON,
            "telefon_ok": True,
            "date": {},
            "campuri": {},
        }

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
            lista.append({
                "id": c.id,
                "nume": c.nume,
                "loc": c.loc,
                "echip": "NVR " + c.loc,
                "on": True,
                "tok": c.tok,
                "pb": self.media,
                "grup": 0,
                "mp4": baza + "/stream.mp4" + interogare,
                "mp4_hd": baza + "/stream.mp4" + interogare,
                "caps": caps,
                "isup": {"device_id": c.echipament, "canal": c.canal, "share": True, "pub": False},
            })
        return lista

    def echipamente(self):
        recordere = {}
        for c in demo_zile.CAMERE:
            recordere.setdefault(c.echipament, c.loc)
        return [{"id": eid, "nume": "NVR " + loc, "tip": "nvr", "online": True, "armat": loc == "Sediu",
                 "perm": {"admin": True}} for eid, loc in recordere.items()]

    # ---- dispatch ----

    def raspunde(self, metoda, cale, act, corp, antete):
        if cale != "/app/v1.php" or metoda != "POST" or not isinstance(corp, dict):
            return None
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
            return f(corp, cod)
        return f(corp, antete)

    def sesiune_noua(self, cod):
        token = secrets.token_urlsafe(24)
        with self.lacat:
            self.tokenuri[token] = cod
        return ok({"token": token, "profil": self.profil(cod)})

    def act_login(self, corp, _):
        ident = str(corp.get("ident", "")).strip()
        with self.lacat:
            corect = ident in (IDENT, TELEFON) and corp.get("parola") == self.parola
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
        return self.sesiune_noua(False)

    def act_legal_stare(self, corp, cod):
        return ok({"necesar": []})

    def act_camere(self, corp, cod):
        return ok({"profil": self.profil(cod), "camere": self.camere(cod), "butoane": butoane(cod),
                   "optiuni": {"camera_unica": False, "harta": True}, "valabil_secunde": 12000, "tz": 7200})

    def act_echipamente(self, corp, cod):
        return ok({"echipamente": self.echipamente()})

    def act_evenimente(self, corp, cod):
        vazute = {c.id for c in self.camere_vazute(cod)}
        ev = [imbogateste(e, k) for k, e in enumerate(demo_zile.evenimente()) if e["camera"] in vazute]
        if "id" in corp:
            ev = [e for e in ev if str(e["id"]) == str(corp["id"])]
        return ok({"evenimente": ev})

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
        return ok(demo_zile.fragmente(cam.id, zi))

    def act_fragmente_lista(self, corp, cod):
        cam = self.camera_vazuta(corp, cod)
        if cam is None:
            return eroare(404, "Camera nu există.")
        return ok({"fragmente": demo_zile.marcaje(cam.id)})

    def act_buton_apasa(self, corp, cod):
        if not any(str(b["id"]) == str(corp.get("id")) for b in butoane(cod)):
            return eroare(404, "Butonul nu există.")
        return ok({"mesaj": "Poarta se deschide."})

    def act_harta(self, corp, cod):
        return ok({"camere": harta(self.camere_vazute(cod)), "traseu": not cod})

    def act_notificari(self, corp, cod):
        return ok({"notificari": [], "necitite": 0})

    def act_raport(self, corp, _):
        return ok()

    def act_iesire(self, corp, antete):
        token = antete.get("authorization", "")[len("Bearer "):]
        with self.lacat:
            self.tokenuri.pop(token, None)
        return ok()


def butoane(cod):
    """The account's one relay button: the gate, on the device and channel of the camera that
    watches it. An access code has none."""
    if cod:
        return []
    poarta = demo_zile.camera("cam-8")
    return [{"id": 31, "nume": "Poartă", "echipament": poarta.echipament, "loc": poarta.loc,
             "canal": poarta.canal, "online": True}]


def harta(camere):
    """The cameras placed on the map, around one site, each looking another way."""
    lista = []
    for k, c in enumerate(camere):
        lista.append({"id": c.id, "lat": 44.4268 + 0.00018 * (k % 3), "lng": 26.1025 + 0.00025 * (k // 3),
                      "nume": c.nume, "grup": c.loc, "echip": "NVR " + c.loc, "on": True,
                      "anpr": c.rol == "vehicule", "directie": (47 * k) % 360, "unghi": 80, "raza": 25})
    return lista


def ok(o=None):
    r = {"ok": True}
    r.update(o or {})
    return {"status": 200, "corp": r}


def eroare(status, text, relogin=False):
    r = {"ok": False, "eroare": text}
    if relogin:
        r["relogin"] = True
    return {"status": status, "corp": r}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cont", action="store_true")
    p.add_argument("--media")
    a, rest = p.parse_known_args()
    if a.cont:
        print(json.dumps({"ident": IDENT, "parola": PAROLA, "cod": COD_ACCES}, ensure_ascii=False))
        return
    if not a.media:
        sys.exit("demo_backend: lipsește --media")
    gazda = urllib.parse.urlsplit(a.media).hostname or ""
    try:
        if not ipaddress.ip_address(gazda).is_loopback:
            raise ValueError
    except ValueError:
        sys.exit("demo_backend: serviciul media trebuie să fie pe o adresă loopback")
    backend_test.RASPUNZATOR = Demo(a.media).raspunde
    sys.argv = [sys.argv[0]] + rest + ["--fara-comenzi"]
    backend_test.main()


if __name__ == "__main__":
    main()
