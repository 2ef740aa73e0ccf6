#!/usr/bin/python3
"""Start-up time to the first window, against a reference in the same run.

Each program is started in turn (alternating, RUNDE rounds) on the X display of DISPLAY; the
time runs from just before the process is started to the X server's report that its first
top-level window was mapped. Prints the median of each and the ratio of the host to the plain
Qt widgets program.

  masoara.py BUILD_DIR [RUNDE]      (ruleaza.sh gives it an X display and a private session)
"""
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
runde = int(sys.argv[2]) if len(sys.argv) > 2 else 15

programe = [
    ("gazda (ostrel_camere)", [os.path.join(build, "ostrel_camere")]),
    ("salut Qt widgets", [os.path.join(build, "bench/pornire/salut_qt")]),
    ("salut Qt widgets + libmpv", [os.path.join(build, "bench/pornire/salut_qt_mpv")]),
]

d = display.Display()
radacina = d.screen().root
radacina.change_attributes(event_mask=X.SubstructureNotifyMask)
d.sync()


def o_pornire(comanda):
    """Milliseconds from the start of the process to its first mapped top-level window."""
    while d.pending_events():
        d.next_event()
    t0 = time.monotonic()
    p = subprocess.Popen(comanda, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            e = d.next_event()
            if e.type == X.MapNotify:
                return (time.monotonic() - t0) * 1000.0
    finally:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        time.sleep(0.1)
        while d.pending_events():
            d.next_event()


timpi = {nume: [] for nume, _ in programe}
for nume, comanda in programe:  # warm-up: the page cache holds every library afterwards
    o_pornire(comanda)
for _ in range(runde):
    for nume, comanda in programe:
        timpi[nume].append(o_pornire(comanda))

mediane = {nume: statistics.median(v) for nume, v in timpi.items()}
print("Pornire până la prima fereastră, mediana din %d rulări alternate:" % runde)
for nume, _ in programe:
    v = sorted(timpi[nume])
    print("  %-28s %7.1f ms  (min %.1f, max %.1f)" % (nume, mediane[nume], v[0], v[-1]))
print("  gazda / salut Qt: %.2f" % (mediane[programe[0][0]] / mediane[programe[1][0]]))
