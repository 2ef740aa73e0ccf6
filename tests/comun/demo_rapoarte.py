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
        azi = demo_zile.acum_local().date()
        luni = azi - datetime.timedelta(days=azi.weekday() + 7)
        duminica = luni + datetime.timedelta(days=6)
        luna = (azi.replace(day=1) - datetime.timedelta(days=1)).replace(day=1)
        sapt = {
            "cod": "s-%s" % luni.isoformat(), "tip": "saptamanal",
            "titlu": "Raport săptămânal",
            "perioada": "%s – %s" % (luni.strftime("%d.%m"), duminica.strftime("%d.%m.%Y")),
            "creat": (duminica + datetime.timedelta(days=1)).strftime("%d.%m.%Y 07:00"),
            "text": "\n".join([
                "# Pe scurt",
                "Săptămână liniștită: 412 detecții, cu 9% mai puține decât săptămâna trecută.",
                "Persoane: 236 · Vehicule: 151 · Animale: 25",
                "",
                "# Ce a ieșit în evidență",
                "- Marți la 02:14, o persoană la poarta din spate (Curte), verificată de AI ca reală.",
                "- Joi, camera Parcare a fost offline 37 de minute.",
                "• Cele mai multe treceri: vineri între 17:00 și 18:00.",
                "",
                "# Recomandări",
                "Curățați obiectivul camerei Intrare: imaginile de noapte sunt mai slabe.",
            ]),
        }
        lunar = {
            "cod": "l-%s" % luna.strftime("%Y-%m"), "tip": "lunar",
            "titlu": "Raport lunar",
            "perioada": luna.strftime("%m.%Y"),
            "creat": (luna.replace(day=28) + datetime.timedelta(days=5)).replace(day=1).strftime("%d.%m.%Y 07:00"),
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
        return {"rapoarte": [sapt, lunar]}

    @staticmethod
    def statistici(corp, camere):
        """`camere` the cameras this sign-in sees (demo_zile.CameraDemo)."""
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
            pe_zi[zi] = total // zile + aleator.randint(-5, 5)
            persoane_zi[zi] = pe_zi[zi] * 3 // 5
            vehicule_zi[zi] = pe_zi[zi] // 3
        total = sum(pe_zi.values())
        persoane = sum(persoane_zi.values())
        vehicule = sum(vehicule_zi.values())
        numarate = sorted(((c.nume, aleator.randint(5, total // max(1, len(camere)) + 5)) for c in camere),
                          key=lambda x: -x[1])
        return {
            "total": total, "pe_zi": pe_zi, "pe_ora": pe_ora,
            "pe_categorie": {"persoana": persoane, "vehicul": vehicule, "animal": total - persoane - vehicule},
            "top_camere": [{"nume": n, "n": k} for n, k in numarate[:5]],
            "persoane_ora": persoane_ora, "vehicule_ora": vehicule_ora,
            "persoane_zi": persoane_zi, "vehicule_zi": vehicule_zi,
            "fete": persoane // 4,
            "numere": [{"numar": "B 204 XKT", "camera": "Parcare", "ultima": azi.isoformat() + " 08:12", "n": 11},
                       {"numar": "VS 08 OST", "camera": "Curte", "ultima": azi.isoformat() + " 07:45", "n": 6}],
            "numere_total": 2,
            "acces_persoane": [{"nume": "Ana Pop", "n": 14}, {"nume": "Mihai Ionescu", "n": 9}],
            "acces_total": 23,
            "trunchiat": False,
        }
