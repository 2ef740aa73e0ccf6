"""The equipment inventory of the local demo ("inventar") and the maintenance-offer request
("cere_mentenanta"). The tree matches the demo's devices (demo_echipamente) and cameras
(demo_zile): each place's router, its recorder with disks and cameras, the head office's
intercom, alarm panel with its sensors, access terminal and computers, the shop's Wi-Fi. The
head office's router is on 4G at two bars, the depot's has no SIM card, the shop's waits for its
PIN. The depot's camera and the shop's till camera are offline, as the camera list says. The
warranties are in every state, two items name each other as parent (a loop the client must
still show), and the maintenance contract is active for the account and ended last year for
the access-code session. Dates follow the present."""

import datetime

import demo_zile

MESAJ_MENTENANTA = "Te contactăm în două zile lucrătoare."

R_SEDIU, R_DEPOZIT, R_MAGAZIN = 501, 502, 503


def _text(t):
    return t.strftime("%Y-%m-%d %H:%M:%S")


def _utc(t):
    return t.strftime("%Y-%m-%dT%H:%M:%SZ")


def _routere():
    return [
        {"id": R_SEDIU, "online": True, "wan": True, "4g": True, "bare": 2, "sim": True,
         "operator": "Arcon", "retea": "4G+"},
        {"id": R_DEPOZIT, "online": True, "wan": True, "sim": False},
        {"id": R_MAGAZIN, "online": True, "wan": True, "sim": "pin", "4g": False, "operator": "Voxa"},
    ]


def _echipamente():
    acum = demo_zile.acum_local()
    acum_utc = acum - datetime.timedelta(seconds=demo_zile.TZ)
    zi = datetime.timedelta(days=1)
    instalat = _text((acum - 410 * zi).replace(hour=10, minute=0, second=0))
    lunga = {"garantie": "activa", "garantie_pana": _text((acum + 320 * zi).replace(hour=0, minute=0, second=0))}
    scurta = {"garantie": "activa", "garantie_pana": _text((acum + 18 * zi).replace(hour=0, minute=0, second=0))}
    expirata = {"garantie": "expirata", "garantie_pana": _text((acum - 40 * zi).replace(hour=0, minute=0, second=0))}

    lista = []

    def e(id_, nume, tip, parinte=None, router=None, online=True, **extra):
        o = {"id": id_, "nume": nume, "tip": tip, "instalat": instalat}
        if parinte is not None:
            o["parinte"] = parinte
        if router is not None:
            o["router"] = router
        if online is not None:
            o["online"] = online
        o.update(extra)
        lista.append(o)

    camere = {c.id: c for c in demo_zile.CAMERE}

    # The head office.
    e(1, "Router Sediu", "Router 4G", router=R_SEDIU, brand="Rutelo", model="R4-241", serial="RT24E0931", ip="10.20.0.1",
      **lunga)
    e(2, "NVR Sediu", "NVR", 1, R_SEDIU, brand="Ostrel", model="NVR-108 4K", serial="OZ8N2403A0317", ip="10.20.0.10", **lunga)
    e(3, "HDD 1 · 4 TB", "HDD", 2, brand="Discor", model="Veghe 4TB", serial="WX42D81N7L", **lunga)
    e(4, "HDD 2 · 4 TB", "HDD", 2, brand="Discor", model="Veghe 4TB", serial="WX42D81N9C", **lunga)
    for i, cid in enumerate(("cam-1", "cam-2", "cam-3", "cam-5", "cam-6", "cam-7", "cam-8")):
        c = camere[cid]
        e(5 + i, c.nume, "Cameră IP", 2, R_SEDIU, brand="Ostrel", model="IPC-4M dome" if i % 2 else "IPC-4M bullet",
          serial="OZC4M23%04d" % (110 + i), ip="10.20.0.%d" % (21 + i), **lunga)
    e(12, "Interfon Intrare", "Interfon video", 1, R_SEDIU, brand="Ostrel", model="IV-21", serial="OZ1I2405D0031",
      ip="10.20.0.40", **scurta)
    e(13, "Centrală Sediu", "Centrală alarmă", 1, R_SEDIU, brand="Ostrel", model="CA-32", serial="OZ32C2309E0204",
      ip="10.20.0.50", **scurta)
    e(14, camere["cam-10"].nume, "Cameră IP", 13, R_SEDIU, brand="Ostrel", model="IPC-2M", serial="OZC2M230091")
    for i, nume in enumerate(("Detector mișcare hol", "Contact ușă intrare", "Detector fum arhivă",
                              "Sirenă exterioară", "Tastatură alarmă")):
        e(15 + i, nume, "Senzor alarmă", 13, online=None, brand="Ostrel", model=("PIR-12", "MC-3", "SD-9", "SR-5", "KP-32")[i])
    e(20, "Terminal acces Birouri", "Terminal acces", 1, R_SEDIU, brand="Ostrel", model="TA-8 față", serial="OZTA8240117",
      ip="10.20.0.60", **lunga)
    e(21, "Switch PoE Sediu", "Switch PoE", 1, online=None, brand="Netrix", model="SW-16P", serial="2236098001412",
      **expirata)
    e(22, "Calculator Recepție", "Calculator", 21, online=None, brand="Birotix", model="Desk 3000", ip="10.20.0.80")
    e(23, "Laptop Director", "Laptop", 21, online=None, brand="Birotix", model="Nota 14")

    # The depot: a router without SIM card, the recorder with its disk and its offline camera.
    e(24, "Router Depozit", "Router", router=R_DEPOZIT, brand="Rutelo", model="R4-241", serial="RT24E1187",
      ip="10.30.0.1", **expirata)
    e(25, "NVR Depozit", "NVR", 24, R_DEPOZIT, brand="Ostrel", model="NVR-104", serial="OZ4N2311B1142", ip="10.30.0.10",
      **expirata)
    e(26, "HDD 1 · 1 TB", "HDD", 25, brand="Discor", model="Paza 1TB", serial="ZA1K8Q3M")
    c = camere["cam-4"]
    e(27, c.nume, "Cameră IP", 25, R_DEPOZIT, online=False, offline_din=_utc(acum_utc - datetime.timedelta(hours=3, minutes=12)),
      brand="Ostrel", model="IPC-4M bullet", serial="OZC4M230131", ip="10.30.0.21", **lunga)

    # The shop: a router whose SIM card waits for its PIN.
    e(28, "Router Magazin", "Router 4G", router=R_MAGAZIN, brand="Rutelo", model="R4-241", serial="RT24E1402",
      ip="10.40.0.1", **scurta)
    e(29, "NVR Magazin", "NVR", 28, R_MAGAZIN, brand="Ostrel", model="NVR-104", serial="OZ4N2402C0588", ip="10.40.0.10",
      **lunga)
    e(30, "HDD 1 · 2 TB", "HDD", 29, brand="Discor", model="Veghe 2TB", serial="WX22C61K0P")
    c = camere[demo_zile.PREFIX_CLOUD + "mg01_1"]
    e(31, c.nume, "Cameră cloud", 29, R_MAGAZIN, online=False, offline_din=_utc(acum_utc - 2 * zi - datetime.timedelta(hours=5)),
      brand="Ostrel", model="IPC-2M cloud", serial="OZC2M240277", ip="10.40.0.21", **scurta)
    e(32, "Punct Wi-Fi Magazin", "Punct acces Wi-Fi", 28, R_MAGAZIN, brand="Undar", model="AP-6 Lite", ip="10.40.0.5")
    e(33, "Casă de marcat", "Calculator", 32, online=None, brand="Fiscor", model="CM-150")

    # A Wi-Fi extender and its camera that name each other as parent.
    e(34, "Extender Wi-Fi curte", "Extender Wi-Fi", 35, online=True, brand="Netrix", model="EX-305")
    e(35, "Cameră Wi-Fi curte", "Cameră Wi-Fi", 34, online=True, brand="Ostrel", model="IPC-W2")

    # Not yet placed under anything: the spare UPS.
    e(36, "UPS rack Sediu", "UPS", online=None, brand="Voltar", model="UPS 950")
    return lista


def _mentenanta(cod):
    acum = demo_zile.acum_local()
    if cod:
        return {"are": False, "pana_la": "%d-11-30 00:00:00" % (acum.year - 1)}
    an = datetime.timedelta(days=365)
    return {"are": True, "pana_la": _text((acum + an - datetime.timedelta(days=90)).replace(hour=0, minute=0, second=0)),
            "numar": "MNT-2025-0147",
            "facturare_urmatoare": _text((acum + datetime.timedelta(days=45)).replace(day=1, hour=0, minute=0, second=0)),
            "valoare": 1234.5, "valoare_tva": 1469.06, "perioada": "12 luni"}


def inventar(cod):
    """The reply's object for the account, or for the access-code session (`cod` true)."""
    return {"echipamente": _echipamente(), "routere": _routere(), "mentenanta": _mentenanta(cod), "fara_client": False}


def cere_mentenanta(corp):
    """The request for a maintenance offer: the message, trimmed by the client, may be empty."""
    mesaj = corp.get("mesaj")
    if not isinstance(mesaj, str) or len(mesaj) > 500:
        return None
    return {"mesaj": MESAJ_MENTENANTA}
