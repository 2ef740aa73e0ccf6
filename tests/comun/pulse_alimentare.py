#!/usr/bin/python3
"""Feeds a private PulseAudio (pulse_privat.h) with a raw 16 kHz mono 16-bit file, looped
until the process is ended:

  pulse_alimentare.py FILE FIFO             into a pipe source's FIFO, at real-time pace in 10 ms
                                            pieces (a pipe source takes whatever it is given)
  pulse_alimentare.py --reda FILE SERVER    played into the default sink of SERVER through
                                            pacat (the sink keeps the pace)
"""
import os
import signal
import subprocess
import sys
import time

CADRU = 320  # 10 ms


def bucle(date):
    while True:
        for i in range(0, len(date) - len(date) % CADRU, CADRU):
            yield date[i:i + CADRU]


def alimenteaza(date, fifo):
    fd = os.open(fifo, os.O_WRONLY)
    start = time.monotonic()
    for k, bucata in enumerate(bucle(date)):
        intarziere = start + k * 0.01 - time.monotonic()
        if intarziere > 0:
            time.sleep(intarziere)
        os.write(fd, bucata)


def reda(date, server):
    p = subprocess.Popen(["pacat", "--playback", "--raw", "-s", server, "--rate=16000", "--channels=1",
                          "--format=s16le", "--latency-msec=40", "--client-name=departe"],
                         stdin=subprocess.PIPE)
    try:
        for bucata in bucle(date):
            p.stdin.write(bucata)
    finally:
        p.kill()


def main():
    a = sys.argv[1:]
    if a and a[0] == "--reda":
        with open(a[1], "rb") as f:
            reda(f.read(), a[2])
    else:
        with open(a[0], "rb") as f:
            alimenteaza(f.read(), a[1])


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        main()
    except (BrokenPipeError, KeyboardInterrupt):
        pass
