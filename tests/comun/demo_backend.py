#!/usr/bin/python3
"""The local demo backend: the scripted backend (backend_test.py) answering as a small account.

  demo_backend.py --media http://127.0.0.1:PORT --cert server.pem --cheie server.key
                  [--stare FILE] [--gazda 127.0.0.1] [--port 0]
  demo_backend.py --cont      prints the demo account {"ident", "parola", "cod"} and ends

It runs until it is terminated (no command channel); its first line on stdout is {"port": N}.
The cameras' media addresses point at the fake camera media service (media_test.py) given by
--media, which must be a loopback address.

Sign-in: "login" with the account's identifier and password, or "login_cod" with the access
code; "rec_cere" for the account's identifier (any channel) and then "rec_confirma" with the
code 123456 set a new password. Every other action needs the bearer token that a sign-in
handed out.

With --stare, what a user changes in the demo (the tokens handed out, so that a client that
kept its session opens it again, and a new password) is kept in that file between runs: read
at start, written again (atomically, readable by its owner only) after every change. A file
that cannot be read or does not hold that state is set aside and the demo starts afresh.
"""
import argparse
import ipaddress
import json
import os
import secrets
import sys
import tempfile
import threading
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backend_test  # noqa: E402

IDENT = "demo@ostrel.test"
TELEFON = "0722 000 111"
PAROLA = "Demo-2026"
COD_ACCES = "DEMO-2026-CAM1"
COD_RECUPERARE = "123456"

REFUZ_LOGIN = "E-mailul, telefonul sau parola nu sunt corecte."
REFUZ_COD = "Codul de acces nu este valid."
REFUZ_RECUPERARE = "Codul nu este corect sau a expirat."

# name, place, fixture clip of the media service, device
CAMERE = [
    ("cam-1", "Intrare principală", "Sediu", "avc_aac"),
    ("cam-2", "Curte", "Sediu", "hevc_aac"),
    ("cam-3", "Parcare", "Sediu", "avc_video"),
    ("cam-4", "Depozit", "Depozit", "avc_alaw"),
]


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


def normalizeaza_cod(text):
    t = text.strip().upper()
    if t.startswith("OSTREL-COD:"):
        t = t[11:]
    return "".join(c for c in t if ("A" <= c <= "Z") or ("0" <= c <= "9"))


def citeste_stare(cale):
    """The state kept in `cale`: {"tokenuri": {token: bool}, "parola": text}; None when there
    is none, or when the file does not hold exactly that."""
    try:
        # A link planted in the file's place is not read through.
        with open(cale, encoding="utf-8", opener=lambda c, m: os.open(c, m | os.O_NOFOLLOW)) as f:
            d = json.load(f)
    except FileNotFoundError:
        return None
    except (OSError, ValueError) as e:
        print("demo_backend: starea din %s nu se poate citi (%s); pornesc de la zero" % (cale, e),
              file=sys.stderr)
        return None
    tokenuri = d.get("tokenuri") if isinstance(d, dict) else None
    parola = d.get("parola") if isinstance(d, dict) else None
    if not isinstance(tokenuri, dict) or not isinstance(parola, str) or not parola \
            or not all(isinstance(k, str) and isinstance(v, bool) for k, v in tokenuri.items()):
        print("demo_backend: starea din %s nu are forma așteptată; pornesc de la zero" % cale, file=sys.stderr)
        return None
    return {"tokenuri": tokenuri, "parola": parola}


def scrie_stare(cale, stare):
    """Writes `stare` to `cale` atomically, mode 0600, never following a link at `cale`."""
    dosar = os.path.dirname(os.path.abspath(cale))
    os.makedirs(dosar, mode=0o700, exist_ok=True)
    fd, temp = tempfile.mkstemp(prefix=".stare-", dir=dosar)  # created 0600
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            json.dump(stare, f, ensure_ascii=False)
            f.flush()
            os.fsync(f.fileno())
        os.replace(temp, cale)  # replaces a link itself, never writes through it
    except BaseException:
        try:
            os.unlink(temp)
        except OSError:
            pass
        raise


class Demo:
    def __init__(self, media, cale_stare=None):
        self.media = media.rstrip("/")
        self.lacat = threading.Lock()
        self.parola = PAROLA
        self.tokenuri = {}  # token -> True for the access code, False for the account
        self.cod_cerut = False
        self.cale_stare = cale_stare
        if cale_stare:
            stare = citeste_stare(cale_stare)
            if stare:
                self.tokenuri = stare["tokenuri"]
                self.parola = stare["parola"]

    def pastreaza(self):
        """Keeps what a user changed; called with the lock held."""
        if not self.cale_stare:
            return
        try:
            scrie_stare(self.cale_stare, {"tokenuri": self.tokenuri, "parola": self.parola})
        except OSError as e:
            print("demo_backend: starea nu se poate scrie în %s (%s)" % (self.cale_stare, e), file=sys.stderr)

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

    def camere(self, cod):
        lista = []
        for i, (cid, nume, loc, clip) in enumerate(CAMERE, start=1):
            if cod and i > 2:  # an access code shows only the cameras chosen for it
                break
            tok = "demo" + cid.replace("-", "")
            baza = "%s/v2/live/%s.%d.%s" % (self.media, cid, i, tok)
            interogare = "?" + urllib.parse.urlencode({"clip": clip, "bucle": 0})
            lista.append({
                "id": cid,
                "nume": nume,
                "loc": loc,
                "echip": "NVR " + loc,
                "on": True,
                "tok": tok,
                "pb": self.media,
                "grup": 0,
                "mp4": baza + "/stream.mp4" + interogare,
                "mp4_hd": baza + "/stream.mp4" + interogare,
                "caps": ["live", "playback"],
                "isup": {"device_id": "nvr-" + loc.lower(), "canal": i, "share": True, "pub": False},
            })
        return lista

    def echipamente(self):
        return [
            {"id": "nvr-sediu", "nume": "NVR Sediu", "tip": "nvr", "online": True, "armat": True,
             "perm": {"admin": True}},
            {"id": "nvr-depozit", "nume": "NVR Depozit", "tip": "nvr", "online": True, "armat": False,
             "perm": {"admin": True}},
        ]

    def evenimente(self):
        import datetime
        # Event times are the cameras' wall clock: UTC plus the site's offset ("tz" of "camere").
        acum = (datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None, microsecond=0)
                + datetime.timedelta(seconds=TZ_SITE))
        clase = [("persoana", "cam-1", "Persoană detectată la intrare"),
                 ("vehicul", "cam-3", "Vehicul în parcare"),
                 ("persoana", "cam-2", "Persoană în curte"),
                 ("alarma", "cam-4", "Intrare alarmă: ușa depozitului"),
                 ("acces", "cam-1", "Acces: ușa principală"),
                 ("miscare", "cam-2", "Mișcare în curte"),
                 ("acces", "cam-1", "Acces refuzat: ușa principală")]
        ev = []
        for k, (clasa, cam, text) in enumerate(clase):
            ora = acum - datetime.timedelta(minutes=7 * k + 3)
            ev.append({"id": 500 - k, "ora": ora.isoformat(sep=" "), "camera": cam, "clasa": clasa,
                       "descriere": text, "canal_nume": dict((c[0], c[1]) for c in CAMERE)[cam],
                       "echipament_nume": "NVR Sediu", "foto": "", "clip": ""})
            ev[-1].update(detalii_eveniment(k))
        return ev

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
            # The oldest sessions go first: the file stays small however often the demo runs.
            while len(self.tokenuri) > SESIUNI_PASTRATE:
                del self.tokenuri[next(iter(self.tokenuri))]
            self.pastreaza()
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
            self.pastreaza()
        return self.sesiune_noua(False)

    def act_legal_stare(self, corp, cod):
        return ok({"necesar": []})

    def act_camere(self, corp, cod):
        return ok({"profil": self.profil(cod), "camere": self.camere(cod), "butoane": [],
                   "optiuni": {"camera_unica": False, "harta": True}, "valabil_secunde": 12000, "tz": 7200})

    def act_echipamente(self, corp, cod):
        return ok({"echipamente": self.echipamente()})

    def act_evenimente(self, corp, cod):
        ev = self.evenimente()
        if "id" in corp:
            ev = [e for e in ev if str(e["id"]) == str(corp["id"])]
        return ok({"evenimente": ev})

    def act_notificari(self, corp, cod):
        return ok({"notificari": [], "necitite": 0})

    def act_raport(self, corp, _):
        return ok()

    def act_iesire(self, corp, antete):
        token = antete.get("authorization", "")[len("Bearer "):]
        with self.lacat:
            if self.tokenuri.pop(token, None) is not None:
                self.pastreaza()
        return ok()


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
    p.add_argument("--stare")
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
    backend_test.RASPUNZATOR = Demo(a.media, a.stare).raspunde
    sys.argv = [sys.argv[0]] + rest + ["--fara-comenzi"]
    backend_test.main()


if __name__ == "__main__":
    main()
