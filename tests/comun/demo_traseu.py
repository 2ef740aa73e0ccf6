"""The demo's vehicle route ("traseu"): around one pass of a plate (or of one event), seven
points on the demo's cameras (one before the reading, the reading at the car park's plate
camera, a certain, a probable, a by-timing and a nothing-detected point on other placed cameras,
and one on the archive room's camera, which has no place on the map), a road line of about a
hundred positions through them, the vehicle, the average speed, a remark and, for a plate,
twelve passes with their speeds. Times are the site's wall clock of today, an hour ago, moved
back a minute at a time (at most four hours) until every camera of a replayable point has its
recording from 10 s before to 20 s after the point in the recorded demo days, so that the
route's replay plays each camera in turn."""

import datetime
import math

import demo_zile

VEHICUL = "Dacia Logan · gri · autoturism"
NOTA = ("Traseul e reconstituit din camerele contului; un punct „neverificat” se bazează doar pe "
        "ora trecerii.")

# (camera, level, seconds from the reading, speed measured, speed of the road)
PUNCTE = [
    ("cam-8", "sigur", -42, None, None),
    ("cam-3", "sigur", 0, 23, None),
    ("cam-2", "sigur", 31, None, None),
    ("cam-5", "probabil", 74, None, 28.4),
    ("cam-6", "timp", 118, None, None),
    ("cam-7", "fara_detectie", 150, None, None),
    ("cam-10", "sigur", 196, None, None),
]

# Where the archive room's camera stands, though the map does not show it.
LOC_NEPLASAT = (44.42735, 26.10318)


def _ora(baza, dt):
    return (baza + datetime.timedelta(seconds=dt)).strftime("%Y-%m-%d %H:%M:%S")


def _inregistrat(baza, acum):
    """Whether each camera of a point other than "fara_detectie" recorded around it; None when
    one of them recorded nothing that day (a recorder off the whole day: no minute helps)."""
    for camera, nivel, dt, _, _ in PUNCTE:
        if nivel == "fara_detectie" or demo_zile.camera(camera) is None:
            continue
        t = baza + datetime.timedelta(seconds=dt)
        if t + datetime.timedelta(seconds=20) > acum:
            return False
        s = t.hour * 3600 + t.minute * 60 + t.second
        segmente = demo_zile.ziua(camera, t.date(), acum).segmente
        if not segmente:
            return None
        if not any(a <= s - 10 and s + 20 <= b for a, b in segmente):
            return False
    return True


def baza_inregistrata(dorita, acum):
    """The wished moment of the reading, or the nearest earlier minute (within four hours) at
    which the route's cameras all have recordings; the wished one when none has."""
    for k in range(240):
        b = dorita - datetime.timedelta(minutes=k)
        gasit = _inregistrat(b, acum)
        if gasit is None:
            break
        if gasit:
            return b
    return dorita


def _linie(pozitii, total=100):
    """About `total` positions along the points, each leg bent a little like a street."""
    linie = []
    pe_segment = max(2, total // max(1, len(pozitii) - 1))
    for (a, b) in zip(pozitii, pozitii[1:]):
        for k in range(pe_segment):
            t = k / pe_segment
            curba = math.sin(t * math.pi) * 0.00003
            linie.append([round(a[0] + (b[0] - a[0]) * t + curba, 7), round(a[1] + (b[1] - a[1]) * t - curba, 7)])
    linie.append([pozitii[-1][0], pozitii[-1][1]])
    return linie


def treceri(placuta, ev_id, acum):
    """Twelve passes, newest first; the one asked for first when it is known."""
    lista = []
    for k in range(12):
        ora = baza_inregistrata(acum - datetime.timedelta(hours=1 + 26 * k, minutes=7 * k), acum)
        lista.append({"ev_id": 880100 + k, "ora": ora.strftime("%Y-%m-%d %H:%M:%S"),
                      "camera": "Parcare" if k % 3 else "Poartă auto",
                      "viteza": [23, 41, 0, 56.6, 18, 64, 37, 0.4, 49, 71, 30, 52][k]})
    if ev_id is not None and all(t["ev_id"] != ev_id for t in lista):
        lista[0]["ev_id"] = ev_id
    return lista


def raspuns(corp, harta, nume_camere, acum):
    """The reply to "traseu" {ev_id} or {placuta[, ev_id]}; `harta` the map's camera records,
    `nume_camere` the account's camera names by identifier, `acum` the site's wall clock."""
    placuta = corp.get("placuta") if isinstance(corp.get("placuta"), str) else ""
    ev_id = corp.get("ev_id") if isinstance(corp.get("ev_id"), int) else None
    r = {"vehicul": VEHICUL, "viteza_medie": 31.4, "nota": NOTA, "placuta": placuta or "B 101 OST"}
    lista = treceri(r["placuta"], ev_id, acum) if placuta else []
    if placuta:
        ev_id = ev_id if ev_id is not None else lista[0]["ev_id"]
        r["treceri"] = lista
        r["ev_id"] = ev_id
        # An older pass happened earlier: the route moves with it.
        ales = next((t for t in lista if t["ev_id"] == ev_id), lista[0])
        baza = datetime.datetime.strptime(ales["ora"], "%Y-%m-%d %H:%M:%S")
    else:
        baza = baza_inregistrata(acum - datetime.timedelta(hours=1), acum)
    poz = {c["id"]: (c["lat"], c["lng"]) for c in harta}
    puncte = []
    for camera, nivel, dt, viteza, drum in PUNCTE:
        lat, lng = poz.get(camera, LOC_NEPLASAT)
        p = {"camera": camera, "nume": nume_camere.get(camera, camera), "lat": lat, "lng": lng,
             "ora": _ora(baza, dt), "dt": dt, "start": dt == 0, "nivel": nivel}
        if nivel in ("sigur", "probabil") and dt != 0:
            p["placuta"] = r["placuta"]
        if nivel == "probabil":
            p["potrivire"] = "culoare și formă"
        if viteza is not None:
            p["viteza"] = viteza
        if drum is not None:
            p["viteza_drum"] = drum
        puncte.append(p)
    r["puncte"] = puncte
    r["linie"] = _linie([(p["lat"], p["lng"]) for p in puncte if p["nivel"] != "fara_detectie"])
    return r
