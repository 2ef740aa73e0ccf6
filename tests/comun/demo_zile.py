#!/usr/bin/python3
"""The recorded days of the local demo: the demo's cameras, and for each camera and
camera-local date what its recorder holds, what the platform detected, when the camera had no
internet and what the cloud kept. Everything is made deterministically from the camera and the
date, so the fake media service (`rec`, `days`, `cloud`) and the demo backend ("fragmente",
"fragmente_lista", "evenimente") describe the same days without talking to each other.

Times are camera-local: UTC plus TZ, the `tz` that the demo backend sends, whatever the zone
of the machine. A time of a day is a whole number of seconds since camera-local midnight,
0 to 86400; a date-time text is "YYYY-MM-DD HH:MM:SS" on the camera's wall clock.

The recorder keeps the last ZILE days, today included: the oldest of them from the hour up to
which it was overwritten, today up to the current second. Each full day is recorded with a
few gaps (restarts, now and then a power cut), and now and then a recorder was off for a whole
day; the recorders cannot tell the recorded days of one older month. Detections lie inside
recorded time. The
entrance sees people (and sometimes their faces), the car park vehicles with their plates
(staff cars every working day, visitors), the other cameras motion. The warehouse loses its
internet for a while on some days. The shop's camera has the cloud prefix: the cloud keeps a
few hours a day in HD and the stretches around the recorder's gaps, and the platform keeps
intervals for it in every state. Its uplink drops every day for a while, and it sees the
delivery vans with their plates at the back door, so that one camera's yesterday shows every
layer of the recordings timeline: a gap, time without internet, kept intervals in every state,
both kinds of cloud recording, people and plated vehicles.

Every function takes `acum`, the camera-local "now" as a naive datetime (default: the clock).
"""
import bisect
import collections
import datetime
import functools
import random

TZ = 7200
ZILE = 30

# The prefix of the cameras whose cloud recordings and kept intervals the platform offers.
PREFIX_CLOUD = "isup_"

CameraDemo = collections.namedtuple(
    "CameraDemo", "id nume loc clip tok rol faranet cloud echipament canal")

_ROSTER = [
    # id, name, place, fixture clip of the live stream, what it sees, loses internet, cloud
    ("cam-1", "Intrare principală", "Sediu", "avc_aac", "persoane", False, False),
    ("cam-2", "Curte", "Sediu", "hevc_aac", "miscare", False, False),
    ("cam-3", "Parcare", "Sediu", "avc_video", "vehicule", False, False),
    ("cam-4", "Depozit", "Depozit", "avc_alaw", "miscare", True, False),
    ("cam-5", "Recepție", "Sediu", "avc_aac", "miscare", False, False),
    ("cam-6", "Hol etaj 1", "Sediu", "hevc_mulaw", "miscare", False, False),
    ("cam-7", "Birouri", "Sediu", "avc_video", "miscare", False, False),
    ("cam-8", "Poartă auto", "Sediu", "hevc_aac", "miscare", False, False),
    (PREFIX_CLOUD + "mg01_1", "Casa de marcat", "Magazin", "avc_alaw", "magazin", True, True),
    # The archive room's camera is the one channel of the head office's alarm panel: it records,
    # and the platform finds nothing in it (the panel raises the alarms).
    ("cam-10", "Arhivă", "Sediu", "avc_video", "alarma", False, False, "centrala-sediu"),
]


def _construieste():
    """The cameras, each on its device (the recorder of its place unless the roster names
    another) and numbered among that device's channels."""
    lista = []
    canale = collections.Counter()
    for cid, nume, loc, clip, rol, faranet, cloud, *dispozitiv in _ROSTER:
        echipament = dispozitiv[0] if dispozitiv else "nvr-" + loc.lower()
        canale[echipament] += 1
        tok = "demo" + "".join(c for c in cid if c.isalnum())
        lista.append(CameraDemo(cid, nume, loc, clip, tok, rol, faranet, cloud, echipament, canale[echipament]))
    return lista


CAMERE = _construieste()
_DUPA_ID = {c.id: c for c in CAMERE}

PLACUTE_PERSONAL = ["B 101 OST", "B 47 KLM", "IF 12 ZDA", "B 320 CAR", "PH 23 MNB"]
PLACUTE_VIZITATORI = ["CJ 08 RTE", "B 777 VAN", "AG 55 TRC", "IL 09 DEP", "TM 14 LUP",
                      "B 62 NOR", "IS 31 BRD", "B 905 LIV", "DB 17 FAN", "B 23 CUR",
                      "AR 40 MIX", "B 118 TAX"]
PLACUTE_LIVRARI = ["B 404 MRF", "IF 71 PAN", "B 88 LAP", "CT 19 FRU"]

# Activity by hour of day (relative weights).
_PROFIL_LUCRU = [1, 0, 0, 0, 1, 2, 5, 14, 18, 9, 6, 6, 9, 10, 7, 6, 8, 15, 13, 6, 4, 2, 2, 1]
_PROFIL_LIBER = [1, 1, 0, 0, 0, 1, 1, 2, 3, 4, 5, 5, 5, 4, 4, 4, 4, 3, 3, 3, 2, 2, 1, 1]
_PROFIL_NOAPTE = [3, 2, 2, 2, 2, 3, 4, 6, 7, 6, 5, 5, 6, 6, 5, 5, 6, 7, 6, 5, 4, 4, 3, 3]
_PROFIL_MAGAZIN = [0, 0, 0, 0, 0, 0, 0, 1, 6, 8, 9, 10, 12, 11, 9, 9, 10, 12, 13, 10, 4, 0, 0, 0]

_ORDINE_CLASE = {"persoana": 0, "fata": 1, "vehicul": 2, "miscare": 3}
_EPOCA = datetime.date(2020, 1, 1)


def camera(cid):
    """The demo camera with this id, or None."""
    return _DUPA_ID.get(cid)


def acum_local():
    """The camera-local wall clock now, to the second, as a naive datetime."""
    acum = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None, microsecond=0)
    return acum + datetime.timedelta(seconds=TZ)


def text_ora(zi, secunda):
    """The date-time text of a second of a day ("YYYY-MM-DD HH:MM:SS")."""
    t = datetime.datetime.combine(zi, datetime.time()) + datetime.timedelta(seconds=secunda)
    return t.strftime("%Y-%m-%d %H:%M:%S")


def _rng(*parti):
    return random.Random("/".join(str(p) for p in parti))


def _secunda_la(r, profil):
    ora = r.choices(range(24), weights=profil)[0]
    return ora * 3600 + r.randrange(3600)


def _complement(goluri, a=0, b=86400):
    """The parts of [a, b] outside the (possibly overlapping) gaps."""
    rezultat = []
    for g0, g1 in sorted(goluri):
        if g0 > a:
            rezultat.append([a, min(g0, b)])
        a = max(a, g1)
        if a >= b:
            break
    if a < b:
        rezultat.append([a, b])
    return [s for s in rezultat if s[1] > s[0]]


def _uneste(intervale):
    """The intervals sorted, overlapping ones merged."""
    rezultat = []
    for s, e in sorted(intervale):
        if rezultat and s <= rezultat[-1][1]:
            rezultat[-1][1] = max(rezultat[-1][1], e)
        else:
            rezultat.append([s, e])
    return rezultat


def _intersectie(intervale, a, b):
    return [[max(s, a), min(e, b)] for s, e in intervale if min(e, b) > max(s, a)]


def _cuprins(segmente, de, pana):
    """True when [de, pana] lies inside one segment (segments sorted and disjoint)."""
    i = bisect.bisect_right([s for s, _ in segmente], de) - 1
    return i >= 0 and segmente[i][1] >= pana


# ---- one whole day, before the recorder's window is applied ----

class _ZiCamera:
    __slots__ = ("goluri", "detectii", "offline", "cloud_sd", "cloud_hd")


def _goluri(cam, zi):
    r = _rng(cam.id, zi, "goluri")
    n = r.choices([0, 1, 2, 3], weights=[40, 35, 18, 7])[0]
    if cam.cloud:
        n = max(n, 1)  # the shop's recorder is the unreliable one: the cloud covers for it
    goluri = []
    for _ in range(n):
        lung = r.randint(1200, 5400) if r.random() < 0.15 else r.randint(60, 600)
        start = r.randint(300, 86400 - 300 - lung)
        goluri.append([start, start + lung])
    return sorted(goluri)


def _detectii(cam, zi):
    """[(de, pana, clasa, n, placute)] of a whole day, before they are matched to recordings."""
    r = _rng(cam.id, zi, "detectii")
    lucru = zi.weekday() < 5
    rezultat = []

    def adauga(de, lung, clasa, n=1, placute=()):
        pana = min(de + lung, 86399)
        if pana > de:
            rezultat.append((de, pana, clasa, n, list(placute)))

    if cam.rol in ("persoane", "magazin"):
        profil = _PROFIL_MAGAZIN if cam.rol == "magazin" else (_PROFIL_LUCRU if lucru else _PROFIL_LIBER)
        numar = r.randint(45, 70) if lucru else r.randint(8, 20)
        if cam.rol == "magazin" and zi.weekday() == 6:
            numar = r.randint(0, 4)  # closed on Sunday
        for _ in range(numar):
            de = _secunda_la(r, profil)
            lung = r.randint(6, 45)
            adauga(de, lung, "persoana", r.choices([1, 2, 3], weights=[70, 20, 10])[0])
            if cam.rol == "persoane" and r.random() < 0.25:
                adauga(de + r.randint(1, max(1, lung // 2)), r.randint(2, 6), "fata")
        if cam.rol == "persoane":
            # The main entrance also sees a car drop someone off and movement at night, so its
            # day carries every class (the recordings page shows a chip for each).
            r2 = _rng(cam.id, zi, "detectii_intrare")
            for _ in range(r2.randint(2, 4)):
                adauga(_secunda_la(r2, _PROFIL_LUCRU), r2.randint(10, 40), "vehicul",
                       placute=[r2.choice(PLACUTE_VIZITATORI)])
            for _ in range(r2.randint(3, 6)):
                adauga(_secunda_la(r2, _PROFIL_NOAPTE), r2.randint(5, 60), "miscare")
        if cam.rol == "magazin" and zi.weekday() != 6:
            for _ in range(r.randint(2, 4)):  # deliveries at the back door
                adauga(r.randint(6 * 3600 + 1800, 11 * 3600), r.randint(40, 240), "vehicul",
                       placute=[r.choice(PLACUTE_LIVRARI)])
    elif cam.rol == "vehicule":
        if lucru:
            for placuta in PLACUTE_PERSONAL:
                if r.random() < 0.9:  # someone is off today
                    adauga(r.randint(7 * 3600 + 1200, 9 * 3600 + 600), r.randint(15, 40), "vehicul",
                           placute=[placuta])
                    adauga(r.randint(16 * 3600 + 1200, 18 * 3600 + 2400), r.randint(15, 40), "vehicul",
                           placute=[placuta])
        for _ in range(r.randint(8, 20) if lucru else r.randint(2, 6)):
            placute = [r.choice(PLACUTE_VIZITATORI)]
            if r.random() < 0.1:
                placute.append(r.choice(PLACUTE_VIZITATORI))
            adauga(_secunda_la(r, _PROFIL_LUCRU if lucru else _PROFIL_LIBER), r.randint(10, 70), "vehicul",
                   len(placute), placute)
    elif cam.rol != "alarma":
        for _ in range(r.randint(12, 35)):
            adauga(_secunda_la(r, _PROFIL_NOAPTE), r.randint(5, 120), "miscare", r.choices([1, 2], [85, 15])[0])
    rezultat.sort(key=lambda d: (d[0], _ORDINE_CLASE.get(d[2], 9), d[1]))
    return rezultat


def _offline(cam, zi):
    if not cam.faranet:
        return []
    r = _rng(cam.id, zi, "offline")
    if r.random() >= 0.45 and not cam.cloud:  # the shop's uplink drops every day
        return []
    intervale = []
    for _ in range(r.randint(1, 2)):
        lung = r.randint(15 * 60, 150 * 60)
        start = r.randint(0, 86400 - lung)
        intervale.append([start, start + lung])
    return _uneste(intervale)


def _cloud(cam, zi, goluri):
    """The day's cloud files, SD and HD: [start, end, file without extension]."""
    if not cam.cloud:
        return [], []
    r = _rng(cam.id, zi, "cloud")
    z = zi.strftime("%Y%m%d")

    def fisiere(a, b, tip):
        rezultat = []
        while a < b:
            e = min(b, (a // 900 + 1) * 900)  # files of at most a quarter of an hour
            rezultat.append([a, e, "%s_%s_%02d%02d%02d_%s" % (cam.id, z, a // 3600, a // 60 % 60, a % 60, tip)])
            a = e
        return rezultat

    dimineata = 8 * 3600 + r.randint(0, 600)
    hd = fisiere(dimineata, dimineata + 2 * 3600, "hd")
    if zi.weekday() != 6:
        seara = 17 * 3600 + 1800 + r.randint(0, 600)
        hd += fisiere(seara, seara + 5400, "hd")
    sd = []
    for k, (g0, g1) in enumerate(goluri):
        if k == 0 or r.random() < 0.75:  # most gaps of the recorder are in the cloud, the first always
            sd += fisiere(max(0, g0 - r.randint(30, 180)), min(86400, g1 + r.randint(30, 180)), "sd")
    return sd, hd


@functools.lru_cache(maxsize=128)
def _ziua_toate(zi):
    """Every camera's whole day, the detections numbered across the cameras so that a larger
    id is a later detection: {camera id: _ZiCamera}, detections [(de, pana, clasa, n, placute, id)]."""
    zile = {}
    toate = []
    for idx, cam in enumerate(CAMERE):
        z = _ZiCamera()
        z.goluri = _goluri(cam, zi)
        baza = _complement(z.goluri)
        z.detectii = [d for d in _detectii(cam, zi) if _cuprins(baza, d[0], d[1])]
        z.offline = _offline(cam, zi)
        z.cloud_sd, z.cloud_hd = _cloud(cam, zi, z.goluri)
        zile[cam.id] = z
        toate += [(d[0], idx, _ORDINE_CLASE.get(d[2], 9), d[1], k) for k, d in enumerate(z.detectii)]
    ids = {}
    baza_id = (zi - _EPOCA).days * 100000
    for rang, (_, idx, _, _, k) in enumerate(sorted(toate)):
        ids[(idx, k)] = baza_id + rang + 1
    for idx, cam in enumerate(CAMERE):
        z = zile[cam.id]
        z.detectii = [d + (ids[(idx, k)],) for k, d in enumerate(z.detectii)]
    return zile


# ---- the recorder's window: what is kept, up to now ----

class Zi:
    """One camera's day as the platform knows it now."""
    __slots__ = ("segmente", "detectii", "offline", "cloud_sd", "cloud_hd")

    def __init__(self):
        self.segmente, self.detectii, self.offline, self.cloud_sd, self.cloud_hd = [], [], [], [], []


def _limite(cam, zi, acum):
    """The part [a, b] of the day that the recorder holds now, or None."""
    azi = acum.date()
    cea_mai_veche = azi - datetime.timedelta(days=ZILE - 1)
    if zi > azi or zi < cea_mai_veche:
        return None
    a = _rng(cam.id, zi, "suprascris").randint(4 * 3600, 14 * 3600) if zi == cea_mai_veche else 0
    b = acum.hour * 3600 + acum.minute * 60 + acum.second if zi == azi else 86400
    return (a, b) if b > a else None


def _oprit(cam, zi, acum):
    """Whether the recorder of `cam` was off the whole day `zi` (never today or yesterday, never
    for the shop, whose cloud covers for its recorder): the days the calendar hatches."""
    if cam.cloud or zi >= acum.date() - datetime.timedelta(days=1):
        return False
    return _rng(cam.id, zi, "oprit").random() < 0.12


def luna_necunoscuta(an, luna, acum=None):
    """Whether the recorders cannot tell which days of a month hold recordings: the month four
    months before the current one (the calendar's amber line)."""
    acum = acum or acum_local()
    m = acum.year * 12 + acum.month - 1 - 4
    return (an, luna) == (m // 12, m % 12 + 1)


# The warehouse camera is in private mode (it neither shows nor records) since a few hours ago:
# its recordings end there.
PRIVATA = "cam-4"
PRIVATA_DE = datetime.timedelta(hours=3)


def _limite_privat(cam, zi, acum, limite):
    if cam.id != PRIVATA or not limite:
        return limite
    inceput = acum - PRIVATA_DE
    if zi > inceput.date():
        return None
    if zi < inceput.date():
        return limite
    a, b = limite
    b = min(b, inceput.hour * 3600 + inceput.minute * 60 + inceput.second)
    return (a, b) if b > a else None


def ziua(cid, zi, acum=None):
    """The day `zi` (a date) of camera `cid`; empty for an unknown camera, a day out of reach,
    a day the recorder was off or the private camera's time in private mode."""
    acum = acum or acum_local()
    z = Zi()
    cam = camera(cid)
    limite = cam and not _oprit(cam, zi, acum) and _limite_privat(cam, zi, acum, _limite(cam, zi, acum))
    if not limite:
        return z
    a, b = limite
    intreaga = _ziua_toate(zi)[cid]
    # The recorder is recording now: a gap that has not ended yet has not begun either.
    goluri = [g for g in intreaga.goluri if g[1] <= b]
    z.segmente = _intersectie(_complement(goluri), a, b)
    z.detectii = [d for d in intreaga.detectii if a <= d[0] and d[1] <= b and _cuprins(z.segmente, d[0], d[1])]
    z.offline = _intersectie(intreaga.offline, a, b)
    z.cloud_sd = [[s, e, f] for s, e, f in intreaga.cloud_sd if e <= b and s >= a]
    z.cloud_hd = [[s, e, f] for s, e, f in intreaga.cloud_hd if e <= b and s >= a]
    return z


def zile_luna(cid, an, luna, acum=None):
    """The day numbers of a month on which camera `cid` has recordings."""
    acum = acum or acum_local()
    zi = datetime.date(an, luna, 1)
    rezultat = []
    while zi.month == luna:
        if ziua(cid, zi, acum).segmente:
            rezultat.append(zi.day)
        zi += datetime.timedelta(days=1)
    return rezultat


# A camera whose detection history the account does not keep (no subscription for it): the
# timeline's legend then words its gap and no-internet rows with the subscription remark.
FARA_ISTORIC = {"cam-6"}


def fragmente(cid, zi, acum=None):
    """The reply of the backend action "fragmente" for camera `cid` and the date `zi`."""
    z = ziua(cid, zi, acum)
    cam = camera(cid)
    numar = collections.Counter()
    lista = []
    for de, pana, clasa, n, placute, eid in z.detectii:
        numar[clasa] += n
        lista.append({"de": text_ora(zi, de), "pana": text_ora(zi, pana), "clasa": clasa, "n": n,
                      "id": eid, "foto": "", "placute": placute})
    return {
        "fragmente": lista,
        "cauta": {"placuta": bool(cam and cam.rol == "vehicule"), "fata": bool(cam and cam.rol == "persoane")},
        "offline": z.offline,
        "istoric": cid not in FARA_ISTORIC,
        "numar": dict(numar),
    }


def _interval_inregistrat(z, ora_dorita, lung):
    """[de, pana] near the wished hour inside one recorded segment, or None."""
    def departe(seg):
        return max(0, seg[0] - ora_dorita, ora_dorita + lung - seg[1])

    for s, e in sorted(z.segmente, key=departe):
        de = min(max(ora_dorita, s), e - lung)
        if de >= s:
            return de, de + lung
    return None


def marcaje(cid, acum=None):
    """The reply list of the backend action "fragmente_lista": the intervals that the platform
    keeps for a cloud camera, one or more in each state."""
    acum = acum or acum_local()
    cam = camera(cid)
    if not cam or not cam.cloud:
        return []
    azi = acum.date()
    # days ago, wished hour, length, state, preparation text
    # Yesterday holds one in every state.
    dorite = [
        (1, 14 * 3600 + 310, 150, "salvat", ""),
        (1, 10 * 3600 + 900, 240, "blocat", ""),
        (1, 12 * 3600 + 600, 600, "sters", ""),
        (3, 9 * 3600 + 720, 210, "blocat", ""),
        (6, 18 * 3600 + 1500, 95, "salvat", ""),
        (2, 11 * 3600, 1200, "sters", ""),
        (0, 10 * 3600, 120, "lucru", "în procesare 45% · gata în ~3 min"),
        (1, 19 * 3600, 300, "lucru", "în coadă · gata în ~12 min"),
    ]
    rezultat = []
    for k, (inainte, ora, lung, stare, text) in enumerate(dorite):
        zi = azi - datetime.timedelta(days=inainte)
        loc = _interval_inregistrat(ziua(cid, zi, acum), ora, lung)
        if loc is None and inainte == 0:  # early in the day: yesterday instead
            zi = azi - datetime.timedelta(days=1)
            loc = _interval_inregistrat(ziua(cid, zi, acum), ora, lung)
        if loc is None:
            continue
        rezultat.append({
            "id": 7000 + k + 1,
            "de": text_ora(zi, loc[0]),
            "pana": text_ora(zi, loc[1]),
            "sters": stare == "sters",
            "in_lucru": stare == "lucru",
            "salvat": stare == "salvat",
            "blocat": stare == "blocat",
            "stare": text,
        })
    return rezultat


_TEXTE = {
    "persoana": ("intruziune", "persoana", "Persoană detectată"),
    "fata": ("zona", "persoana", "Față detectată"),
    "vehicul": ("linie", "vehicul", "Vehicul detectat"),
    "miscare": ("zona", "", "Mișcare detectată"),
}


def evenimente(acum=None, limita=40):
    """The latest detections of every camera as events, newest first."""
    acum = acum or acum_local()
    ev = []
    for inainte in range(ZILE):
        zi = acum.date() - datetime.timedelta(days=inainte)
        for cam in CAMERE:
            for de, pana, clasa, n, placute, eid in ziua(cam.id, zi, acum).detectii:
                categorie, tinta, text = _TEXTE.get(clasa, ("", "", clasa))
                # The backend puts the camera's name first, as a label.
                descriere = cam.nume + ": " + text
                if placute:
                    descriere += " (" + ", ".join(placute) + ")"
                ev.append({"id": eid, "ora": text_ora(zi, de), "camera": cam.id, "clasa": clasa,
                           "categorie": categorie, "tinta": tinta, "descriere": descriere,
                           "canal_nume": cam.nume, "echipament_nume": "NVR " + cam.loc,
                           "placuta": placute[0] if placute else "", "foto": "", "clip": ""})
        if len(ev) >= limita:
            break
    ev.sort(key=lambda e: -e["id"])
    return ev[:limita]
