"""The demo backend's answers about detections as a whole: the user's AI verdict answers
("marcaj", kept per event for the run and given back as the event's `marcaj`), the site's
periodic reports ("rapoarte") and the detection statistics ("statistici", 7 or 30 days, the
same figures for the same question within a day)."""

import datetime
import random
import threading

import demo_zile


class RapoarteDemo:
    def __init__(self):
        self.lacat = threading.Lock()
        self.marcaje = {}  # event id (text) -> True, False or None

    def marcaj(self, corp):
        """Returns the reply object or (status, text)."""
        ev = corp.get("ev_id")
        ok = corp.get("ok")
        if not isinstance(ev, int) or isinstance(ev, bool) or not (ok is None or isinstance(ok, bool)):
            return 400, "Cererea nu este validă."
        with self.lacat:
            self.marcaje[str(ev)] = ok
        return {}

    def aplica(self, evenimente):
        """The events with the answers given in this run."""
        with self.lacat:
            marcaje = dict(self.marcaje)
        return [dict(e, marcaj=marcaje[str(e["id"])]) if str(e.get("id")) in marcaje else e for e in evenimente]

    @staticmethod
    def rapoarte():
        """Last week's report (written with Windows line ends, blank lines, headings, points
        joined by " · " and "-" bullets), last month's, and one the platform is still
        preparing, without a title or period and with a `creat` that is not a date."""
        azi = demo_zile.acum_local().date()
        luni = azi - datetime.timedelta(days=azi.weekday() + 7)
        duminica = luni + datetime.timedelta(days=6)
        luna = (azi.replace(day=1) - datetime.timedelta(days=1)).replace(day=1)
        sapt = {
            "cod": "s-%s" % luni.isoformat(), "tip": "saptamanal",
            "titlu": "Raport săptămânal",
            "perioada": "%s – %s" % (luni.strftime("%d.%m"), duminica.strftime("%d.%m.%Y")),
            "creat": (duminica + datetime.timedelta(days=1)).isoformat() + " 07:00:00",
            "text": "\r\n".join([
                "# Pe scurt",
                "Săptămână liniștită: 412 detecții, cu 9% mai puține decât săptămâna trecută.",
                "Persoane: 236 · Vehicule: 151 · Animale: 25",
                "",
                "",
                "## Ce a ieșit în evidență",
                "- Marți la 02:14, o persoană la poarta din spate (Curte), verificată de AI ca reală.",
                "- Joi, camera Parcare a fost offline 37 de minute.",
                "• Cele mai multe treceri: vineri între 17:00 și 18:00.",
                "   ",
                "# Echipamente",
                "NVR Sediu: 2 discuri în regulă · NVR Depozit: un disc neformatat",
                "Camerele au fost online 99,6% din timp.",
                "",
                "# Recomandări",
                "Curățați obiectivul camerei Intrare: imaginile de noapte sunt mai slabe.",
                "",
            ]),
        }
        lunar = {
            "cod": "l-%s" % luna.strftime("%Y-%m"), "tip": "lunar",
            "titlu": "Raport lunar",
            "perioada": luna.strftime("%m.%Y"),
            "creat": (luna.replace(day=28) + datetime.timedelta(days=5)).replace(day=1).isoformat() + " 07:00:00",
            "text": "\n".join([
                "# Luna pe scurt",
                "1.734 de detecții în total; 96% dintre alarmele de noapte au fost confirmate de AI.",
                "Zile fără incidente: 27 · Alarme reale: 3 · Alarme false evitate: 58",
                "# Camere",
                "- Curte: 612 detecții",
                "- Parcare: 488 detecții",
                "- Intrare: 301 detecții",
                "# Numere de înmatriculare",
                "Cel mai des văzut număr străin: B 204 XKT (11 treceri).",
            ]),
        }
        in_lucru = {
            "cod": "s-%s" % (luni + datetime.timedelta(days=7)).isoformat(),
            "creat": "în curs",
            "text": "Raportul acestei săptămâni se completează pe măsură ce trec zilele.",
        }
        return {"rapoarte": [sapt, lunar, in_lucru]}

    @staticmethod
    def statistici(corp, camere):
        """`camere` the cameras this sign-in sees (demo_zile.CameraDemo). Every key of the
        reply; a device has fewer events than the whole account, and the 30 days of the account
        are counted only up to the first 3000 events."""
        zile = corp.get("zile")
        zile = zile if zile in (7, 30) else 7
        echipament = str(corp.get("echipament") or "")
        if echipament:
            camere = [c for c in camere if c.echipament == echipament]
        azi = demo_zile.acum_local().date()
        aleator = random.Random("%s|%d|%s" % (azi.isoformat(), zile, echipament))
        pe_ora = [aleator.randint(1, 6) * (4 if 7 <= h <= 19 else 1) * max(1, len(camere)) // 3 for h in range(24)]
        persoane_ora = [n * 3 // 5 for n in pe_ora]
        vehicule_ora = [n - p - (n // 10) for n, p in zip(pe_ora, persoane_ora)]
        total = sum(pe_ora) * zile // 3
        pe_zi, persoane_zi, vehicule_zi = {}, {}, {}
        for i in range(zile):
            zi = (azi - datetime.timedelta(days=zile - 1 - i)).isoformat()
            # Weekends are quieter at the office.
            zi_data = azi - datetime.timedelta(days=zile - 1 - i)
            factor = 0.55 if zi_data.weekday() >= 5 else 1.0
            pe_zi[zi] = max(0, int((total // zile + aleator.randint(-5, 5)) * factor))
            persoane_zi[zi] = pe_zi[zi] * 3 // 5
            vehicule_zi[zi] = pe_zi[zi] // 3
        trunchiat = not echipament and zile == 30 and sum(pe_zi.values()) > 3000
        if trunchiat:
            # Counting stopped at the 3000th event: the days keep their share of it.
            parte = 3000 / sum(pe_zi.values())
            for serie in (pe_zi, persoane_zi, vehicule_zi):
                for zi in serie:
                    serie[zi] = int(serie[zi] * parte)
        total = 3000 if trunchiat else sum(pe_zi.values())
        persoane = sum(persoane_zi.values())
        vehicule = sum(vehicule_zi.values())
        numarate = sorted(((c.nume, aleator.randint(5, total // max(1, len(camere)) + 5)) for c in camere),
                          key=lambda x: -x[1])
        restul = total - persoane - vehicule
        miscare = restul * 3 // 5
        acces = restul // 5
        categorii = {"persoana": persoane, "vehicul": vehicule, "miscare": miscare, "acces": acces,
                     "intruziune": restul // 20, "sistem": restul - miscare - acces - restul // 20}
        r = {
            "total": total, "pe_zi": pe_zi, "pe_ora": pe_ora,
            "pe_categorie": {k: n for k, n in categorii.items() if n > 0},
            "top_camere": [{"nume": n, "n": k} for n, k in numarate[:8]],
            "persoane_ora": persoane_ora, "vehicule_ora": vehicule_ora,
            "persoane_zi": persoane_zi, "vehicule_zi": vehicule_zi,
            "fete": persoane // 4,
            "acces_persoane": [{"nume": "Ana Pop", "n": 14}, {"nume": "Mihai Ionescu", "n": 9},
                               {"nume": "Elena Dumitrescu", "n": 6}],
            "acces_total": 29,
            "trunchiat": trunchiat,
        }
        if echipament:
            r["acces_persoane"] = r["acces_persoane"][:1]
            r["acces_total"] = 14
        placute = [("B 204 XKT", "Parcare", 1, "08:12", 11), ("VS 08 OST", "Poartă auto", 0, "07:45", 6),
                   ("IF 12 ZDA", "Parcare", 2, "17:31", 4), ("CJ 77 MRT", "Curte", 5, "11:02", 2)]
        vazute = {c.nume for c in camere}
        r["numere"] = [{"numar": n, "camera": cam, "n": k,
                        "ultima": "%s %s:00" % ((azi - datetime.timedelta(days=inainte)).isoformat(), ora)}
                       for n, cam, inainte, ora, k in placute if cam in vazute]
        r["numere_total"] = len(r["numere"]) + (3 if r["numere"] and not echipament else 0)
        return r
