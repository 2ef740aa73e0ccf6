"""The demo backend's cloud contract ("cloud_info", "cloud_anuleaza", "cloud_cumpara",
"cloud_schimba", "abonament_camere", "cloud_camere") and the number-plate lists ("numere").

The account runs the "Standard" plan, bought online and renewing monthly, with two extra cloud
camera seats awaiting payment by transfer, and a running non-stop package over two cameras. Three
plans and two non-stop packages are on offer; the cameras carry resolution classes (one 4K);
payment by card, transfer or cash; 12 months cost 10. A cancellation turns the renewal off (a
reactivation back on), for the run. A purchase or a plan change paid by card answers the address
of a small payment page that this backend serves on the loopback address, whose button marks the
subscription paid; by transfer or cash it answers a message and the subscription waits for
payment; a cheaper plan follows at the end of the period. The plan's cloud cameras change at
once within its included seats; more cameras get a price offer first, then extra seats paid like
a purchase. A package's cameras change for the run. The plate lists start with a few plates on each list and keep changes for the run."""

import datetime
import html
import itertools
import secrets
import threading

CLASE = {"fhd": "până la 2 MP", "qhd": "3–5 MP", "4k": "4K"}

PLANURI = [
    {"id": 1, "nume": "Mini", "pret_luna": 29, "disponibil": True, "camere_incluse": 4, "pret_camera_extra": 8,
     "beneficii": ["Alerte pe telefon când un echipament cade", "Clipurile detecțiilor 7 zile în cloud"]},
    {"id": 2, "nume": "Standard", "pret_luna": 49, "disponibil": True, "camere_incluse": 8, "pret_camera_extra": 10,
     "beneficii": ["Alerte pe telefon când un echipament cade", "Clipurile detecțiilor 30 de zile în cloud",
                   "Istoricul alertelor pe toate camerele"]},
    {"id": 3, "nume": "Pro", "pret_luna": 89, "disponibil": True, "camere_incluse": 16, "pret_camera_extra": 9,
     "beneficii": ["Alerte pe telefon când un echipament cade", "Clipurile detecțiilor 90 de zile în cloud",
                   "Istoricul alertelor pe toate camerele", "Verificare AI a fiecărei alarme"]},
]

PACHETE = [
    {"id": 21, "nume": "Non-stop 7 zile", "preturi": {"fhd": 25, "qhd": 35, "4k": 49}, "disponibil": True},
    {"id": 22, "nume": "Non-stop 30 de zile", "preturi": {"fhd": 45, "qhd": 60, "4k": 85}, "disponibil": False},
]

METODE = [
    {"cod": "card", "nume": "Card", "text": "Plătești acum, pe pagina securizată a procesatorului de plăți."},
    {"cod": "transfer", "nume": "Transfer bancar", "text": "Primești factura la Documente; ai 10 zile să o plătești."},
    {"cod": "numerar", "nume": "Numerar la tehnician", "text": "Plătești tehnicianului Ostrel la următoarea vizită."},
]

# The class of each demo camera by its position; the rest are fhd.
CLASA_CAMERE = {0: "qhd", 2: "4k", 7: "qhd"}

NUMERE = [
    {"numar": "B123ABC", "lista": "alba", "eticheta": "Furnizor"},
    {"numar": "CJ07XYZ", "lista": "alba", "eticheta": "Vecin"},
    {"numar": "IF99TST", "lista": "alba", "eticheta": ""},
    {"numar": "B777RAU", "lista": "neagra", "eticheta": "Furt raportat"},
    {"numar": "AG12FAL", "lista": "neagra", "eticheta": ""},
]


class AbonamentDemo:
    def __init__(self, camere, azi=None):
        """`camere`: the account's cameras as (id, name, device name, device id)."""
        self.lacat = threading.Lock()
        self.azi = azi or datetime.date.today()
        self.camere = []
        for i, (cid, nume, echip, dev) in enumerate(camere):
            clasa = CLASA_CAMERE.get(i, "fhd")
            self.camere.append({"id": cid, "nume": nume, "echip": echip, "dev": dev, "clasa": clasa,
                                "rezolutie": {"fhd": "1920×1080", "qhd": "2560×1440", "4k": "3840×2160"}[clasa]})
        self.ids = itertools.count(100)
        pana = (self.azi + datetime.timedelta(days=19)).isoformat() + " 23:59:59"
        nonstop = [c["id"] for c in self.camere[:2]]
        for c in self.camere[:2]:
            c["abonament"] = 12
        self.abonamente = [
            {"id": 11, "tip": "sistem", "stare": "activ", "platit": True, "suma": 49, "pachet": "Standard",
             "pachet_id": 2, "proba": False, "sursa": "plata", "reinnoire": True, "luni": 1, "pana": pana,
             "zile_ramase": 19, "urmator": "", "url": "", "camere_cloud": []},
            {"id": 13, "tip": "locuri", "stare": "activ", "platit": False, "suma": 24.2, "nr_camere": 2,
             "plata_metoda": "transfer",
             "plata_termen": (self.azi + datetime.timedelta(days=10)).isoformat() + " 23:59:59"},
            {"id": 12, "tip": "camera", "stare": "activ", "platit": True, "suma": 60, "pachet": "Non-stop 7 zile",
             "pachet_id": 21, "proba": False, "sursa": "plata", "reinnoire": True, "luni": 1, "pana": pana,
             "zile_ramase": 19, "urmator": "", "url": "", "nr_camere": 2, "camere": nonstop},
        ]
        self.plati = {}  # payment page token -> subscription id
        self.numere = [dict(n, id=i) for i, n in enumerate(NUMERE, start=1)]
        self.id_numar = itertools.count(len(NUMERE) + 1)

    # ---- the contract ----

    def info(self):
        with self.lacat:
            return {
                "abonamente": [dict(a) for a in self.abonamente],
                "sisteme": PLANURI,
                "pachete": PACHETE,
                "camere": [dict(c) for c in self.camere],
                "clase": CLASE,
                "metode_plata": METODE,
                "plata_card": True,
                "tva": 21,
                "tva_inclus": True,
                "luni_platite": {"12": 10},
                "extra_fara_tva": {"fhd": 10, "qhd": 15, "4k": 20},
                "functii": {"nonstop_permis": True, "numere_lpr": 1},
            }

    def anuleaza(self, corp):
        """The "cloud_anuleaza" reply, or (status, text)."""
        with self.lacat:
            a = next((a for a in self.abonamente if a["id"] == corp.get("abonament_id")), None)
            if a is None or a.get("stare") != "activ":
                return 404, "Abonamentul nu mai există."
            if corp.get("reactiveaza") is True:
                a["reinnoire"] = True
                return {"mesaj": "Reînnoirea automată e din nou pornită."}
            a["reinnoire"] = False
            return {"mesaj": "Gata: nu vei mai fi taxat. Abonamentul rămâne activ până la %s." % _zi(a["pana"])}

    def _termen(self):
        return (self.azi + datetime.timedelta(days=10)).isoformat() + " 23:59:59"

    def _pagina_noua(self, abonament, gazda):
        """A payment page for `abonament`, which waits for it."""
        token = secrets.token_urlsafe(12)
        self.plati[token] = abonament["id"]
        abonament.update(stare="in_asteptare", platit=False,
                         url="https://%s/abonament-plata/%s" % (gazda, token))
        return {"url": abonament["url"]}

    @staticmethod
    def _mesaj_comanda(metoda):
        if metoda == "transfer":
            return "Comanda e înregistrată. Abonamentul pornește acum; factura o găsești la Documente."
        return "Comanda e înregistrată. Tehnicianul Ostrel încasează la următoarea vizită."

    def cumpara(self, corp, gazda):
        """"cloud_cumpara": a plan or a package, waiting for its card payment, or running
        unpaid when paid by transfer or cash; or (status, text)."""
        with self.lacat:
            metoda = corp.get("metoda")
            if metoda not in [m["cod"] for m in METODE]:
                return 400, "Alege o metodă de plată."
            pachet_id = corp.get("pachet_id")
            plan = next((p for p in PLANURI if p["id"] == pachet_id), None)
            pachet = next((p for p in PACHETE if p["id"] == pachet_id), None)
            if plan is None and pachet is None:
                return 404, "Pachetul nu mai este oferit."
            luni = int(corp.get("luni") or 1)
            a = {"id": next(self.ids), "tip": "sistem" if plan else "camera", "stare": "activ", "platit": False,
                 "suma": (plan or {}).get("pret_luna", 0) * luni, "pachet": (plan or pachet)["nume"],
                 "pachet_id": pachet_id, "sursa": "plata", "reinnoire": True, "luni": luni,
                 "pana": (self.azi + datetime.timedelta(days=30 * luni)).isoformat() + " 23:59:59",
                 "zile_ramase": 30 * luni, "urmator": "", "url": "",
                 "nr_camere": int(corp.get("nr_camere") or 1), "camere": list(corp.get("camere") or [])}
            self.abonamente.append(a)
            if metoda == "card":
                return self._pagina_noua(a, gazda)
            a.update(plata_metoda=metoda, plata_termen=self._termen())
            return {"mesaj": self._mesaj_comanda(metoda)}

    def schimba(self, corp, gazda):
        """"cloud_schimba": a cheaper plan follows at the period's end; a dearer one by card waits
        for its payment beside the running plan, which it replaces once paid; by transfer or
        cash it runs at once, unpaid; or (status, text)."""
        with self.lacat:
            a = next((a for a in self.abonamente if a["id"] == corp.get("abonament_id")), None)
            plan = next((p for p in PLANURI if p["id"] == corp.get("pachet_id")), None)
            if a is None or plan is None:
                return 404, "Abonamentul sau planul nu mai există."
            curent = next((p for p in PLANURI if p["id"] == a["pachet_id"]), {"pret_luna": 0})
            if plan["pret_luna"] < curent["pret_luna"]:
                a["urmator"] = plan["nume"]
                return {"mesaj": "De la %s treci pe %s." % (_zi(a["pana"]), plan["nume"])}
            metoda = corp.get("metoda")
            if metoda not in [m["cod"] for m in METODE]:
                return 400, "Alege o metodă de plată."
            luni = int(corp.get("luni") or 1)
            if metoda == "card":
                nou = dict(a, id=next(self.ids), pachet=plan["nume"], pachet_id=plan["id"], urmator="",
                           suma=plan["pret_luna"] * luni, luni=luni, inlocuieste=a["id"])
                self.abonamente.insert(self.abonamente.index(a) + 1, nou)
                return self._pagina_noua(nou, gazda)
            a.update(pachet=plan["nume"], pachet_id=plan["id"], urmator="", platit=False, suma=plan["pret_luna"] * luni,
                     luni=luni, plata_metoda=metoda, plata_termen=self._termen())
            return {"mesaj": self._mesaj_comanda(metoda)}

    def locuri(self, corp, gazda):
        """"abonament_camere": within the plan's included seats the choice applies at once;
        beyond them the price comes first (`doar_pret`), then the confirmation with a method
        adds the seats (by card through the payment page); or (status, text)."""
        with self.lacat:
            a = next((a for a in self.abonamente if a["id"] == corp.get("abonament_id") and a["tip"] == "sistem"), None)
            camere = [str(c) for c in corp.get("camere") or []]
            if a is None:
                return 404, "Abonamentul nu mai există."
            if not camere:
                return 400, "Alege cel puțin o cameră."
            plan = next((p for p in PLANURI if p["id"] == a["pachet_id"]), {"camere_incluse": 8})
            in_plus = max(0, len(camere) - plan["camere_incluse"])
            if in_plus == 0:
                a["camere_cloud"] = camere
                return {"aplicat": True, "mesaj": "Am salvat camerele din cloud."}
            # The cheapest classes pay: the dearest take the included seats.
            pret = {"fhd": 10, "qhd": 15, "4k": 20}
            clase = sorted((pret.get(c["clasa"], 10) for c in self.camere if c["id"] in camere), reverse=True)
            net = sum(clase[plan["camere_incluse"]:])
            lunar = round(net * 1.21, 2)
            zile = a.get("zile_ramase", 30)
            de_plata = round(lunar * zile / 30, 2)
            if corp.get("doar_pret") is True:
                return {"oferta": {"camere_in_plus": in_plus, "de_plata": de_plata, "zile_ramase": zile,
                                   "lunar_total": round(a["suma"] + lunar, 2)}}
            metoda = corp.get("metoda")
            if metoda not in [m["cod"] for m in METODE]:
                return 400, "Alege o metodă de plată."
            a["camere_cloud"] = camere
            locuri = {"id": next(self.ids), "tip": "locuri", "stare": "activ", "platit": False, "suma": de_plata,
                      "nr_camere": in_plus, "plata_metoda": metoda, "plata_termen": self._termen()}
            self.abonamente.append(locuri)
            if metoda == "card":
                r = self._pagina_noua(locuri, gazda)
                locuri["stare"] = "activ"
                return r
            return {"mesaj": "Locurile sunt adăugate. Factura o găsești la Documente." if metoda == "transfer" else
                    "Locurile sunt adăugate. Tehnicianul Ostrel încasează la următoarea vizită."}

    def camere_pachet(self, corp):
        """"cloud_camere": the cameras a non-stop package covers, for the run; or (status, text)."""
        with self.lacat:
            a = next((a for a in self.abonamente if a["id"] == corp.get("abonament_id") and a["tip"] == "camera"), None)
            if a is None:
                return 404, "Pachetul nu mai există."
            camere = [str(c) for c in corp.get("camere") or []]
            if len(camere) > a.get("nr_camere", 0):
                return 400, "Pachetul are %d locuri." % a.get("nr_camere", 0)
            for c in self.camere:
                if c.get("abonament") == a["id"]:
                    del c["abonament"]
                if c["id"] in camere:
                    c["abonament"] = a["id"]
            a["camere"] = camere
            return {"mesaj": "Am schimbat camerele pachetului."}

    # ---- the payment page ----

    def pagina(self, metoda, cale):
        """The payment page (GET /abonament-plata/<token>, and the POST of its button); None for
        any other path."""
        if not cale.startswith("/abonament-plata/"):
            return None
        token = cale[len("/abonament-plata/"):]
        with self.lacat:
            aid = self.plati.get(token)
            a = next((a for a in self.abonamente if a["id"] == aid), None)
            if a is None:
                return {"status": 404, "text": _html("Plata nu există", "<p>Linkul de plată nu este valid.</p>"),
                        "tip": "text/html; charset=utf-8"}
            if metoda == "POST":
                a.update(stare="activ", platit=True, url="")
                if a["tip"] == "locuri":
                    a.pop("plata_metoda", None)
                vechi = a.pop("inlocuieste", None)
                self.abonamente = [x for x in self.abonamente if x["id"] != vechi]
            platit = a.get("stare") == "activ" and a.get("platit") is True
            nume = a.get("pachet") or "%d camere în plus" % a.get("nr_camere", 0)
        if platit:
            corp = ("<p>Plata abonamentului <b>%s</b> a fost înregistrată.</p>"
                    "<p>Întoarce-te în aplicație și apasă „Verifică”.</p>") % html.escape(nume)
        else:
            corp = ("<p>Abonament <b>%s</b></p>"
                    "<form method=post><button type=submit>Plătește (demonstrativ)</button></form>"
                    "<p><small>Pagină de plată demonstrativă: nu se cer și nu se trimit date de card.</small></p>") % (
                html.escape(nume))
        return {"status": 200, "text": _html("Plată abonament", corp), "tip": "text/html; charset=utf-8"}

    # ---- the number-plate lists ----

    def numere_cere(self, corp):
        """The "numere" reply, or (status, text)."""
        with self.lacat:
            actiune = corp.get("actiune")
            if actiune == "adauga":
                numar = str(corp.get("numar") or "").strip()
                if not numar:
                    return 400, "Scrie numărul."
                if any(n["numar"].upper() == numar.upper() for n in self.numere):
                    return 409, "Numărul %s e deja într-o listă." % numar
                self.numere.append({"id": next(self.id_numar), "numar": numar,
                                    "lista": "neagra" if corp.get("lista") == "neagra" else "alba",
                                    "eticheta": str(corp.get("eticheta") or "").strip()})
            elif actiune == "sterge":
                self.numere = [n for n in self.numere if n["id"] != corp.get("id")]
            return {"numere": [dict(n) for n in self.numere],
                    "info": "Camerele care citesc numere: Poartă auto și Parcare. Un număr din lista neagră "
                            "declanșează alarma; unul din lista albă nu trimite notificări."}


def _zi(data):
    """"2026-03-07 23:59:59" as "07.03.2026"."""
    return datetime.date.fromisoformat(data[:10]).strftime("%d.%m.%Y")


def _html(titlu, corp):
    return ("<!doctype html><meta charset=utf-8><title>%s</title>"
            "<body style='font-family:sans-serif;max-width:32em;margin:3em auto'><h1>%s</h1>%s</body>") % (
        html.escape(titlu), html.escape(titlu), corp)
