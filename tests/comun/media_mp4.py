"""The live MP4 stream of the fake camera media service (media_test.py), as a camera sends it:
fragmented MP4 (an initialisation part, ftyp and moov with no samples, then one moof and mdat
pair per fragment of about 200 ms), delivered at real-time pace and, when asked, looping with
timestamps that go on.

  m = FluxMp4(cale)                  # the fragmented file made by ffmpeg
  m.initializare                     # ftyp + moov
  for bucata, secunde in m.fragmente(bucle):   # moof + mdat, and when its media starts
      ...

A loop shifts every track by the same time, the longest track's length, so that no track's
timestamps go back (the shorter tracks get a gap of a few milliseconds instead). The fragment
sequence numbers of the moof boxes go on too. Nothing else of a fragment changes: the sample
data offsets count from the moof's own start.
"""
import struct


def cutii(date, start=0, sfarsit=None):
    """The boxes in date[start:sfarsit]: [(type, box start, content start, box end)]."""
    sfarsit = len(date) if sfarsit is None else sfarsit
    r = []
    i = start
    while i + 8 <= sfarsit:
        n, tip = struct.unpack(">I4s", date[i:i + 8])
        cap = 8
        if n == 1:
            n = struct.unpack(">Q", date[i + 8:i + 16])[0]
            cap = 16
        elif n == 0:
            n = sfarsit - i
        if n < cap or i + n > sfarsit:
            raise ValueError("cutie stricată la %d" % i)
        r.append((tip.decode("latin-1"), i, i + cap, i + n))
        i += n
    return r


def copil(date, parinte, tip):
    """The first box of type `tip` inside box `parinte` (a tuple of cutii())."""
    for c in cutii(date, parinte[2], parinte[3]):
        if c[0] == tip:
            return c
    return None


def copii(date, parinte, tip):
    return [c for c in cutii(date, parinte[2], parinte[3]) if c[0] == tip]


class FluxMp4:
    def __init__(self, cale):
        with open(cale, "rb") as f:
            date = f.read()
        sus = cutii(date)
        moov = next(c for c in sus if c[0] == "moov")
        self.initializare = b"".join(date[c[1]:c[3]] for c in sus if c[0] in ("ftyp", "moov"))

        # Per track: its timescale and the default sample duration of its fragments.
        self.scara = {}
        implicit = {}
        for trak in copii(date, moov, "trak"):
            tkhd = copil(date, trak, "tkhd")
            v = date[tkhd[2]]
            pista = struct.unpack(">I", date[tkhd[2] + (20 if v == 1 else 12):][:4])[0]
            mdhd = copil(date, copil(date, trak, "mdia"), "mdhd")
            v = date[mdhd[2]]
            self.scara[pista] = struct.unpack(">I", date[mdhd[2] + (20 if v == 1 else 12):][:4])[0]
        mvex = copil(date, moov, "mvex")
        for trex in copii(date, mvex, "trex") if mvex else []:
            pista, _, durata = struct.unpack(">III", date[trex[2] + 4:trex[2] + 16])
            implicit[pista] = durata

        # The fragments: moof + mdat bytes, where their fields to shift sit, when each track starts.
        self.lista = []
        sfarsit = {}  # track -> end of its media, in its timescale
        moof = None
        for c in sus:
            if c[0] == "moof":
                moof = c
            elif c[0] == "mdat" and moof:
                self.lista.append(self.fragment(date, moof, c, implicit, sfarsit))
                moof = None
        primul = self.lista[0][2] if self.lista else {}
        self.inceput = min((t / self.scara[p] for p, t in primul.items()), default=0.0)
        self.durata = max((t / self.scara[p] for p, t in sfarsit.items()), default=0.0) - self.inceput

    def fragment(self, date, moof, mdat, implicit, sfarsit):
        bucata = date[moof[1]:moof[3]] + date[mdat[1]:mdat[3]]
        baza = moof[1]
        mfhd = copil(date, moof, "mfhd")
        secventa = mfhd[2] + 4 - baza
        timpi = []     # (offset of baseMediaDecodeTime, its size, track)
        inceput = {}   # track -> baseMediaDecodeTime
        for traf in copii(date, moof, "traf"):
            tfhd = copil(date, traf, "tfhd")
            steaguri = struct.unpack(">I", date[tfhd[2]:tfhd[2] + 4])[0] & 0xFFFFFF
            pista = struct.unpack(">I", date[tfhd[2] + 4:tfhd[2] + 8])[0]
            j = tfhd[2] + 8 + (8 if steaguri & 1 else 0) + (4 if steaguri & 2 else 0)
            durata_implicita = struct.unpack(">I", date[j:j + 4])[0] if steaguri & 8 else implicit.get(pista, 0)
            tfdt = copil(date, traf, "tfdt")
            v = date[tfdt[2]]
            marime = 8 if v == 1 else 4
            t = int.from_bytes(date[tfdt[2] + 4:tfdt[2] + 4 + marime], "big")
            timpi.append((tfdt[2] + 4 - baza, marime, pista))
            inceput[pista] = t
            durata = 0
            for trun in copii(date, traf, "trun"):
                steaguri_r = struct.unpack(">I", date[trun[2]:trun[2] + 4])[0] & 0xFFFFFF
                n = struct.unpack(">I", date[trun[2] + 4:trun[2] + 8])[0]
                k = trun[2] + 8 + (4 if steaguri_r & 1 else 0) + (4 if steaguri_r & 4 else 0)
                pas = 4 * bin(steaguri_r & 0xF00).count("1")
                for _ in range(n):
                    durata += struct.unpack(">I", date[k:k + 4])[0] if steaguri_r & 0x100 else durata_implicita
                    k += pas
            sfarsit[pista] = max(sfarsit.get(pista, 0), t + durata)
        return bucata, secventa, inceput, timpi

    def fragmente(self, bucle=1):
        """The fragments in order, `bucle` times (0: forever): (bytes, seconds from the first)."""
        k = 0
        nr = 0
        while bucle == 0 or k < bucle:
            for bucata, secventa, inceput, timpi in self.lista:
                nr += 1
                b = bytearray(bucata)
                b[secventa:secventa + 4] = struct.pack(">I", nr & 0xFFFFFFFF)
                for poz, marime, pista in timpi:
                    t = inceput[pista] + round(k * self.durata * self.scara[pista])
                    b[poz:poz + marime] = (t % (1 << (8 * marime))).to_bytes(marime, "big")
                secunde = min(t / self.scara[p] for p, t in inceput.items()) - self.inceput + k * self.durata
                yield bytes(b), secunde
            k += 1
