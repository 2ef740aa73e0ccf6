#!/usr/bin/env python3
"""Test peer: a local program that attacks a loopback server on 127.0.0.1:<port>.

It reads one JSON command per stdin line and answers each with one JSON line on stdout:
  {"cmd": "deschide", "n": N}   opens N idle connections (nothing sent), waits up to 10 s for
                                them to be established; answers {"deschise": how many}
  {"cmd": "inchise"}            how many of the idle connections the server has closed so far
  {"cmd": "elibereaza"}         closes every idle connection; answers {"ok": true}
  {"cmd": "cere", "cap": TEXT}  opens one more connection, sends TEXT (a request head) and
                                reads until the server closes or 20 s pass; answers
                                {"raspuns": the first line received, "" when none}
  {"cmd": "opreste"}            ends (so does stdin closing)
It never contacts anything but the given port on 127.0.0.1.
"""
import json
import resource
import selectors
import socket
import sys
import time

PORT = int(sys.argv[1])
ADRESA = ("127.0.0.1", PORT)

# Room for many connections in this process (the server's side is what is under test).
_moale, _tare = resource.getrlimit(resource.RLIMIT_NOFILE)
try:
    resource.setrlimit(resource.RLIMIT_NOFILE, (_tare, _tare))
except (ValueError, OSError):
    pass

inactive = []


def raspunde(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def deschide(n):
    sel = selectors.DefaultSelector()
    asteptate = 0
    for _ in range(n):
        try:
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        except OSError:
            break
        s.setblocking(False)
        try:
            s.connect(ADRESA)
        except BlockingIOError:
            pass
        except OSError:
            s.close()
            continue
        sel.register(s, selectors.EVENT_WRITE)
        asteptate += 1
    deschise = 0
    sfarsit = time.monotonic() + 10
    while asteptate and time.monotonic() < sfarsit:
        for cheie, _ in sel.select(timeout=0.2):
            s = cheie.fileobj
            sel.unregister(s)
            asteptate -= 1
            if s.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) == 0:
                inactive.append(s)
                deschise += 1
            else:
                s.close()
    for cheie in list(sel.get_map().values()):
        # Still in the server's backlog or retrying: kept, they may be taken later.
        inactive.append(cheie.fileobj)
    sel.close()
    return deschise


def inchise():
    # Closed by the server: the end of the stream (or an answer before it) is waiting.
    n = 0
    for s in inactive:
        try:
            s.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT)
            n += 1
        except BlockingIOError:
            pass
        except OSError:
            n += 1
    return n


def elibereaza():
    for s in inactive:
        s.close()
    inactive.clear()


def cere(cap):
    try:
        s = socket.create_connection(ADRESA, timeout=20)
    except OSError:
        return ""
    primit = b""
    try:
        s.sendall(cap.encode("latin-1"))
        sfarsit = time.monotonic() + 20
        while time.monotonic() < sfarsit:
            b = s.recv(65536)
            if not b:
                break
            primit += b
    except OSError:
        pass
    finally:
        s.close()
    return primit.split(b"\r\n", 1)[0].decode("latin-1")


def main():
    raspunde({"port": PORT})
    for linie in sys.stdin:
        c = json.loads(linie)
        cmd = c.get("cmd")
        if cmd == "deschide":
            raspunde({"deschise": deschide(int(c["n"]))})
        elif cmd == "inchise":
            raspunde({"inchise": inchise()})
        elif cmd == "elibereaza":
            elibereaza()
            raspunde({"ok": True})
        elif cmd == "cere":
            raspunde({"raspuns": cere(c["cap"])})
        elif cmd == "opreste":
            break
    elibereaza()


if __name__ == "__main__":
    main()
