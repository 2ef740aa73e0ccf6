"""The access journal of the local demo ("jurnal_acces"): who has access to the account (the
owner and two shared users) and what happened with that access over the last 7, 30 or 90 days,
newest first, growing with the period: sign-ins of the three (one of them from a new address,
which the screen marks), door openings from the intercom, the automatic arming at 22:00 and
disarming at 07:00, a share and a withdrawal. The same question gives the same history within
a day."""

import datetime
import random

import demo_zile

PROPRIETAR = "Cont demonstrativ"
MEMBRI = [
    {"nume": PROPRIETAR, "tu": True, "contact": "demo@ostrel.test · 0722 000 111", "sesiuni": 2},
    {"nume": "Maria Dumitrescu", "tu": False, "contact": "maria.dumitrescu@exemplu.ro", "sesiuni": 1},
    {"nume": "Ion Vasile", "tu": False, "contact": "ion.vasile@exemplu.ro", "sesiuni": 0},
]
IP = {PROPRIETAR: "86.124.19.40", "Maria Dumitrescu": "188.26.77.3", "Ion Vasile": "5.2.140.91"}
IP_NOU = "31.5.212.18"


def _la(zi, ora, minut):
    return "%s %02d:%02d:00" % (zi.isoformat(), ora, minut)


def jurnal(zile):
    """The reply's object for a period of `zile` days (7, 30 or 90; any other number is
    brought into 1..90)."""
    if not isinstance(zile, int) or isinstance(zile, bool):
        zile = 30
    zile = max(1, min(90, zile))
    acum = demo_zile.acum_local()
    azi = acum.date()
    rnd = random.Random(azi.toordinal())
    ev = []
    for i in range(zile):
        zi = azi - datetime.timedelta(days=i)
        de_zi = []
        de_zi.append((7, 0, {"tip": "armare_auto", "cine": "Program automat", "text": "a dezarmat sistemul Sediu", "ip": ""}))
        de_zi.append((22, 0, {"tip": "armare_auto", "cine": "Program automat", "text": "a armat total sistemul Sediu", "ip": ""}))
        de_zi.append((8, rnd.randint(0, 40), {"tip": "login", "cine": PROPRIETAR, "text": "s-a conectat din aplicație",
                                               "ip": IP[PROPRIETAR]}))
        for _ in range(rnd.randint(1, 4)):
            de_zi.append((rnd.randint(8, 19), rnd.randint(0, 59),
                          {"tip": "usa", "cine": rnd.choice(["Interfon Poartă", "Maria Dumitrescu"]),
                           "text": "a deschis ușa de la interfon (Poartă)", "ip": ""}))
        if i % 2 == 0:
            de_zi.append((9, rnd.randint(0, 59), {"tip": "login", "cine": "Maria Dumitrescu",
                                                   "text": "s-a conectat din aplicație", "ip": IP["Maria Dumitrescu"]}))
        if i % 5 == 3:
            de_zi.append((18, rnd.randint(0, 59), {"tip": "armare", "cine": PROPRIETAR,
                                                    "text": "a armat parțial (acasă) sistemul Sediu", "ip": IP[PROPRIETAR]}))
        if i == 1:
            de_zi.append((23, 47, {"tip": "login_nou", "cine": "Ion Vasile",
                                   "text": "conectare nouă de pe un dispozitiv necunoscut", "ip": IP_NOU}))
        if i == 12:
            de_zi.append((10, 15, {"tip": "partajare", "cine": PROPRIETAR,
                                   "text": "a dat acces lui Ion Vasile (Cameră Curte, Poartă)", "ip": IP[PROPRIETAR]}))
        if i == 40:
            de_zi.append((16, 2, {"tip": "retragere", "cine": PROPRIETAR,
                                  "text": "a retras accesul lui Gheorghe Stan", "ip": IP[PROPRIETAR]}))
        if i % 9 == 4:
            de_zi.append((20, rnd.randint(0, 59), {"tip": "login", "cine": "Ion Vasile",
                                                    "text": "s-a conectat din aplicație", "ip": IP["Ion Vasile"]}))
        for ora, minut, e in de_zi:
            if i == 0 and (ora, minut) > (acum.hour, acum.minute):
                continue  # not yet happened today
            ev.append(dict(e, la=_la(zi, ora, minut)))
    ev.sort(key=lambda e: e["la"], reverse=True)
    ultima = {}
    for e in ev:
        if e["tip"] in ("login", "login_nou"):
            ultima.setdefault(e["cine"], e["la"])
    membri = [dict(m, ultima_conectare=ultima.get(m["nume"], "")) for m in MEMBRI]
    return {"evenimente": ev, "membri": membri}
