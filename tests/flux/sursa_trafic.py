#!/usr/bin/python3
"""Upstream for the byte-counting relay's tests and benchmark: a plain HTTP/1.1 server on
127.0.0.1 and a system-chosen port.

  /date/ANY?n=N        N bytes of a fixed pattern (byte i = tipar(i), see below), with
                       Content-Length, Accept-Ranges, Cache-Control and headers that must not
                       pass the relay; n=-1: endless, delimited by the connection's close.
                       Honours "Range: bytes=A-B" / "bytes=A-" (206, or 416 when outside).
     &ritm=B           at B bytes per second (default: as fast as the client reads)
     &sndbuf=B         the socket's send buffer, in bytes (default: the system's)
  /status/N            status N with the text body "eroare N"
  /gzip                a text body, gzip-encoded only when the request accepts gzip;
     ?mereu=1          always gzip-encoded
  /redirect?la=PATH    302 to PATH
  /taci                never answers; holds the connection until the client leaves

The first line on stdout is {"port": N}. Commands on stdin, one per line, each answered with one
JSON line: "jurnal" -> [entry, ...], "goleste" -> {"ok": true}. End of stdin ends the server.
Log entry: {"cale", "interogare", "antete": {lower-case name: value}, "trimis": body bytes
sent so far, "sfarsit": "activ" | "complet" | "client_plecat"}.

Pattern: byte i = ((i % 251) * 7 + (i // 251) % 256) % 256 with period 251 * 256.
"""
import gzip
import http.server
import json
import socket
import sys
import threading
import time
import urllib.parse

PERIOADA = 251 * 256
TIPAR = bytes((((i % 251) * 7 + (i // 251) % 256) % 256) for i in range(PERIOADA))
TIPAR_LUNG = TIPAR * (1024 * 1024 // PERIOADA + 2)
TEXT = ("Trafic de proba, acelasi rand repetat. " * 2000).encode()

lacat = threading.Lock()
jurnal = []


def bucata(de_la, cat):
    """`cat` pattern bytes starting at offset `de_la` (cat <= 1 MiB)."""
    o = de_la % PERIOADA
    return TIPAR_LUNG[o:o + cat]


class Tratare(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def do_GET(self):
        u = urllib.parse.urlsplit(self.path)
        q = dict(urllib.parse.parse_qsl(u.query))
        self.intrare = {"cale": u.path, "interogare": u.query,
                        "antete": {k.lower(): v for k, v in self.headers.items()},
                        "trimis": 0, "sfarsit": "activ"}
        with lacat:
            jurnal.append(self.intrare)
        try:
            if u.path.startswith("/date/"):
                self.date(q)
            elif u.path.startswith("/status/"):
                cod = int(u.path.split("/")[2])
                self.intreg(cod, ("eroare %d" % cod).encode(), "text/plain; charset=utf-8")
            elif u.path == "/gzip":
                if q.get("mereu") == "1" or "gzip" in self.headers.get("Accept-Encoding", ""):
                    self.intreg(200, gzip.compress(TEXT), "text/plain", {"Content-Encoding": "gzip"})
                else:
                    self.intreg(200, TEXT, "text/plain")
            elif u.path == "/redirect":
                self.send_response(302)
                self.send_header("Location", q.get("la", "/"))
                self.send_header("Content-Length", "0")
                self.end_headers()
                self.intrare["sfarsit"] = "complet"
            elif u.path == "/taci":
                while self.connection.recv(4096):
                    pass
                self.intrare["sfarsit"] = "client_plecat"
                self.close_connection = True
            else:
                self.intreg(404, b"", "text/plain")
        except (BrokenPipeError, ConnectionResetError, ConnectionAbortedError):
            self.intrare["sfarsit"] = "client_plecat"
            self.close_connection = True

    def intreg(self, cod, corp, tip, extra=None):
        self.send_response(cod)
        self.send_header("Content-Type", tip)
        self.send_header("Content-Length", str(len(corp)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(corp)
        self.intrare["trimis"] = len(corp)
        self.intrare["sfarsit"] = "complet"

    def date(self, q):
        n = int(q.get("n", "1000"))
        ritm = int(q.get("ritm", "0"))
        if "sndbuf" in q:
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, int(q["sndbuf"]))
        start, stop, cod = 0, n, 200
        interval = self.headers.get("Range")
        if interval and n >= 0 and interval.startswith("bytes="):
            a, _, b = interval[6:].partition("-")
            a = int(a)
            b = int(b) if b else n - 1
            if a >= n or b < a:
                self.send_response(416)
                self.send_header("Content-Range", "bytes */%d" % n)
                self.send_header("Content-Length", "0")
                self.end_headers()
                self.intrare["sfarsit"] = "complet"
                return
            start, stop, cod = a, min(b, n - 1) + 1, 206
        self.send_response(cod)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Cache-Control", "no-store")
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("X-Intern", "nu-trece")
        self.send_header("Set-Cookie", "sesiune=secreta")
        self.send_header("ETag", '"v1"')
        if n < 0:
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(stop - start))
            if cod == 206:
                self.send_header("Content-Range", "bytes %d-%d/%d" % (start, stop - 1, n))
        self.end_headers()
        pas = max(1, ritm // 100) if ritm else 256 * 1024
        inceput = time.monotonic()
        pozitie = start
        while n < 0 or pozitie < stop:
            cat = pas if n < 0 else min(pas, stop - pozitie)
            self.wfile.write(bucata(pozitie, cat))
            pozitie += cat
            self.intrare["trimis"] = pozitie - start
            if ritm:
                intarziere = inceput + (pozitie - start) / ritm - time.monotonic()
                if intarziere > 0:
                    time.sleep(intarziere)
        self.intrare["sfarsit"] = "complet"


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64


def main():
    s = Server(("127.0.0.1", 0), Tratare)
    threading.Thread(target=s.serve_forever, daemon=True).start()
    print(json.dumps({"port": s.server_address[1]}), flush=True)
    for linie in sys.stdin:
        cmd = linie.strip()
        with lacat:
            if cmd == "jurnal":
                print(json.dumps(jurnal), flush=True)
            elif cmd == "goleste":
                jurnal.clear()
                print(json.dumps({"ok": True}), flush=True)
    s.shutdown()


if __name__ == "__main__":
    main()
