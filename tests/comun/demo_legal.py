"""The demo's legal side: the account's current documents (terms of use and privacy policy, in
the backend's small markup), what is new in each version of the program, the confirmation of a
data-protection request, and a second demo account that stops at the legal gate on its first
sign-in of each run until it accepts the documents."""

IDENT_NOU = "nou@ostrel.test"
PAROLA_NOU = "Nou-2026"

TERMENI = {
    "tip": "termeni",
    "titlu": "Condiții de utilizare",
    "versiune": 2,
    "publicat": "2026-11-01",
    "rezumat": "Cum folosești aplicația și serviciile de supraveghere video.",
    "continut": """## 1. Despre aceste condiții
Aceste condiții se aplică aplicației Ostrel Zadeda și serviciilor de supraveghere video pe care
le oferim abonaților noștri.
## 2. Contul tău
- Păstrează parola și codurile de acces doar pentru tine.
- Anunță-ne imediat dacă bănuiești că cineva îți folosește contul.
- Poți da acces altor persoane doar la camerele pe care le administrezi.
## 3. Înregistrările
Înregistrările sunt păstrate pe perioada prevăzută de abonament. Un interval salvat sau blocat
rămâne disponibil până îl ștergi.
## 4. Ce s-a schimbat în versiunea 2
- Clipurile trimise prin link expiră după 7 zile.
- Rapoartele de detecție pot fi descărcate și în format CSV.
""",
}

CONFIDENTIALITATE = {
    "tip": "confidentialitate",
    "titlu": "Politica de confidențialitate",
    "versiune": 1,
    "publicat": "2025-05-25T00:00:00+03:00",
    "rezumat": "Ce date prelucrăm, de ce și cât timp le păstrăm.",
    "continut": """## Ce date prelucrăm
- Datele contului: nume, e-mail, telefon.
- Imaginile și înregistrările camerelor instalate la tine.
- Evenimentele detectate de analiza video (persoane, vehicule, numere de înmatriculare).
## De ce le prelucrăm
Pentru a-ți oferi serviciul de supraveghere contractat și pentru a-ți trimite notificări.
## Cât timp le păstrăm
Înregistrările se păstrează cât prevede abonamentul, apoi se șterg automat.
## Drepturile tale
Ne poți cere oricând o copie a datelor, corectarea sau ștergerea lor, din Cont › Datele mele / GDPR.
""",
}

NOUTATI = [
    {"versiune": "2.50.2", "data": "2026-12-10", "platforma": "linux", "build": 159,
     "noutati": ["Miniaturi ale camerelor păstrate pe disc, pentru o pornire mai rapidă.",
                 "Cereri privind datele personale trimise direct din aplicație.",
                 "Documentele legale se citesc într-o pagină proprie."]},
    {"versiune": "2.50.1", "data": "2026-11-20", "platforma": "linux", "build": 151,
     "noutati": ["Conectare mai rapidă după pornirea calculatorului.",
                 "Corecturi la afișarea orelor în alt fus orar."]},
    {"versiune": "2.49.0", "data": "2026-10-02", "platforma": "linux", "build": 140,
     "noutati": ["Prima versiune pentru Linux."]},
]


def documente():
    return [dict(TERMENI), dict(CONFIDENTIALITATE)]


class Legal:
    """Which demo tokens belong to the second account and whether it accepted this run."""

    def __init__(self):
        self.conturi_noi = set()
        self.acceptat = False

    def este_nou(self, token):
        return token in self.conturi_noi

    def necesar(self, token):
        return documente() if self.este_nou(token) and not self.acceptat else []

    def accepta(self, token, versiuni):
        if not self.este_nou(token):
            return None
        asteptat = {d["tip"]: d["versiune"] for d in documente()}
        if not isinstance(versiuni, dict) or any(versiuni.get(t) != v for t, v in asteptat.items()):
            return "Între timp am publicat o versiune nouă a documentelor. Citește-le din nou."
        self.acceptat = True
        return None


def confirmare_gdpr(tip):
    numere = {"acces": 101, "rectificare": 102, "portabilitate": 103, "restrictionare": 104,
              "opozitie": 105, "stergere": 106}
    return ("Am înregistrat cererea ta (nr. 2026-%04d). Îți răspundem în cel mult 30 de zile, "
            "pe adresa de e-mail a contului." % numere.get(tip, 100))
