#!/usr/bin/python3
"""The access terminal of the local demo: the entrance intercom's door device ("termsediu")
keeps five people (one without a name, one with cards and fingerprints; those with a face have
a made-up face drawn at start, served over the demo's HTTPS at /acces/fete/<id>.jpg with its
box), enrols a new face from a photo or from an access event, names a person, reports its door with
the reader online, enrols a fingerprint after a few seconds, reads a new card on its reader
after about six, keeps every change (removals, cards, fingerprints) for the run, and accepts
PINs without keeping them.

`Revocare` answers "acs_revocare" (the withdrawal on every terminal): the entrance terminal's
people and those of an offline warehouse gate, a journal with done, failed and pending
entries; a withdrawal is journalled as pending and settles at the next read (done on the entrance
terminal, which applies cards and removals; failed on the offline gate, which applies nothing). `Pontaj` answers "pontaj" and its changes ("pontaj_terminal", "pontaj_grup",
"pontaj_grup_sterge"): two groups of terminals, "Sediu" and "Depozit", with six employees
whose numbers are those of the terminals' people; changes are kept for the run. An employee
saved ("pontaj_angajat") goes to its group's terminals in a few seconds (until then its sync
reads 0 of them); "pontaj_fata" answers the photo saved for the run, or a face drawn here;
"pontaj_angajat_sterge" removes. "pontaj_card_citeste" waits about 5 s for a card at an
online reader: a new number each time, and every third time the card an employee holds (with
`al_cui` naming that employee).

demo_comenzi.Comenzi hands it the sub-commands ("acs_…") sent to that device; `raspunde`
answers a dict of reply keys (with "_intarziere": seconds to hold the answer) or
(status, error text).
"""
import base64
import binascii
import datetime
import io
import json
import re
import struct
import threading
import time
import zlib

try:
    from PIL import Image, ImageDraw
except ImportError:  # without Pillow the people have no photos
    Image = None

DISPOZITIV = "termsediu"
INTARZIERE_SINCRONIZARE = 4
INTARZIERE_AMPRENTA = 4
INTARZIERE_CARD = 6
INTARZIERE_CARD_PONTAJ = 5

PERSOANE_INITIALE = [
    {"id": 1, "nume": "Andrei Popescu", "fete": 1, "amprente": 2, "carduri": 0},
    {"id": 2, "nume": "Maria Ionescu", "fete": 1, "amprente": 1, "carduri": 0},
    {"id": 3, "nume": "Ion Vasilescu", "fete": 0, "amprente": 0, "carduri": 0},
    {"id": 7, "nume": "", "fete": 1, "amprente": 0, "carduri": 0},
    {"id": 12, "nume": "Elena Dumitru", "fete": 1, "amprente": 0, "carduri": 0},
]
# The access terminal's face channel, as the events name their camera.
CAMERA_TERMINAL = "isup_" + DISPOZITIV + "_c1"
CARDURI_INITIALE = {"1": ["0004521877", 3001245], "2": ["0011223344"]}

ZILE_LUCRU = {str(z): [["08:00", "17:00"]] for z in range(5)}
ZILE_LUCRU.update({"5": [], "6": []})
PROGRAME_INITIALE = {
    "1": ZILE_LUCRU,
    "2": None,
    "3": {"0": [], "1": [], "2": [], "3": [], "4": [], "5": [["08:00", "12:00"], ["14:00", "18:00"]], "6": []},
}

CALE_FETE = "/acces/fete/"
# Where the drawn face lies in its picture (fractions), as the terminal reports it.
CUTIE_DESEN = {"x": 0.3, "y": 0.2, "width": 0.4, "height": 0.5}
# A photo sent from the client: the face is somewhere in the middle.
CUTIE_POZA = {"x": 0.25, "y": 0.15, "width": 0.5, "height": 0.6}
MAX_POZA = 2 * 1024 * 1024
# Skin, hair, background, clothes of the drawn faces.
CULORI_FETE = [
    ((236, 196, 164), (70, 45, 30), (196, 214, 230), (52, 84, 140)),
    ((222, 178, 140), (150, 90, 40), (226, 214, 196), (150, 40, 60)),
    ((198, 150, 112), (30, 30, 34), (206, 226, 208), (60, 110, 80)),
    ((244, 210, 184), (196, 160, 96), (232, 206, 214), (90, 70, 130)),
    ((176, 124, 92), (40, 28, 22), (214, 206, 232), (170, 120, 40)),
]


def deseneaza_fata(n):
    """A made-up face (a drawing, nobody's photo): a 480 × 480 JPEG whose face fills
    CUTIE_DESEN; b"" without Pillow."""
    if Image is None:
        return b""
    piele, par, fond, haine = CULORI_FETE[n % len(CULORI_FETE)]
    latura = 480
    img = Image.new("RGB", (latura, latura), fond)
    d = ImageDraw.Draw(img)
    x0, y0 = CUTIE_DESEN["x"] * latura, CUTIE_DESEN["y"] * latura
    x1, y1 = x0 + CUTIE_DESEN["width"] * latura, y0 + CUTIE_DESEN["height"] * latura
    d.ellipse((x0 - 90, y1 - 20, x1 + 90, y1 + 260), fill=haine)
    d.rectangle(((x0 + x1) / 2 - 32, y1 - 40, (x0 + x1) / 2 + 32, y1 + 10), fill=piele)
    d.ellipse((x0 - 8, y0 - 18, x1 + 8, y0 + 150), fill=par)
    d.ellipse((x0, y0, x1, y1), fill=piele)
    d.chord((x0 - 4, y0 - 16, x1 + 4, y0 + 110), 180, 360, fill=par)
    ochi_y = y0 + 0.45 * (y1 - y0)
    for ox in (x0 + 0.32 * (x1 - x0), x0 + 0.68 * (x1 - x0)):
        d.ellipse((ox - 11, ochi_y - 7, ox + 11, ochi_y + 7), fill=(250, 250, 250))
        d.ellipse((ox - 5, ochi_y - 5, ox + 5, ochi_y + 5), fill=(40, 40, 50))
    d.line(((x0 + x1) / 2, ochi_y + 10, (x0 + x1) / 2 - 6, ochi_y + 48, (x0 + x1) / 2 + 4, ochi_y + 50),
           fill=(150, 100, 80), width=3)
    d.arc((x0 + 0.34 * (x1 - x0), ochi_y + 46, x0 + 0.66 * (x1 - x0), ochi_y + 86), 20, 160, fill=(150, 60, 60), width=4)
    iesire = io.BytesIO()
    img.save(iesire, "JPEG", quality=85)
    return iesire.getvalue()


USA = {"usa": "Normal", "usa_cod": 1, "yala": "închisă", "contact": "închis", "cititor": True, "sabotaj": False}


class Terminal:
    def __init__(self):
        self.lacat = threading.Lock()
        self.persoane = [dict(p) for p in PERSOANE_INITIALE]
        self.carduri = {k: list(v) for k, v in CARDURI_INITIALE.items()}
        self.urmatorul_card = 4100200
        self.programe = {k: (json.loads(json.dumps(v)) if v is not None else None) for k, v in PROGRAME_INITIALE.items()}
        # The photos of the enrolled faces (JPEG bytes and the face's box), by person id.
        self.poze = {str(p["id"]): (deseneaza_fata(i), CUTIE_DESEN)
                     for i, p in enumerate(PERSOANE_INITIALE) if p.get("fete", 0) > 0}
        self.gazda = "127.0.0.1"

    def adresa_poza(self, pid):
        return "https://%s%s%s.jpg" % (self.gazda, CALE_FETE, pid)

    def pagina(self, metoda, cale):
        """A face's photo (GET /acces/fete/<id>.jpg), or None for another path."""
        if metoda != "GET" or not cale.startswith(CALE_FETE) or not cale.endswith(".jpg"):
            return None
        with self.lacat:
            poza = self.poze.get(cale[len(CALE_FETE):-len(".jpg")])
        if not poza or not poza[0]:
            return {"status": 404, "text": "Nu există.", "tip": "text/plain; charset=utf-8"}
        return {"status": 200, "b64": base64.b64encode(poza[0]).decode("ascii"), "tip": "image/jpeg"}

    def _adauga(self, corp):
        """"acs_adauga": a new person from a photo (`poza_b64`) or from an access event's photo
        (`ev_id`), named `nume` (possibly empty)."""
        nume = corp.get("nume", "")
        if not isinstance(nume, str) or len(nume) > 32:
            return 400, "Numele nu este valid."
        if "poza_b64" in corp:
            try:
                poza = base64.b64decode(str(corp["poza_b64"]), validate=True)
            except ValueError:
                return 400, "Poza nu este validă."
            if not poza.startswith(b"\xff\xd8") or len(poza) > MAX_POZA:
                return 400, "Terminalul primește doar poze JPEG de cel mult 2 MB."
            cutie = CUTIE_POZA
        else:
            ev = corp.get("ev_id")
            if not isinstance(ev, int) or isinstance(ev, bool) or ev <= 0:
                return 400, "Evenimentul nu este valid."
            poza, cutie = deseneaza_fata(ev), CUTIE_DESEN
        pid = max((int(p["id"]) for p in self.persoane), default=0) + 1
        self.persoane.append({"id": pid, "nume": nume.strip(), "fete": 1, "amprente": 0, "carduri": 0})
        self.poze[str(pid)] = (poza, cutie)
        return {"gata": True, "mesaj": "Fața a fost învățată de terminal (nr. %d)." % pid, "_intarziere": 2}

    def _persoana(self, corp):
        pid = str(corp.get("id", ""))
        return next((p for p in self.persoane if str(p["id"]) == pid), None)

    def raspunde(self, corp):
        actiune = corp.get("actiune")
        with self.lacat:
            if actiune == "acs_persoane":
                lista = []
                for p in self.persoane:
                    q = dict(p)
                    q["carduri"] = len(self.carduri.get(str(p["id"]), []))
                    poza = self.poze.get(str(p["id"]))
                    q["poza"] = self.adresa_poza(p["id"]) if poza and poza[0] else ""
                    q["fata"] = dict(poza[1]) if poza and poza[0] else None
                    lista.append(q)
                return {"gata": True, "persoane": lista}
            if actiune == "acs_stare":
                return {"gata": True, "mesaj": json.dumps(USA, ensure_ascii=False)}
            if actiune == "acs_card_sterge":
                card = str(corp.get("card", ""))
                for lista in self.carduri.values():
                    for c in list(lista):
                        if str(c) == card:
                            lista.remove(c)
                            return {"gata": True, "mesaj": "Cardul %s a fost șters." % card}
                return 404, "Cardul nu mai e pe terminal."
            if actiune == "acs_adauga":
                return self._adauga(corp)
            p = self._persoana(corp)
            if p is None:
                return 404, "Persoana nu mai e pe terminal."
            pid = str(p["id"])
            if actiune == "acs_nume":
                nume = corp.get("nume")
                if not isinstance(nume, str) or not nume.strip() or len(nume) > 32:
                    return 400, "Numele nu este valid."
                p["nume"] = nume.strip()
                return {"gata": True, "mesaj": "Numele a fost salvat pe terminal."}
            if actiune == "acs_sterge":
                self.persoane.remove(p)
                self.carduri.pop(pid, None)
                self.poze.pop(pid, None)
                return {"gata": True, "mesaj": "Persoana a fost ștearsă de pe terminal."}
            if actiune == "acs_amprenta":
                p["amprente"] = p.get("amprente", 0) + 1
                return {"gata": True, "mesaj": "Amprentă salvată.", "_intarziere": INTARZIERE_AMPRENTA}
            if actiune == "acs_carduri":
                return {"gata": True, "mesaj": json.dumps([{"card": c} for c in self.carduri.get(pid, [])])}
            if actiune == "acs_card_adauga":
                card = str(corp.get("card", ""))
                intarziere = 1
                if not card:
                    card = "%010d" % self.urmatorul_card
                    self.urmatorul_card += 1
                    intarziere = INTARZIERE_CARD
                elif not card.isdigit():
                    return 400, "Numărul cardului are doar cifre."
                self.carduri.setdefault(pid, []).append(card)
                mesaj = json.dumps({"mesaj": "Card adăugat: " + card}, ensure_ascii=False)
                return {"gata": True, "mesaj": mesaj, "_intarziere": intarziere}
            if actiune == "acs_program_citeste":
                return {"gata": True, "mesaj": json.dumps({"program": self.programe.get(pid)})}
            if actiune == "acs_program":
                program = corp.get("program")
                if program is not None and not valid(program):
                    return 400, "Programul nu este valid."
                self.programe[pid] = program
                return {"gata": True, "mesaj": "Programul a fost salvat pe terminal."}
            if actiune == "acs_pin":
                pin = corp.get("pin", "")
                if pin == "":
                    return {"gata": True, "mesaj": "PIN-ul a fost șters."}
                if not (isinstance(pin, str) and pin.isdigit() and 4 <= len(pin) <= 8):
                    return 400, "PIN-ul nu e valid."
                return {"gata": True, "mesaj": "PIN-ul a fost salvat pe terminal."}
        return 400, "Comanda nu este disponibilă pentru acest terminal."


def valid(program):
    """Whether a schedule has the seven days, each a list of ["HH:MM", "HH:MM"] intervals."""
    if not isinstance(program, dict) or sorted(program) != [str(z) for z in range(7)]:
        return False
    for intervale in program.values():
        if not isinstance(intervale, list):
            return False
        for i in intervale:
            if not (isinstance(i, list) and len(i) == 2 and all(isinstance(t, str) and len(t) == 5 for t in i)):
                return False
    return True


# ---- withdrawal on every terminal ----

TERMINAL_SEDIU = "Interfon Intrare"
TERMINAL_DEPOZIT = "Poartă depozit"
PERSOANE_DEPOZIT = [
    {"id": 21, "nume": "Gheorghe Marin", "fete": 1, "amprente": 2, "carduri": 1},
    {"id": 22, "nume": "Cristina Stan", "fete": 1, "amprente": 0, "carduri": 1},
    {"id": 23, "nume": "Mihai Dobre", "fete": 0, "amprente": 1, "carduri": 2},
    {"id": 24, "nume": "", "fete": 0, "amprente": 0, "carduri": 1},
    {"id": 25, "nume": "Victor Neagu", "fete": 1, "amprente": 0, "carduri": 0},
    {"id": 26, "nume": "Ioana Stoica", "fete": 1, "amprente": 1, "carduri": 1},
    {"id": 27, "nume": "Florin Radu", "fete": 0, "amprente": 0, "carduri": 1},
]
FELURI = {"suspenda": "suspendat", "reactiveaza": "reactivat", "card": "carduri șterse", "pin": "PIN șters",
          "tot": "șters definitiv"}
JURNAL_INITIAL = [
    {"nume": "Radu Enache", "ce": "șters definitiv", "creat": "2026-03-02T09:14:00", "cine": "Cont demonstrativ",
     "motiv": "contract încheiat", "stare": "ok", "rezultat": ""},
    {"nume": "Gheorghe Marin", "ce": "suspendat", "creat": "2026-03-05 18:40:00", "cine": "Cont demonstrativ",
     "motiv": "concediu fără plată", "stare": "eroare",
     "rezultat": "Poartă depozit e offline; se reîncearcă la reconectare."},
    {"nume": "Florin Radu", "ce": "carduri șterse", "creat": "2026-03-07T14:05:00", "cine": "Cont demonstrativ",
     "motiv": "card pierdut", "stare": "trimis", "rezultat": ""},
]


class Revocare:
    def __init__(self, terminal):
        self.terminal = terminal
        self.lacat = threading.Lock()
        self.jurnal = [dict(e) for e in JURNAL_INITIAL]

    def persoane(self):
        with self.terminal.lacat:
            sediu = [(TERMINAL_SEDIU, "termsediu", dict(p, carduri=len(self.terminal.carduri.get(str(p["id"]), []))))
                     for p in self.terminal.persoane]
        lista = sediu + [(TERMINAL_DEPOZIT, "term-depozit", p) for p in PERSOANE_DEPOZIT]
        return [{"cheie": "%s:%s" % (dev, p["id"]), "nume": p["nume"], "nr": p["id"], "terminal": t,
                 "fata": p.get("fete", 0) > 0, "amprente": p.get("amprente", 0), "carduri": p.get("carduri", 0)}
                for t, dev, p in lista]

    def stare(self, mesaje=None):
        return {"terminale": [{"nume": TERMINAL_SEDIU, "online": True}, {"nume": TERMINAL_DEPOZIT, "online": False}],
                "persoane": self.persoane(), "jurnal": list(reversed(self.jurnal)), "mesaje": mesaje or []}

    def raspunde(self, corp):
        op = corp.get("op")
        with self.lacat:
            if op in ("lista", "citeste"):
                # What was sent in this run settles at the next read (the demo's first
                # pending entry stays pending).
                for e in self.jurnal:
                    if e["stare"] == "trimis" and "_terminal" in e:
                        offline = e["_terminal"] == "term-depozit"
                        e["stare"] = "eroare" if offline else "ok"
                        if offline:
                            e["rezultat"] = TERMINAL_DEPOZIT + " e offline; se reîncearcă la reconectare."
            if op == "lista":
                return self.stare()
            if op == "citeste":
                return self.stare(["Am citit lista de pe " + TERMINAL_SEDIU + ". " + TERMINAL_DEPOZIT
                                   + " e offline: arăt ce știam de la ultima citire."])
            if op != "revoca":
                return 400, "Operația nu este cunoscută."
            ce, motiv, chei = corp.get("ce"), corp.get("motiv"), corp.get("persoane")
            if ce not in FELURI:
                return 400, "Nu știu ce să revoc."
            if not isinstance(motiv, str) or not 3 <= len(motiv.strip()) <= 250:
                return 400, "Motivul are între 3 și 250 de caractere."
            if not isinstance(chei, list) or not chei:
                return 400, "Alege cel puțin o persoană."
            dupa_cheie = {p["cheie"]: p for p in self.persoane()}
            alese = [dupa_cheie[c] for c in chei if c in dupa_cheie]
            if not alese:
                return 404, "Persoanele alese nu mai sunt pe terminale."
            for p in alese:
                dev = p["cheie"].split(":")[0]
                self.jurnal.append({"nume": p["nume"] or "Fără nume", "ce": FELURI[ce],
                                    "creat": datetime.datetime.now().strftime("%Y-%m-%dT%H:%M:%S"),
                                    "cine": "Cont demonstrativ", "motiv": motiv.strip(), "stare": "trimis",
                                    "rezultat": "", "_terminal": dev})
                self.aplica(ce, dev, p["nr"])
            return self.stare(["Am trimis cererea pe terminale pentru %d %s." %
                               (len(alese), "persoană" if len(alese) == 1 else "persoane")])

    def aplica(self, ce, dev, nr):
        # The warehouse gate is offline: what is sent to it waits (and fails in the journal).
        if dev == "term-depozit":
            return
        with self.terminal.lacat:
            p = next((q for q in self.terminal.persoane if q["id"] == nr), None)
            if p is None:
                return
            if ce == "tot":
                self.terminal.persoane.remove(p)
                self.terminal.carduri.pop(str(nr), None)
            elif ce == "card":
                self.terminal.carduri.pop(str(nr), None)

    @staticmethod
    def curat(stare):
        stare["jurnal"] = [{k: v for k, v in e.items() if not k.startswith("_")} for e in stare["jurnal"]]
        return stare


# ---- time attendance ----

def _sinc(ok, total, erori=()):
    return {"ok": ok, "total": total,
            "terminale": [{"device_id": d, "stare": "eroare", "mesaj": m} for d, m in erori]}


GRUPURI_INITIALE = [
    {"id": 1, "nume": "Sediu", "implicit": True, "toleranta_min": 10, "alarma": True,
     "terminale": [
         {"device_id": "termsediu", "denumire": "Interfon Intrare", "loc": "Intrarea principală", "rol": "ambele",
          "online": True, "transport": "isup", "stare": "sincronizat acum 2 min",
          "suporta": {"fata": True, "card": True, "pin": True, "amprenta": True}},
         {"device_id": "term-birouri", "denumire": "Cititor birouri", "loc": "Etaj 1", "rol": "intrare",
          "online": False, "transport": "tunel", "stare": "offline de 3 ore", "suporta": None},
     ],
     "angajati": [
         {"id": 101, "nr": 1, "nume": "Andrei Popescu", "functie": "Tehnician", "activ": True,
          "valabil_de": "2024-02-01", "valabil_pana": None, "carduri": ["0004521877"], "pin": "setat", "fata": True,
          "program": {str(z): [["08:00", "12:00"], ["13:00", "17:00"]] for z in range(5)} | {"5": [], "6": []},
          "sincronizat": _sinc(1, 2)},
         {"id": 102, "nr": 2, "nume": "Maria Ionescu", "functie": "Contabilă", "activ": True,
          "valabil_de": "2024-05-10", "valabil_pana": "2026-12-31", "carduri": ["0011223344"], "pin": None,
          "fata": True, "program": {"0": [["09:00", "17:30"]], "1": [["09:00", "17:30"]], "2": [["09:00", "13:00"]],
                                    "3": [["09:00", "17:30"]], "4": [["09:00", "15:00"]], "5": [], "6": []},
          "sincronizat": _sinc(2, 2)},
         {"id": 103, "nr": 3, "nume": "Ion Vasilescu", "functie": "", "activ": False, "valabil_de": "2023-09-01",
          "valabil_pana": None, "carduri": [], "pin": None, "fata": False, "program": None,
          "sincronizat": _sinc(2, 2)},
         {"id": 104, "nr": 12, "nume": "Elena Dumitru", "functie": "Recepție", "activ": True,
          "valabil_de": "2025-01-15", "valabil_pana": None, "carduri": [], "pin": "pe_terminal", "fata": True,
          "program": None,
          "sincronizat": _sinc(1, 2, [("term-birouri", "Cititor birouri: memoria de fețe e plină")])},
     ]},
    {"id": 2, "nume": "Depozit", "implicit": False, "toleranta_min": 0, "alarma": False,
     "terminale": [
         {"device_id": "term-depozit", "denumire": "Poartă depozit", "loc": "Poarta auto", "rol": "iesire",
          "online": True, "transport": "isup", "stare": "", "suporta": {"fata": False, "card": True, "pin": True,
                                                                       "amprenta": False}},
     ],
     "angajati": [
         {"id": 201, "nr": 21, "nume": "Gheorghe Marin", "functie": "Magazioner", "activ": True,
          "valabil_de": "2022-03-01", "valabil_pana": None, "carduri": ["0099881"], "pin": "setat", "fata": False,
          "program": {"0": [["06:00", "14:00"]], "1": [["06:00", "14:00"]], "2": [["06:00", "14:00"]],
                      "3": [["06:00", "14:00"]], "4": [["06:00", "14:00"]], "5": [["07:00", "11:00"]], "6": []},
          "sincronizat": _sinc(1, 1)},
         {"id": 202, "nr": 22, "nume": "Cristina Stan", "functie": "Stivuitorist", "activ": True,
          "valabil_de": "2025-06-01", "valabil_pana": None, "carduri": [], "pin": None, "fata": False,
          "program": None, "sincronizat": _sinc(1, 1)},
     ]},
]


def _png(latime, inaltime, pixeli):
    """A PNG of RGB rows (a list of bytes objects, one per row)."""
    def bucata(tip, date):
        return struct.pack(">I", len(date)) + tip + date + struct.pack(">I", zlib.crc32(tip + date) & 0xFFFFFFFF)
    brut = b"".join(b"\x00" + r for r in pixeli)
    return (b"\x89PNG\r\n\x1a\n" + bucata(b"IHDR", struct.pack(">IIBBBBB", latime, inaltime, 8, 2, 0, 0, 0))
            + bucata(b"IDAT", zlib.compress(brut, 6)) + bucata(b"IEND", b""))


def fata_desenata(nuanta):
    """A face drawn from the front: hair, skin, eyes and a smile on a pale ground."""
    piei = [(236, 196, 164), (214, 170, 130), (188, 140, 104), (241, 208, 180)]
    par = [(60, 40, 28), (30, 28, 26), (120, 80, 40), (150, 150, 150)]
    piele, fir = piei[nuanta % 4], par[nuanta % 4]
    m = 160
    randuri = []
    for y in range(m):
        r = bytearray()
        for x in range(m):
            c = (226, 232, 240)
            dx, dy = (x - 80) / 46, (y - 84) / 58
            if ((x - 80) / 52) ** 2 + ((y - 70) / 56) ** 2 <= 1 and y < 78:
                c = fir
            if dx * dx + dy * dy <= 1 and not (y < 52 and c == fir):
                c = piele
                if (x - 62) ** 2 + (y - 80) ** 2 <= 20 or (x - 98) ** 2 + (y - 80) ** 2 <= 20:
                    c = (40, 40, 48)
                elif 104 <= y <= 110 and abs(x - 80) <= 16 and abs((y - 104) - ((x - 80) / 16) ** 2 * -6 - 6) <= 2:
                    c = (170, 60, 60)
            if y >= 140 and abs(x - 80) <= 60:
                c = (70, 90, 130)
            r += bytes(c)
        randuri.append(bytes(r))
    return _png(m, m, randuri)


ZI = re.compile(r"^\d{4}-\d{2}-\d{2}$")


class Pontaj:
    def __init__(self):
        self.lacat = threading.Lock()
        self.grupuri = json.loads(json.dumps(GRUPURI_INITIALE))
        self.urmatorul = 3
        self.urmatorul_angajat = 301
        self.fete = {}      # employee id -> the photo saved for the run
        self.trimise = {}   # employee id -> when it was saved (monotonic)
        self.citiri = 0     # cards read at a terminal

    def date(self):
        with self.lacat:
            acum = time.monotonic()
            for g in self.grupuri:
                total = len(g["terminale"])
                for a in g["angajati"]:
                    cand = self.trimise.get(a["id"])
                    if cand is not None:
                        a["sincronizat"] = _sinc(total if acum - cand >= INTARZIERE_SINCRONIZARE else 0, total)
            return {"abonament": True, "abonament_necesar": "Pro", "grupuri": json.loads(json.dumps(self.grupuri))}

    def _angajat(self, aid):
        for g in self.grupuri:
            for a in g["angajati"]:
                if a["id"] == aid:
                    return g, a
        return None, None

    def angajat(self, corp):
        nume, functie, de, pana = corp.get("nume"), corp.get("functie"), corp.get("valabil_de"), corp.get("valabil_pana")
        pin, carduri, program = corp.get("pin"), corp.get("carduri"), corp.get("program")
        if not isinstance(nume, str) or not 2 <= len(nume.strip()) <= 32:
            return 400, "Scrie numele angajatului (2–32 de caractere)."
        if not isinstance(functie, str) or len(functie) > 64:
            return 400, "Funcția are cel mult 64 de caractere."
        if not isinstance(de, str) or not ZI.match(de) or not (pana is None or (isinstance(pana, str) and ZI.match(pana))):
            return 400, "Data nu este validă."
        if not isinstance(pin, str) or not (pin in ("", "sterge") or re.fullmatch(r"[0-9]{4,8}", pin)):
            return 400, "PIN-ul are 4–8 cifre."
        if not isinstance(carduri, list) or not all(isinstance(c, str) for c in carduri):
            return 400, "Cardurile nu sunt valide."
        if program is not None and not isinstance(program, dict):
            return 400, "Programul nu este valid."
        poza = None
        if "fata_b64" in corp:
            if corp.get("acord_fata") is not True:
                return 400, "Fără acordul scris al angajatului nu se pune fața."
            try:
                poza = base64.b64decode(corp["fata_b64"], validate=True)
            except (binascii.Error, TypeError, ValueError):
                return 400, "Poza nu se poate citi."
        with self.lacat:
            g = self._grup(corp.get("grup_id"))
            if g is None:
                return 404, "Grupul nu mai există."
            if "id" in corp:
                ga, a = self._angajat(corp["id"])
                if a is None or ga is not g:
                    return 404, "Angajatul nu mai există."
            else:
                a = {"id": self.urmatorul_angajat, "nr": 100 + self.urmatorul_angajat % 100, "pin": None, "fata": False}
                self.urmatorul_angajat += 1
                g["angajati"].append(a)
            a.update(nume=nume.strip(), functie=functie.strip(), activ=bool(corp.get("activ")), valabil_de=de,
                     valabil_pana=pana, carduri=list(carduri), program=program)
            if pin == "sterge":
                a["pin"] = None
            elif pin:
                a["pin"] = "setat"
            if poza is not None:
                self.fete[a["id"]] = poza
                a["fata"] = True
            elif corp.get("fata_sterge") is True:
                self.fete.pop(a["id"], None)
                a["fata"] = False
            self.trimise[a["id"]] = time.monotonic()
            a["sincronizat"] = _sinc(0, len(g["terminale"]))
            return {}

    def sterge_angajat(self, corp):
        with self.lacat:
            g, a = self._angajat(corp.get("id"))
            if a is None:
                return 404, "Angajatul nu mai există."
            g["angajati"].remove(a)
            self.fete.pop(a["id"], None)
            return {}

    def fata(self, corp):
        with self.lacat:
            _, a = self._angajat(corp.get("id"))
            if a is None or not a.get("fata"):
                return 404, "Angajatul nu are o față salvată."
            poza = self.fete.get(a["id"])
            if poza is None:
                poza = self.fete[a["id"]] = fata_desenata(a["id"])
            return {"poza": base64.b64encode(poza).decode("ascii")}

    def citeste_card(self, corp):
        """A card shown to the reader of `device_id`: its number, and who holds it already."""
        dev = corp.get("device_id")
        with self.lacat:
            t = next((x for g in self.grupuri for x in g["terminale"] if x["device_id"] == dev), None)
            if t is None:
                return 404, "Terminalul nu mai există."
            if not t.get("online"):
                return 409, "Terminalul e offline."
            self.citiri += 1
            card = "0011223344" if self.citiri % 3 == 2 else "00%08d" % (7345610 + self.citiri)
            al_cui = next((a["nume"] for g in self.grupuri for a in g["angajati"] if card in a.get("carduri", [])), None)
        return {"card": card, "al_cui": al_cui, "_intarziere": INTARZIERE_CARD_PONTAJ}

    def _grup(self, gid):
        return next((g for g in self.grupuri if g["id"] == gid), None)

    def terminal(self, corp):
        dev, rol, loc, gid = corp.get("device_id"), corp.get("rol"), corp.get("loc"), corp.get("grup_id")
        if rol not in ("ambele", "intrare", "iesire"):
            return 400, "Rolul nu este cunoscut."
        if not isinstance(loc, str) or len(loc) > 60:
            return 400, "Locul are cel mult 60 de caractere."
        with self.lacat:
            spre = self._grup(gid)
            if spre is None:
                return 404, "Grupul nu mai există."
            for g in self.grupuri:
                t = next((x for x in g["terminale"] if x["device_id"] == dev), None)
                if t is not None:
                    g["terminale"].remove(t)
                    t.update(rol=rol, loc=loc.strip())
                    spre["terminale"].append(t)
                    return {}
        return 404, "Terminalul nu mai există."

    def grup(self, corp):
        nume, tol, alarma = corp.get("nume"), corp.get("toleranta_min"), corp.get("alarma")
        if not isinstance(nume, str) or not nume.strip() or len(nume) > 80:
            return 400, "Scrie numele grupului (cel mult 80 de caractere)."
        if not isinstance(tol, int) or isinstance(tol, bool) or not 0 <= tol <= 120:
            return 400, "Toleranța e între 0 și 120 de minute."
        with self.lacat:
            if "id" in corp:
                g = self._grup(corp["id"])
                if g is None:
                    return 404, "Grupul nu mai există."
                g.update(nume=nume.strip(), toleranta_min=tol, alarma=bool(alarma))
                return {}
            self.grupuri.append({"id": self.urmatorul, "nume": nume.strip(), "implicit": False, "toleranta_min": tol,
                                 "alarma": bool(alarma), "terminale": [], "angajati": []})
            self.urmatorul += 1
            return {}

    def sterge_grup(self, corp):
        with self.lacat:
            g = self._grup(corp.get("id"))
            if g is None:
                return 404, "Grupul nu mai există."
            if g["implicit"] or g["terminale"] or g["angajati"]:
                return 409, "Doar un grup gol, care nu e primul, se poate șterge."
            self.grupuri.remove(g)
            return {}
