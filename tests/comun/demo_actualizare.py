"""The local demo's self-update: a signed announcement of build 160 whose installer is a
harmless script made at start (it prints the switches it was given and ends), padded beyond
the client's 1,000,000-byte floor.

The run command makes a P-256 key pair for the run in a folder of its own and gives that
folder to the demo backend (--actualizare); the public point goes into the run's settings.
The announcement is signed here with the openssl command line, as whoever publishes updates
signs it: "linux|160|<SHA-256 of the installer>". The offer starts a minute after the demo
does, so the automatic check soon after sign-in finds nothing and "Caută actualizare" on the
account page shows the dialog, the download and the exit. Nothing here reaches beyond the
loopback address the client itself called.
"""
import base64
import hashlib
import ipaddress
import os
import subprocess
import time

BUILD = 160
VERSIUNE = "2.51.0"
CALE = "/actualizari/Ostrel-Zadeda-%d" % BUILD
INTARZIERE = 60.0

SCRIPT = b"""#!/bin/sh
# The demo's installer: it installs nothing; it only shows how it was started.
echo "Instalator demonstrativ Ostrel Zadeda %(build)d pornit cu: $*"
exit 0
"""

NOUTATE = {
    "versiune": VERSIUNE, "data": "2026-12-16", "platforma": "linux", "build": BUILD,
    "text": "Actualizare automată verificată prin semnătură.\nDescărcare mai sigură a instalatorului.",
    "noutati": ["Actualizare automată verificată prin semnătură.",
                "Descărcare mai sigură a instalatorului."],
}


class Actualizare:
    def __init__(self, dosar, intarziere=INTARZIERE):
        self.dosar = dosar
        self.inceput = time.monotonic() + intarziere
        self.fisier = os.path.join(dosar, "instalator-demo")
        date = SCRIPT % {b"build": BUILD}
        umplutura = b"# " + b"-" * 96 + b"\n"
        # Past 1 MiB in whole lines, in one go: added a line at a time, the copies made the demo's
        # start take minutes on a loaded machine.
        date += umplutura * ((1024 * 1024 - len(date)) // len(umplutura) + 1)
        fd = os.open(self.fisier, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
        with os.fdopen(fd, "wb") as f:
            f.write(date)
        self.sha256 = hashlib.sha256(date).hexdigest()
        mesaj = ("linux|%d|%s" % (BUILD, self.sha256)).encode()
        der = subprocess.run(["openssl", "dgst", "-sha256", "-sign", os.path.join(dosar, "cheie.pem")],
                             input=mesaj, capture_output=True, check=True).stdout
        self.semn = base64.b64encode(der).decode()

    def activa(self):
        return time.monotonic() >= self.inceput

    def anunt(self, gazda):
        """The reply of "versiune": nothing new before the offer starts."""
        if not self.activa():
            return {"build": 0}
        return {"build": BUILD, "url": "https://%s%s" % (gazda, CALE), "sha256": self.sha256,
                "semn": self.semn, "obligatorie": False, "versiune": VERSIUNE,
                "note": "Versiune nouă pentru Linux."}

    def noutati(self, platforma):
        return [dict(NOUTATE)] if platforma == "linux" and self.activa() else []

    def raspunde(self, metoda, cale, act, antete):
        """"versiune" (the address names the loopback host and port the client called) and the
        installer's download (GET, only once the offer stands)."""
        if metoda == "POST" and cale == "/app/v1.php" and act == "versiune":
            gazda = antete.get("host", "")
            try:
                loopback = ipaddress.ip_address(gazda.rsplit(":", 1)[0]).is_loopback
            except ValueError:
                loopback = False
            return {"status": 200, "corp": dict({"ok": True}, **(self.anunt(gazda) if loopback else {"build": 0}))}
        if metoda == "GET" and cale == CALE and self.activa():
            return {"status": 200, "fisier": self.fisier}
        return None
