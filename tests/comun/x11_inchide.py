#!/usr/bin/python3
"""Asks a top-level window to close, as a window manager would: WM_DELETE_WINDOW.

Usage: x11_inchide.py WINDOW_CLASS
"""
import sys
from Xlib import X, display, protocol

def gaseste(d, w, clasa):
    try:
        c = w.get_wm_class()
        if c and clasa in c:
            yield w
    except Exception:
        pass
    for copil in w.query_tree().children:
        yield from gaseste(d, copil, clasa)

d = display.Display()
radacina = d.screen().root
wm_protocols = d.intern_atom("WM_PROTOCOLS")
wm_delete = d.intern_atom("WM_DELETE_WINDOW")
gasite = 0
for w in gaseste(d, radacina, sys.argv[1]):
    ev = protocol.event.ClientMessage(window=w, client_type=wm_protocols,
                                      data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
    w.send_event(ev, event_mask=X.NoEventMask)
    gasite += 1
d.flush()
sys.exit(0 if gasite else 1)
