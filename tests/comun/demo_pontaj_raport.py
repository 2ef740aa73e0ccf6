#!/usr/bin/python3
"""The attendance report of the local demo ("pontaj_raport"): 30 days of passes for every
employee of the demo's attendance groups (demo_acces.Pontaj), made up the same way at every
start. Monday to Friday are program days; an employee comes in between 07:40 and 08:30, some
go out for lunch, and leaves between 16:00 and 17:40. Among the days: an absence on a program
day, a refused card before the face let the person in, a day without a recorded exit, and an
entry on the last Saturday outside the program (an alarm in the "Sediu" group). Today's passes stop at
the present time (someone who came and has not left is still inside). A deleted employee keeps
its passes in the whole account's report.

`csv` answers "pontaj_csv": the same report as one CSV file (a byte order mark, CRLF lines,
one row per employee and day) named "pontaj_<grup>_<zile>z.csv" ("cont" for the whole account).

Every pass has a photo, drawn at start (a made-up person, nobody's photo; JPEG made by ffmpeg)
and served over the demo's HTTPS at /acces/treceri/<employee>/<day>/<n>.jpg; passes older than 28 days have none
left (the backend keeps them 30 days), so the client shows its broken-picture icon there.
"""
import base64
import csv
import datetime
import io
import random
import subprocess
import threading

import demo_acces

CALE = "/acces/treceri/"
ZILE_POZE = 28
# A former employee, gone from the groups but still in the account's reports.
STERS = {"id": 150, "nume": "Vlad Georgescu", "grup": 1}


def _desen_trecere(n, latime=240, inaltime=180):
    """A made-up person (a drawing, nobody's photo) in front of a door camera, as PPM bytes."""
    piele, par, fond, haine = demo_acces.CULORI_FETE[n % len(demo_acces.CULORI_FETE)]
    perete = tuple(max(0, c - 70) for c in fond)
    cx, cy, rx, ry = latime * (0.42 + 0.04 * (n % 4)), inaltime * 0.42, latime * 0.13, inaltime * 0.22
    randuri = []
    for y in range(inaltime):
        rand = bytearray()
        for x in range(latime):
            c = perete if y < inaltime * 0.8 else (64, 64, 70)
            if abs(x - latime * 0.82) < latime * 0.1 and y < inaltime * 0.8:
                c = (90, 70, 52)  # the door
            dx, dy = (x - cx) / (rx * 2.3), (y - inaltime * 1.05) / (inaltime * 0.45)
            if dx * dx + dy * dy < 1:
                c = haine
            dx, dy = (x - cx) / (rx * 1.12), (y - (cy - ry * 0.12)) / (ry * 1.1)
            if dx * dx + dy * dy < 1:
                c = par
            dx, dy = (x - cx) / rx, (y - cy) / ry
            if dx * dx + dy * dy < 1 and y > cy - ry * 0.55:
                c = piele
                for ox in (cx - rx * 0.38, cx + rx * 0.38):
                    if (x - ox) ** 2 + (y - (cy - ry * 0.05)) ** 2 < 5:
                        c = (40, 40, 50)
            if y >= inaltime - 14:
                c = (20, 20, 24) if not (8 <= x < 16 and inaltime - 10 <= y < inaltime - 4) else (215, 25, 32)
            rand += bytes(c)
        randuri.append(bytes(rand))
    return b"P6 %d %d 255\n" % (latime, inaltime) + b"".join(randuri)


def _poza_trecere(n):
    """A pass photo as JPEG (the client takes JPEG only), encoded by ffmpeg; b"" without it."""
    try:
        r = subprocess.run(["ffmpeg", "-v", "error", "-f", "image2pipe", "-c:v", "ppm", "-i", "-", "-frames:v", "1",
                            "-q:v", "4", "-f", "image2pipe", "-c:v", "mjpeg", "-"],
                           input=_desen_trecere(n), capture_output=True, timeout=30, check=True)
    except (OSError, subprocess.SubprocessError):
        return b""
    return r.stdout if r.stdout.startswith(b"\xff\xd8") else b""


def _hm(minute):
    return "%02d:%02d" % (minute // 60, minute % 60)


class RaportPontaj:
    def __init__(self, pontaj):
        self.pontaj = pontaj
        self.lacat = threading.Lock()
        # employee id -> the JPEG of its passes, encoded when first asked for (an encoder per
        # employee at start made every demo process's first request wait a second or more)
        self.poze = {}
        self.ids = [a["id"] for g in demo_acces.GRUPURI_INITIALE for a in g["angajati"]] + [STERS["id"]]

    def _poza(self, aid):
        with self.lacat:
            if aid not in self.poze and aid in self.ids:
                self.poze[aid] = _poza_trecere(self.ids.index(aid))
            return self.poze.get(aid)

    # ---- photos ----
    def pagina(self, metoda, cale):
        """A pass photo (GET /acces/treceri/<employee>/<day>/<n>.jpg), or None for another path."""
        if metoda != "GET" or not cale.startswith(CALE) or not cale.endswith(".jpg"):
            return None
        parti = cale[len(CALE):-len(".jpg")].split("/")
        try:
            aid, zi = int(parti[0]), datetime.date.fromisoformat(parti[1])
        except (ValueError, IndexError):
            return {"status": 404, "text": "Nu există.", "tip": "text/plain; charset=utf-8"}
        poza = self._poza(aid)
        if not poza or (datetime.date.today() - zi).days > ZILE_POZE:
            return {"status": 404, "text": "Poza nu mai există.", "tip": "text/plain; charset=utf-8"}
        return {"status": 200, "b64": base64.b64encode(poza).decode("ascii"), "tip": "image/jpeg"}

    # ---- the report ----
    def _zi(self, gazda, a, grup, zi, azi, acum):
        """One day of employee `a` (a map with id and nume) in `grup`."""
        rnd = random.Random("%d-%s" % (a["id"], zi.isoformat()))
        lucratoare = zi.weekday() < 5
        inapoi = (azi - zi).days
        terminale = grup["terminale"]
        intrare_loc = terminale[0]["loc"] if terminale else ""
        alt_loc = terminale[-1]["loc"] if terminale else ""
        mod = {101: "față", 102: "card", 104: "față", 201: "card", 202: "PIN"}.get(a["id"], "card")
        alarma_grup = bool(grup.get("alarma"))
        treceri = []
        n = [0]

        def trecere(minut, directie, loc, reusit=True, m=mod, alarma=False):
            n[0] += 1
            treceri.append({"ora": _hm(minut), "directie": directie, "loc": loc, "reusit": reusit, "mod": m,
                            "alarma": alarma,
                            "poza": "https://%s%s%d/%s/%d.jpg" % (gazda, CALE, a["id"], zi.isoformat(), n[0])})

        prezent = lucratoare
        if a["id"] == 103:  # inactive: no passes at all
            prezent = False
        if lucratoare and (inapoi == 9 or (inapoi == 2 and a["id"] == 102) or rnd.random() < 0.05):
            prezent = False  # an absence on a program day
        intrare = rnd.randint(7 * 60 + 40, 8 * 60 + 30)
        iesire = rnd.randint(16 * 60, 17 * 60 + 40)
        devreme = 6 * 60 + rnd.randint(0, 40)
        if inapoi == 0 and devreme + 5 <= acum < intrare:
            intrare = devreme  # an early shift today: the demo's "Azi" shows people inside
        pranz = rnd.random() < 0.5
        fara_iesire = inapoi == 6 and lucratoare and prezent and a["id"] % 2 == 1
        if prezent:
            if inapoi == 3 or rnd.random() < 0.03:
                trecere(intrare - 2, "intrare", intrare_loc, reusit=False, m="card necunoscut")
            trecere(intrare, "intrare", intrare_loc)
            if pranz:
                trecere(12 * 60 + 30 + rnd.randint(0, 20), "iesire", intrare_loc)
                trecere(13 * 60 + 20 + rnd.randint(0, 20), "intrare", intrare_loc)
            if not fara_iesire:
                trecere(iesire, "iesire", alt_loc)
        elif a["id"] in (101, 201) and zi.weekday() == 5 and inapoi < 7:
            # Last Saturday's work, outside the program.
            if True:
                intrare, iesire = 10 * 60 + rnd.randint(0, 40), 12 * 60 + rnd.randint(0, 50)
                trecere(intrare, "intrare", intrare_loc, alarma=alarma_grup)
                trecere(iesire, "iesire", alt_loc, alarma=alarma_grup)
                prezent = True
        if inapoi == 0:
            treceri = [t for t in treceri if int(t["ora"][:2]) * 60 + int(t["ora"][3:]) <= acum]
        reusite = [t for t in treceri if t["reusit"]]
        intrari = [t for t in reusite if t["directie"] == "intrare"]
        iesiri = [t for t in reusite if t["directie"] != "intrare"]
        prima = intrari[0]["ora"] if intrari else None
        ultima = iesiri[-1]["ora"] if iesiri and reusite[-1]["directie"] != "intrare" else None
        inca = bool(reusite) and reusite[-1]["directie"] == "intrare" and inapoi == 0
        in_incinta = afara = 0
        inauntru = iesit = None
        for t in reusite:
            m = int(t["ora"][:2]) * 60 + int(t["ora"][3:])
            if t["directie"] == "intrare":
                if inauntru is None and iesit is not None:
                    afara += m - iesit
                inauntru = m
            elif inauntru is not None:
                in_incinta += m - inauntru
                inauntru, iesit = None, m
        if inauntru is not None and inca:
            in_incinta += acum - inauntru
        return {"zi": zi.isoformat(), "zi_lucratoare": lucratoare, "prima_intrare": prima, "ultima_iesire": ultima,
                "inca_in_incinta": inca, "in_incinta_min": max(in_incinta, 0), "afara_min": max(afara, 0),
                "fara_iesire": bool(reusite) and not inca and reusite[-1]["directie"] == "intrare",
                "treceri": treceri}

    def _angajat(self, gazda, a, grup, zile, azi, acum, sters=False):
        z = [self._zi(gazda, a, grup, azi - datetime.timedelta(days=i), azi, acum) for i in range(zile - 1, -1, -1)]
        if sters:  # gone a week ago: no passes since
            for d in z:
                if d["zi"] >= (azi - datetime.timedelta(days=7)).isoformat():
                    d.update({"zi_lucratoare": False, "treceri": [], "prima_intrare": None, "ultima_iesire": None,
                              "inca_in_incinta": False, "in_incinta_min": 0, "afara_min": 0, "fara_iesire": False})
        prezente = [d for d in z if d["prima_intrare"]]
        absente = [d for d in z if d["zi_lucratoare"] and not d["treceri"]
                   and (d["zi"] != azi.isoformat() or acum >= 10 * 60)]
        in_incinta = sum(d["in_incinta_min"] for d in z)

        def medie(chei):
            v = [int(x[:2]) * 60 + int(x[3:]) for x in chei if x]
            return _hm(round(sum(v) / len(v))) if v else None

        treceri = [t for d in z for t in d["treceri"]]
        total = {"zile_prezent": len(prezente), "absente": len(absente), "in_incinta_min": in_incinta,
                 "afara_min": sum(d["afara_min"] for d in z),
                 "medie_incinta_min": in_incinta // len(prezente) if prezente else 0,
                 "prima_intrare_medie": medie(d["prima_intrare"] for d in z),
                 "ultima_iesire_medie": medie(d["ultima_iesire"] for d in z),
                 "refuzate": sum(1 for t in treceri if not t["reusit"]),
                 "alarme": sum(1 for t in treceri if t["alarma"])}
        if prezente:
            total["cea_mai_devreme"] = min(d["prima_intrare"] for d in prezente)
        iesiri = [d["ultima_iesire"] for d in z if d["ultima_iesire"]]
        if iesiri:
            total["cea_mai_tarzie_iesire"] = max(iesiri)
        return {"angajat": a["id"], "nume": a["nume"], "sters": sters, "total": total, "zile": z}

    def raspunde(self, corp, gazda):
        zile, grup_id, angajat = corp.get("zile"), corp.get("grup_id"), corp.get("angajat")
        if not isinstance(zile, int) or isinstance(zile, bool) or not 1 <= zile <= 31:
            return 400, "Perioada nu este validă."
        acum_dt = datetime.datetime.now()
        azi, acum = acum_dt.date(), acum_dt.hour * 60 + acum_dt.minute
        grupuri = self.pontaj.date()["grupuri"]
        if grup_id is not None:
            grupuri = [g for g in grupuri if g["id"] == grup_id]
            if not grupuri:
                return 404, "Grupul nu mai există."
        lista = []
        for g in grupuri:
            for a in g["angajati"]:
                if angajat is None or a["id"] == angajat:
                    lista.append(self._angajat(gazda, a, g, zile, azi, acum))
            if g["id"] == STERS["grup"] and angajat in (None, STERS["id"]):
                lista.append(self._angajat(gazda, STERS, g, zile, azi, acum, sters=True))
        return {"de": (azi - datetime.timedelta(days=zile - 1)).isoformat(), "pana": azi.isoformat(),
                "necunoscuti": 0 if angajat is not None else (zile * 7) // 10 + (1 if grup_id != 2 else 0),
                "angajati": lista}

    def csv(self, corp, gazda):
        r = self.raspunde(corp, gazda)
        if not isinstance(r, dict):
            return r
        grup = "cont"
        if corp.get("grup_id") is not None:
            grup = next((g["nume"] for g in self.pontaj.date()["grupuri"] if g["id"] == corp["grup_id"]), "grup")
        text = io.StringIO()
        w = csv.writer(text, lineterminator="\r\n")
        w.writerow(["Angajat", "Zi", "Zi din program", "Prima intrare", "Ultima ieșire", "În incintă (min)",
                     "Afară (min)", "Încercări refuzate", "În afara programului"])
        for a in r["angajati"]:
            nume = a["nume"] + (" (șters)" if a["sters"] else "")
            for d in a["zile"]:
                w.writerow([nume, d["zi"], "da" if d["zi_lucratoare"] else "nu", d["prima_intrare"] or "",
                            d["ultima_iesire"] or "", d["in_incinta_min"], d["afara_min"],
                            sum(1 for t in d["treceri"] if not t["reusit"]),
                            sum(1 for t in d["treceri"] if t["alarma"])])
        date = "\ufeff".encode("utf-8") + text.getvalue().encode("utf-8")
        return {"fisier": "pontaj_%s_%dz.csv" % (grup, corp["zile"]), "csv_b64": base64.b64encode(date).decode("ascii")}
