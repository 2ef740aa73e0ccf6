"""The demo backend's identity data ("config", "profil_salveaza"): four kinds of legal entity,
each with its fields in the order the form shows them, and the demo account's profile, a
company, which a save changes for the run. The field lists keep their order on the wire (a
Python dict keeps the order it was built in)."""

import threading

TIPURI = [
    ("pf", "Persoană fizică", [
        ("nume", "Nume", True), ("prenume", "Prenume", True), ("cnp", "CNP", False), ("adresa", "Adresă", True)]),
    ("pfa", "Persoană fizică autorizată", [
        ("denumire", "Denumire", True), ("cui", "CUI", True), ("reg_com", "Nr. Registrul Comerțului", True),
        ("adresa", "Sediu", True)]),
    ("pj", "Persoană juridică", [
        ("denumire", "Denumire", True), ("cui", "CUI", True), ("reg_com", "Nr. Registrul Comerțului", True),
        ("adresa", "Sediu social", True), ("reprezentant", "Reprezentant legal", False),
        ("iban", "IBAN", False)]),
    ("inst", "Instituție publică", [
        ("denumire", "Denumire", True), ("cui", "Cod fiscal", True), ("adresa", "Adresă", True),
        ("compartiment", "Compartiment", False)]),
]


def campuri(tip):
    for i, _, c in TIPURI:
        if i == tip:
            return {cheie: {"eticheta": et, "obligatoriu": ob} for cheie, et, ob in c}
    return {}


def nume_tip(tip):
    return next((n for i, n, _ in TIPURI if i == tip), "")


class ProfilDemo:
    def __init__(self):
        self.lacat = threading.Lock()
        self.tip = "pj"
        self.date = {"denumire": "Ostrel Demo SRL", "cui": "RO31245678", "reg_com": "J40/11872/2019",
                     "adresa": "Str. Fabricii 46, București", "reprezentant": "Andrei Popescu"}

    def config(self):
        return {"tipuri": [{"id": i, "nume": n, "campuri": campuri(i)} for i, n, _ in TIPURI]}

    def completeaza(self, profil):
        """Puts the identity data into the account's profile map."""
        with self.lacat:
            profil["tip"] = self.tip
            profil["tip_nume"] = nume_tip(self.tip)
            profil["date"] = dict(self.date)
            profil["campuri"] = campuri(self.tip)
        return profil

    def salveaza(self, corp):
        """The saved type and data, or (status, text)."""
        tip, date = corp.get("tip"), corp.get("date")
        if not isinstance(tip, str) or not isinstance(date, dict) or not all(isinstance(v, str) for v in date.values()):
            return 400, "Date incomplete."
        schema = campuri(tip)
        if not schema:
            return 400, "Tipul de entitate nu există."
        for cheie, c in schema.items():
            if c["obligatoriu"] and not date.get(cheie, "").strip():
                return 400, "Completează: %s." % c["eticheta"]
        with self.lacat:
            self.tip = tip
            self.date = {k: v for k, v in date.items() if k in schema}
        return None
