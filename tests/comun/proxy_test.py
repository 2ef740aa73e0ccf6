#!/usr/bin/python3
"""An HTTP CONNECT proxy for tests, on 127.0.0.1 and a system-chosen port.

Every tunnel goes to the same port on 127.0.0.1, whatever host was asked for, so a client can
be made to talk to a name such as api.ostrel.test (kept for TLS and its checks) while nothing
leaves the loopback interface. Only CONNECT is served.

Start: proxy_test.py   First line on stdout: {"port": N}. Then one line per tunnel asked for:
{"connect": "host:port"}. The proxy stops when its stdin closes.
"""
import json
import select
import socket
import socketserver
import sys
import threading

lacat = threading.Lock()


def scrie(obiect):
    with lacat:
        sys.stdout.write(json.dumps(obiect) + "\n")
        sys.stdout.flush()


class Tunel(socketserver.StreamRequestHandler):
    def handle(self):
        linie = self.rfile.readline(65536).decode("latin-1").split()
        while True:
            antet = self.rfile.readline(65536)
            if antet in (b"\r\n", b"\n", b""):
                break
        if len(linie) < 2 or linie[0].upper() != "CONNECT" or ":" not in linie[1]:
            self.wfile.write(b"HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n")
            return
        tinta = linie[1]
        scrie({"connect": tinta})
        try:
            port = int(tinta.rsplit(":", 1)[1])
            sus = socket.create_connection(("127.0.0.1", port), timeout=5)
        except (OSError, ValueError):
            self.wfile.write(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
            return
        sus.settimeout(None)
        self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
        self.wfile.flush()
        jos = self.connection
        with sus:
            while True:
                r, _, _ = select.select([jos, sus], [], [], 30)
                if not r:
                    return
                for s in r:
                    date = s.recv(65536)
                    if not date:
                        return
                    (sus if s is jos else jos).sendall(date)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True


def main():
    srv = Server(("127.0.0.1", 0), Tunel)
    threading.Thread(target=srv.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
    scrie({"port": srv.server_address[1]})
    for _ in sys.stdin:
        pass
    srv.shutdown()


if __name__ == "__main__":
    main()
