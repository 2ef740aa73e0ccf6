#!/usr/bin/python3
"""Serves the video files of one folder over HTTP on 127.0.0.1, as a camera's media service
would, plus the faults the players must survive.

  /f/NAME            the file, with byte ranges
  /lipsa/NAME        404
  /blocat/NAME?n=B   the headers and the first B bytes of the file, then nothing, ever
  /taie/NAME?n=B     the file (byte ranges too) with its whole length announced, the
                     connection closed at byte B of the file: a recording cut mid-play
  /spre-fisier/NAME  a redirect to the file: address of the file itself

Usage: server_video.py FOLDER. Prints the port on the first line of its output.
"""
import os
import re
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit, parse_qs

DOSAR = os.path.realpath(sys.argv[1])
oprire = threading.Event()


class Cerere(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def fisier(self, nume):
        cale = os.path.realpath(os.path.join(DOSAR, os.path.basename(nume)))
        if not cale.startswith(DOSAR + os.sep) or not os.path.isfile(cale):
            return None
        with open(cale, "rb") as f:
            return f.read()

    def raspunde(self, cod, corp=b"", antete=()):
        self.send_response(cod)
        for k, v in antete:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(corp)))
        self.send_header("Connection", "close")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(corp)
        self.close_connection = True

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        u = urlsplit(self.path)
        parti = u.path.split("/")
        if len(parti) != 3:
            return self.raspunde(404)
        tip, nume = parti[1], parti[2]
        if tip == "lipsa":
            return self.raspunde(404, b"nu exista")
        date = self.fisier(nume)
        if date is None:
            return self.raspunde(404)
        if tip == "spre-fisier":
            cale = os.path.join(DOSAR, os.path.basename(nume))
            return self.raspunde(302, antete=[("Location", "file://" + cale)])
        if tip == "f":
            return self.trimiteInterval(date)
        if tip == "taie":
            return self.trimiteInterval(date, int(parse_qs(u.query).get("n", ["0"])[0]))
        if tip == "blocat":
            n = int(parse_qs(u.query).get("n", ["0"])[0])
            self.send_response(200)
            self.send_header("Content-Type", "video/x-matroska")
            self.send_header("Content-Length", str(len(date)))
            self.end_headers()
            try:
                self.wfile.write(date[:n])
                self.wfile.flush()
            except OSError:
                return
            # The stream stalls: the connection stays open and silent.
            oprire.wait()
            self.close_connection = True
            return
        return self.raspunde(404)

    def trimiteInterval(self, date, taie=None):
        interval = self.headers.get("Range")
        m = re.fullmatch(r"bytes=(\d*)-(\d*)", interval or "")
        if taie is not None:
            inceput = int(m.group(1)) if m and m.group(1) else 0
            return self.trimiteTaiat(date, inceput, taie)
        if not m:
            return self.raspunde(200, date, [("Accept-Ranges", "bytes"), ("Content-Type", "video/mp4")])
        inceput = int(m.group(1)) if m.group(1) else 0
        sfarsit = int(m.group(2)) if m.group(2) else len(date) - 1
        if inceput >= len(date):
            return self.raspunde(416, antete=[("Content-Range", "bytes */%d" % len(date))])
        sfarsit = min(sfarsit, len(date) - 1)
        return self.raspunde(206, date[inceput:sfarsit + 1], [
            ("Accept-Ranges", "bytes"), ("Content-Type", "video/mp4"),
            ("Content-Range", "bytes %d-%d/%d" % (inceput, sfarsit, len(date)))])


    def trimiteTaiat(self, date, inceput, taie):
        """From `inceput` to the end announced, the bytes before `taie` sent, then the close."""
        inceput = min(inceput, len(date))
        self.send_response(206 if inceput else 200)
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Content-Type", "video/mp4")
        if inceput:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (inceput, len(date) - 1, len(date)))
        self.send_header("Content-Length", str(len(date) - inceput))
        self.send_header("Connection", "close")
        self.end_headers()
        try:
            self.wfile.write(date[inceput:max(inceput, taie)])
            self.wfile.flush()
        except OSError:
            pass
        self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


s = Server(("127.0.0.1", 0), Cerere)
print(s.server_address[1], flush=True)
threading.Thread(target=lambda: (sys.stdin.read(), oprire.set(), s.shutdown()), daemon=True).start()
s.serve_forever()
