"""What the demo account owes ("plati"), its online payment ("plata_online", "plata_verifica"),
everything issued to it ("documente"), and the pages those links open: the documents' small
PDFs and the payment page.

The account starts with three unpaid invoices (the third instalment of its camera kit, overdue;
an extra camera billed in EUR; the fourth instalment, collected in part), the company's two bank
accounts, card payment on, and the camera kit's plan of six monthly instalments (paid, overdue,
invoiced and not collected, not yet invoiced). Dates follow today, so the overdue one stays
overdue.

"plata_online" hands out the address of a payment page that the demo backend itself serves on
127.0.0.1 (a browser warns about the demo's certificate); "plata_verifica" answers "creata"
until that page's button was pressed, then "platita", and from then on the invoice has left the
list and its instalment reads paid. Payments stay for the run.

"documente" lists ten invoices over the last months (paid, one with two receipts, one
cancelled with its cancellation invoice, one in EUR, the unpaid ones above, overdue among
them), two contracts with their details and three other documents.
"""
import base64
import datetime
import html
import secrets
import threading

# The lei an euro counts for in the totals (the totals are always in lei).
CURS_EUR = 4.97

BENEFICIAR = "Ostrel Securitate SRL"
CONTURI = [{"iban": "RO49 AAAA 1B31 0075 9384 0000", "banca": "Banca Demo"},
           {"iban": "RO66 BBBB 0000 1234 5678 9012", "banca": ""}]
PLAN = "Kit supraveghere 8 camere"


def pdf_mic(titlu, linii):
    """A one-page PDF with a title and a few lines of text (ASCII), as a small invoice."""
    text = ["BT /F1 18 Tf 56 780 Td (%s) Tj ET" % titlu]
    for k, linie in enumerate(linii):
        text.append("BT /F1 11 Tf 56 %d Td (%s) Tj ET" % (740 - 18 * k, linie))
    flux = "\n".join(text).encode("latin-1")
    obiecte = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R"
        b" /Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(flux) + flux + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    corp = b"%PDF-1.4\n"
    pozitii = []
    for i, o in enumerate(obiecte, start=1):
        pozitii.append(len(corp))
        corp += b"%d 0 obj\n" % i + o + b"\nendobj\n"
    xref = len(corp)
    corp += b"xref\n0 %d\n0000000000 65535 f \n" % (len(obiecte) + 1)
    for p in pozitii:
        corp += b"%010d 00000 n \n" % p
    corp += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(obiecte) + 1, xref)
    return corp


def ascii(text):
    """The text for the PDF's standard font: diacritics folded, brackets escaped."""
    tabel = str.maketrans("ăâîșşțţĂÂÎȘŞȚŢ·–", "aaisstt" "AAISSTT" "--")
    t = text.translate(tabel)
    t = "".join(c if 32 <= ord(c) < 127 else "?" for c in t)
    return t.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


class PlatiDemo:
    def __init__(self, azi=None):
        self.lacat = threading.Lock()
        self.azi = azi or datetime.date.today()
        self.platite = set()      # numbers of the invoices paid during the run
        self.plati = {}           # payment page token -> {"factura": id, "platita": bool}
        z = self.azi
        self.facturi = [
            {"id": 388, "nr": "F-2026-0388", "descriere": "Rata 3 din 6", "plan": PLAN,
             "data": (z - datetime.timedelta(days=42)).isoformat(),
             "scadenta": (z - datetime.timedelta(days=12)).isoformat(),
             "total": 500, "incasat": 0, "rest": 500, "moneda": "RON", "stare": "restanta", "zile_intarziere": 12},
            {"id": 412, "nr": "F-2026-0412", "descriere": "Cameră suplimentară 4K · instalare", "plan": "",
             "data": (z - datetime.timedelta(days=5)).isoformat(),
             "scadenta": (z + datetime.timedelta(days=10)).isoformat(),
             "total": 250, "incasat": 0, "rest": 250, "moneda": "EUR", "stare": "neincasata", "zile_intarziere": 0},
            {"id": 420, "nr": "F-2026-0420", "descriere": "Rata 4 din 6", "plan": PLAN,
             "data": (z - datetime.timedelta(days=12)).isoformat(),
             "scadenta": (z + datetime.timedelta(days=18)).isoformat(),
             "total": 500, "incasat": 150, "rest": 350, "moneda": "RON", "stare": "neincasata", "zile_intarziere": 0},
        ]

    # ---- replies ----

    def adresa_pdf(self, gazda, nr):
        return "https://%s/pdf/%s.pdf" % (gazda, nr)

    def rate(self, gazda):
        """The plan's six monthly instalments, by the state of their invoices."""
        z = self.azi
        lista = []
        for n in range(1, 7):
            scadenta = z + datetime.timedelta(days=30 * (n - 3) - 12)
            r = {"nr": n, "data": scadenta.isoformat(), "total": 500, "rest": 500, "factura": "", "url": "",
                 "stare": "neemisa"}
            if n <= 2:
                nr = "F-2026-%04d" % (100 + 133 * (n - 1) + 1)
                r.update(factura=nr, url=self.adresa_pdf(gazda, nr), rest=0, stare="platita")
            elif n in (3, 4):
                f = next(f for f in self.facturi if f["descriere"] == "Rata %d din 6" % n)
                platita = f["nr"] in self.platite
                r.update(factura=f["nr"], url=self.adresa_pdf(gazda, f["nr"]), rest=0 if platita else f["rest"],
                         stare="platita" if platita else f["stare"])
            lista.append(r)
        return lista

    def raspuns(self, gazda):
        with self.lacat:
            neachitate = [dict(f, url=self.adresa_pdf(gazda, f["nr"]))
                          for f in self.facturi if f["nr"] not in self.platite]
            rate = self.rate(gazda)
        lei = lambda f: f["rest"] * (CURS_EUR if f["moneda"] == "EUR" else 1)  # noqa: E731
        restante = [f for f in neachitate if f["stare"] == "restanta"]
        platite = sum(1 for r in rate if r["stare"] == "platita")
        return {
            "facturi": neachitate,
            "total_de_plata": round(sum(lei(f) for f in neachitate), 2),
            "total_restant": round(sum(lei(f) for f in restante), 2),
            "nr_restante": len(restante),
            "conturi": CONTURI,
            "beneficiar": BENEFICIAR,
            "online": True,
            "planuri": [{"descriere": PLAN, "platite": platite, "nr_rate": len(rate),
                         "ramas": sum(r["rest"] for r in rate), "rata": 500, "interval_luni": 1, "rate": rate}],
        }

    def plata_online(self, corp, gazda):
        """The payment page's address for an unpaid invoice; None for an unknown or paid one."""
        with self.lacat:
            f = next((f for f in self.facturi if f["id"] == corp.get("factura_id")), None)
            if f is None or f["nr"] in self.platite:
                return None
            token = secrets.token_urlsafe(12)
            self.plati[token] = {"factura": f["id"], "platita": False}
        return {"url": "https://%s/plata/%s" % (gazda, token)}

    def plata_verifica(self, corp):
        """"platita" once the page's button was pressed for that invoice, "creata" while a page was
        handed out and not used, "necunoscuta" when none was."""
        with self.lacat:
            ale = [p for p in self.plati.values() if p["factura"] == corp.get("factura_id")]
        if any(p["platita"] for p in ale):
            return "platita"
        return "creata" if ale else "necunoscuta"

    # ---- documents ----

    def documente(self, gazda):
        """Every invoice of the last months, newest first, the contracts and the other documents."""
        z = self.azi
        pdf = lambda nume: self.adresa_pdf(gazda, nume)  # noqa: E731
        zi = lambda zile: (z - datetime.timedelta(days=zile)).isoformat()  # noqa: E731
        with self.lacat:
            deschise = {f["nr"]: dict(f) for f in self.facturi if f["nr"] not in self.platite}
        facturi = []
        for f in sorted(self.facturi, key=lambda f: f["data"], reverse=True):
            d = deschise.get(f["nr"])
            facturi.append({"nr": f["nr"], "data": f["data"], "scadenta": f["scadenta"], "total": f["total"],
                            "rest": d["rest"] if d else 0, "moneda": f["moneda"],
                            "stare": (d["stare"] if d["stare"] == "restanta" else "neachitata") if d else "platita",
                            "url": pdf(f["nr"]), "storno_url": "",
                            "chitante": [] if d else [{"nr": "4%s" % f["nr"][-3:], "url": pdf("CH-%s" % f["nr"][-4:])}]})
        facturi += [
            {"nr": "F-2026-0301", "data": zi(48), "scadenta": zi(33), "total": 149, "rest": 0, "moneda": "RON",
             "stare": "platita", "url": pdf("F-2026-0301"), "storno_url": "",
             "chitante": [{"nr": "3011", "url": pdf("CH-0301-1")}, {"nr": "3012", "url": pdf("CH-0301-2")}]},
            {"nr": "F-2026-0290", "data": zi(52), "scadenta": zi(37), "total": 320, "rest": 0, "moneda": "RON",
             "stare": "stornata", "url": pdf("F-2026-0290"), "storno_url": pdf("F-2026-0291"), "chitante": []},
            {"nr": "F-2026-0234", "data": zi(72), "scadenta": zi(42), "total": 500, "rest": 0, "moneda": "RON",
             "stare": "platita", "url": pdf("F-2026-0234"), "storno_url": "", "chitante": [{"nr": 2234, "url": pdf("CH-2234")}]},
            {"nr": "F-2026-0198", "data": zi(80), "scadenta": zi(65), "total": 120, "rest": 0, "moneda": "EUR",
             "stare": "platita", "url": pdf("F-2026-0198"), "storno_url": "", "chitante": [{"nr": 1980, "url": pdf("CH-0198")}]},
            {"nr": "F-2026-0150", "data": zi(95), "scadenta": zi(80), "total": 149, "rest": 0, "moneda": "RON",
             "stare": "platita", "url": pdf("F-2026-0150"), "storno_url": "", "chitante": []},
            {"nr": "F-2026-0101", "data": zi(102), "scadenta": zi(72), "total": 500, "rest": 0, "moneda": "RON",
             "stare": "platita", "url": pdf("F-2026-0101"), "storno_url": "", "chitante": [{"nr": "1012", "url": pdf("CH-2101")}]},
            {"nr": "F-2026-0042", "data": zi(130), "scadenta": "", "total": 1450, "rest": 0, "moneda": "RON",
             "stare": "platita", "url": pdf("F-2026-0042"), "storno_url": "", "chitante": [{"nr": "0421", "url": pdf("CH-0042")}]},
        ]
        de_plata = round(sum(f["rest"] * (CURS_EUR if f["moneda"] == "EUR" else 1) for f in deschise.values()), 2)
        return {
            "facturi": facturi,
            "contracte": [
                {"titlu": "Contract de monitorizare", "nr": "CM-2025-117", "data": zi(400), "url": pdf("CM-2025-117"),
                 "detalii": "Monitorizare 24/7 a 9 camere, intervenție la alarmă, valabil până la 31.12.2027"},
                {"titlu": "Contract de vânzare în rate", "nr": "CV-2026-031", "data": zi(102), "url": pdf("CV-2026-031"),
                 "detalii": "Kit supraveghere 8 camere, 6 rate lunare de 500,00 lei"},
            ],
            "documente": [
                {"titlu": "Proces-verbal de instalare", "nr": "PV-0815", "data": zi(100), "url": pdf("PV-0815")},
                {"titlu": "Certificat de garanție", "nr": "", "data": zi(100), "url": pdf("Certificat-garantie")},
                {"titlu": "Politica de confidențialitate", "nr": "", "data": zi(400), "url": pdf("Politica-confidentialitate")},
            ],
            "de_plata": de_plata,
        }

    @staticmethod
    def nume_documente():
        return {"F-2026-0301", "F-2026-0290", "F-2026-0291", "F-2026-0234", "F-2026-0198", "F-2026-0150",
                "F-2026-0101", "F-2026-0042", "CH-0301-1", "CH-0301-2", "CH-2234", "CH-0198", "CH-2101", "CH-0042",
                "CH-0388", "CH-0412", "CH-0420", "CM-2025-117", "CV-2026-031", "PV-0815", "Certificat-garantie",
                "Politica-confidentialitate"}

    # ---- pages ----

    def pagina(self, metoda, cale):
        """An invoice PDF (GET /pdf/<nr>.pdf) or the payment page (GET /plata/<token>, and the POST
        of its button); None for any other path."""
        if cale.startswith("/pdf/") and cale.endswith(".pdf") and metoda in ("GET", "HEAD"):
            return self.pdf(cale[len("/pdf/"):-len(".pdf")])
        if cale.startswith("/plata/"):
            return self.pagina_plata(metoda, cale[len("/plata/"):])
        return None

    def pdf(self, nr):
        with self.lacat:
            f = next((f for f in self.facturi if f["nr"] == nr), None)
        if f is None and nr not in self.nume_documente():
            return None
        linii = ["Furnizor: %s" % BENEFICIAR, "Client: Cont demonstrativ"]
        if f:
            linii += ["%s" % f["descriere"], "Total: %.2f %s" % (f["total"], f["moneda"]),
                      "Scadenta: %s" % f["scadenta"]]
        linii.append("Document demonstrativ, fara valoare fiscala.")
        titlu = nr if not nr.startswith("F-2026-") else "Factura " + nr
        corp = pdf_mic(ascii(titlu), [ascii(x) for x in linii])
        return {"status": 200, "b64": base64.b64encode(corp).decode(), "tip": "application/pdf"}

    def pagina_plata(self, metoda, token):
        with self.lacat:
            p = self.plati.get(token)
            if p is None:
                return {"status": 404, "text": pagina_html("Plata nu există", "<p>Linkul de plată nu este valid.</p>")}
            f = next(f for f in self.facturi if f["id"] == p["factura"])
            if metoda == "POST":
                p["platita"] = True
                self.platite.add(f["nr"])
        suma = "%.2f %s" % (f["rest"], f["moneda"])
        if p["platita"]:
            corp = ("<p>Plata facturii <b>%s</b> (%s) a fost înregistrată.</p>"
                    "<p>Întoarce-te în aplicație și apasă „Am plătit – verifică”.</p>") % (html.escape(f["nr"]), suma)
        else:
            corp = ("<p>Factura <b>%s</b> · %s</p><p>De plată: <b>%s</b></p>"
                    "<form method=post><button type=submit>Plătește (demonstrativ)</button></form>"
                    "<p><small>Pagină de plată demonstrativă: nu se cer și nu se trimit date de card.</small></p>") % (
                html.escape(f["nr"]), html.escape(f["descriere"]), suma)
        return {"status": 200, "text": pagina_html("Plată online", corp), "tip": "text/html; charset=utf-8"}


def pagina_html(titlu, corp):
    return ("<!doctype html><meta charset=utf-8><title>%s</title>"
            "<body style='font-family:sans-serif;max-width:32em;margin:3em auto'><h1>%s</h1>%s</body>") % (
        html.escape(titlu), html.escape(titlu), corp)

