#!/usr/bin/python3
"""Scripted backend for the tests and the local demo.

An HTTPS (or, without a certificate, plain HTTP/1.1) server on a loopback address and a
system-chosen port. It serves the JSON action endpoint /app/v1.php and any other path, each
answered by scripted rules; it logs every request and counts the TLS connections it accepted.

Start:  backend_test.py --cert server.pem --cheie server.key [--gazda 127.0.0.1] [--port 0]
                        [--script reguli.json] [--fara-comenzi]
The first line it writes on stdout is {"port": N}. Then it reads commands on stdin, one JSON
object per line, and answers each with one JSON line on stdout:

  {"cmd": "reguli", "reguli": [ {...}, ... ]}   append rules                -> {"ok": true}
  {"cmd": "goleste"}                            forget rules, log, counters -> {"ok": true}
  {"cmd": "jurnal"}                             -> {"ok": true, "jurnal": [entry, ...]}
  {"cmd": "conexiuni"}                          -> {"ok": true, "tls": n, "esuate": n, "cereri": n}
  {"cmd": "opreste"}                            -> {"ok": true}, then the process ends

A rule matches on "act" (the action of a POST to /app/v1.php) and/or "cale" (the path without
the query), optionally "metoda", and optionally "chei": {key: value, ...} that the JSON body
must hold (for actions told apart by a key, such as the sub-commands of "comanda"). The first
rule that matches and has uses left answers:
  "status"      HTTP status (200)
  "corp"        any JSON value, sent as application/json
  "text"        a text, sent as UTF-8 (instead of "corp")
  "b64"         raw bytes in base64 (instead of "corp"), for bodies that are not UTF-8
  "tip"         Content-Type to send instead of the default
  "antete"      extra headers {name: value}
  "intarziere"  seconds to wait before answering
  "mod"         "raspunde" (default), "taci" (never answer; the connection stays open until
                the server stops) or "inchide" (close the connection without answering)
  "ori"         how many requests the rule answers (unlimited when absent)
  "fisier"      raw bytes read from this file (instead of "corp"), for large bodies
  "fara_lungime" true: no Content-Length; the body ends when the connection closes
  "generat"     a body made here, for large or slow hostile answers (instead of "corp"):
                {"inceput": text or "inceput_b64", "element": text or "element_b64",
                 "ori": how many times the element follows, "sfarsit": text or "sfarsit_b64",
                 "lungime": the Content-Length to announce (default: the true length),
                 "pauza": seconds between two elements}; sent as application/octet-stream
                 unless "tip" says otherwise; the server stops writing when the client goes
Without a matching rule: 404 with {"ok": false, "eroare": "Acțiune necunoscută."}.

A program that imports this module may set RASPUNZATOR to a function
(metoda, cale, act, corp, antete) -> rule or None; it is asked after the scripted rules, before
the 404 (demo_backend.py answers the local demo this way).

Log entry: {"nr", "conexiune", "metoda", "cale", "antete": {lower-case name: value},
            "corp": the JSON body or null, "text": the body as text,
            "sosit": when the request had arrived whole, "raspuns": when its answer started
            to leave (absent before), both in seconds on the server's monotonic clock}.
The file given with --script holds {"reguli": [...]} and is loaded at start. Without
--fara-comenzi the server stops when its stdin closes (so it never outlives the test that
started it); with it, stdin is not read and the server runs until it is terminated.
"""
import argparse
import base64
import http.server
import ipaddress
import json
import os
import shutil
import signal
import socket
import ssl
import sys
import threading
import time

import reguli_peer


class Stare:
    def __init__(self):
        self.lacat = threading.Lock()
        self.reguli = reguli_peer.Reguli()
        self.jurnal = []
        self.tls = 0
        self.esuate = 0
        self.conexiuni = 0
        self.oprit = threading.Event()

    def goleste(self):
        self.reguli.goleste()
        with self.lacat:
            self.jurnal = []
            self.tls = 0
            self.esuate = 0

    def adauga(self, reguli):
        self.reguli.adauga(reguli)

    def alege(self, metoda, cale, act, corp=None):
        def cu_chei(r):
            chei = r.get("chei")
            return not chei or (isinstance(corp, dict) and all(corp.get(k) == v for k, v in chei.items()))
        return self.reguli.alege(lambda r: ("act" not in r or r["act"] == act)
                                 and ("cale" not in r or r["cale"] == cale)
                                 and ("metoda" not in r or r["metoda"].upper() == metoda)
                                 and cu_chei(r))


STARE = Stare()
RASPUNZATOR = None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "BackendTest"
    sys_version = ""
    # An answer leaves in two writes (head, then body): with Nagle's algorithm the body would
    # wait for the client's delayed acknowledgement of the head, about 40 ms on loopback, which
    # a real server does not add to every call.
    disable_nagle_algorithm = True

    def setup(self):
        ctx = self.server.ctx
        with STARE.lacat:
            STARE.conexiuni += 1
            self.nr_conexiune = STARE.conexiuni
        if ctx is not None:
            try:
                self.request = ctx.wrap_socket(self.request, server_side=True)
            except (ssl.SSLError, OSError):
                with STARE.lacat:
                    STARE.esuate += 1
                raise
            with STARE.lacat:
                STARE.tls += 1
        super().setup()

    def log_message(self, format, *args):
        pass

    def _trateaza(self):
        metoda = self.command
        cale = self.path.split("?", 1)[0]
        lungime = int(self.headers.get("Content-Length") or 0)
        corp_brut = self.rfile.read(lungime) if lungime > 0 else b""
        try:
            corp = json.loads(corp_brut.decode("utf-8")) if corp_brut else None
        except (UnicodeDecodeError, ValueError):
            corp = None
        act = corp.get("act") if isinstance(corp, dict) else None
        antete = {}
        for k, v in self.headers.items():
            k = k.lower()
            antete[k] = antete[k] + ", " + v if k in antete else v
        intrare = {
            "nr": 0,
            "conexiune": self.nr_conexiune,
            "metoda": metoda,
            "cale": self.path,
            "antete": antete,
            "corp": corp,
            "text": corp_brut.decode("utf-8", "replace"),
            "sosit": time.monotonic(),
        }
        with STARE.lacat:
            intrare["nr"] = len(STARE.jurnal) + 1
            STARE.jurnal.append(intrare)

        r = STARE.alege(metoda, cale, act, corp)
        if r is None and RASPUNZATOR is not None:
            r = RASPUNZATOR(metoda, cale, act, corp, antete)
        if r is None:
            r = {"status": 404, "corp": {"ok": False, "eroare": "Acțiune necunoscută."}}
        if r.get("intarziere"):
            if STARE.oprit.wait(float(r["intarziere"])):
                self.close_connection = True
                return
        mod = r.get("mod", "raspunde")
        if mod == "taci":
            STARE.oprit.wait()
            self.close_connection = True
            return
        if mod == "inchide":
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return

        tip = "application/json; charset=utf-8"
        fisier = r.get("fisier")
        generat = r.get("generat")
        if generat:
            date = b""
            tip = "application/octet-stream"
        elif fisier:
            date = b""
            tip = "application/octet-stream"
        elif "b64" in r:
            date = base64.b64decode(r["b64"])
            tip = "application/octet-stream"
        elif "text" in r:
            date = r["text"].encode("utf-8")
            tip = "text/html; charset=utf-8"
        else:
            date = json.dumps(r.get("corp", {}), ensure_ascii=False).encode("utf-8")
        tip = r.get("tip", tip)
        self.send_response(int(r.get("status", 200)))
        self.send_header("Content-Type", tip)
        if r.get("fara_lungime"):
            self.send_header("Connection", "close")
            self.close_connection = True
        elif generat:
            self.send_header("Content-Length", str(int(generat.get("lungime", lungime_generata(generat)))))
        else:
            self.send_header("Content-Length", str(os.path.getsize(fisier) if fisier else len(date)))
        for k, v in (r.get("antete") or {}).items():
            self.send_header(k, str(v))
        # Stamped before the answer leaves: whatever the client sends because of it arrives later.
        with STARE.lacat:
            intrare["raspuns"] = time.monotonic()
        self.end_headers()
        if metoda != "HEAD":
            if generat:
                scrie_generat(self.wfile, generat)
                self.close_connection = True  # its length may not be the one announced
            elif fisier:
                with open(fisier, "rb") as f:
                    shutil.copyfileobj(f, self.wfile, 1 << 20)
            else:
                self.wfile.write(date)

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = do_PATCH = do_OPTIONS = _trateaza


def parti_generate(g):
    def octeti(cheie):
        if cheie + "_b64" in g:
            return base64.b64decode(g[cheie + "_b64"])
        return g.get(cheie, "").encode("utf-8")
    return octeti("inceput"), octeti("element"), int(g.get("ori", 0)), octeti("sfarsit")


def lungime_generata(g):
    inceput, element, ori, sfarsit = parti_generate(g)
    return len(inceput) + len(element) * ori + len(sfarsit)


def scrie_generat(iesire, g):
    """Writes a generated body; stops quietly when the client has gone."""
    inceput, element, ori, sfarsit = parti_generate(g)
    pauza = float(g.get("pauza", 0))
    try:
        iesire.write(inceput)
        for _ in range(ori):
            if pauza:
                iesire.flush()
                if STARE.oprit.wait(pauza):
                    return
            iesire.write(element)
        iesire.write(sfarsit)
        iesire.flush()
    except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = False

    def __init__(self, adresa, ctx):
        self.ctx = ctx
        fam = socket.AF_INET6 if ":" in adresa[0] else socket.AF_INET
        self.address_family = fam
        super().__init__(adresa, Handler)

    def handle_error(self, request, client_address):
        # A refused handshake or a client that went away is part of the tests, not a fault.
        pass


def scrie(obiect):
    sys.stdout.write(json.dumps(obiect, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--gazda", default="127.0.0.1")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--cert")
    p.add_argument("--cheie")
    p.add_argument("--script")
    p.add_argument("--fara-comenzi", action="store_true")
    a = p.parse_args()

    if not ipaddress.ip_address(a.gazda).is_loopback:
        sys.exit("backend_test: doar adrese loopback")

    ctx = None
    if a.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.minimum_version = ssl.TLSVersion.TLSv1_2
        ctx.load_cert_chain(a.cert, a.cheie)
        ctx.set_alpn_protocols(["http/1.1"])

    if a.script:
        with open(a.script, encoding="utf-8") as f:
            STARE.adauga(json.load(f).get("reguli", []))

    srv = Server((a.gazda, a.port), ctx)
    fir = threading.Thread(target=srv.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
    fir.start()
    scrie({"port": srv.server_address[1]})

    if a.fara_comenzi:
        signal.signal(signal.SIGTERM, lambda *_: STARE.oprit.set())
        try:
            STARE.oprit.wait()
        except KeyboardInterrupt:
            pass
        STARE.oprit.set()
        srv.shutdown()
        srv.server_close()
        return

    for linie in sys.stdin:
        linie = linie.strip()
        if not linie:
            continue
        try:
            c = json.loads(linie)
            cmd = c.get("cmd")
            if cmd == "reguli":
                STARE.adauga(c.get("reguli", []))
                scrie({"ok": True})
            elif cmd == "goleste":
                STARE.goleste()
                scrie({"ok": True})
            elif cmd == "jurnal":
                with STARE.lacat:
                    scrie({"ok": True, "jurnal": STARE.jurnal})
            elif cmd == "conexiuni":
                with STARE.lacat:
                    scrie({"ok": True, "tls": STARE.tls, "esuate": STARE.esuate,
                           "cereri": len(STARE.jurnal)})
            elif cmd == "opreste":
                scrie({"ok": True})
                break
            else:
                scrie({"ok": False, "eroare": "comandă necunoscută"})
        except Exception as e:  # a bad command must not stop the server
            scrie({"ok": False, "eroare": str(e)})

    STARE.oprit.set()
    srv.shutdown()
    srv.server_close()


if __name__ == "__main__":
    main()
