"""The separate plate picture of a plate reading, for the fake media service (media_test.py):

  /anpr/placuta.jpg?nr=TEXT     200 image/jpeg: a number plate reading TEXT (letters, digits
                                and blanks, at most 12; anything else 404)

as a camera with plate reading sends it beside the event's photo: a white plate with a dark
border and the blue band at its left, the text in heavy black letters. Each text is made once by
ffmpeg into the cache folder and reused by later runs.
"""
import os
import re
import subprocess
import tempfile
import threading

CALE = "/anpr/placuta.jpg"
_TEXT = re.compile(r"^[A-Z0-9 ]{1,12}$")
_FONTURI = ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf")
_lacat = threading.Lock()


def poza(dosar, nr):
    """The bytes of the plate picture of `nr` (already checked), made on first use."""
    nume = "placuta_" + nr.replace(" ", "_") + ".jpg"
    tinta = os.path.join(dosar, "placute", nume)
    with _lacat:
        if not os.path.exists(tinta):
            os.makedirs(os.path.dirname(tinta), exist_ok=True)
            tmp = tempfile.mkdtemp(dir=os.path.dirname(tinta))
            try:
                text = os.path.join(tmp, "text.txt")
                with open(text, "w", encoding="ascii") as f:
                    f.write(nr)
                font = next((f for f in _FONTURI if os.path.exists(f)), None)
                scris = ("drawtext=textfile=%s:fontsize=44:fontcolor=black:x=44+(w-44-text_w)/2:y=(h-text_h)/2"
                         % text) + (":fontfile=" + font if font else "")
                filtre = ",".join(["drawbox=x=0:y=0:w=iw:h=ih:color=0x111111:t=5",
                                   "drawbox=x=5:y=5:w=30:h=ih-10:color=0x003399:t=fill", scris])
                iesire = os.path.join(tmp, nume)
                subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=white:s=340x76",
                                "-vf", filtre, "-frames:v", "1", "-q:v", "3", iesire],
                               check=True, capture_output=True)
                os.replace(iesire, tinta)
            finally:
                for f in os.listdir(tmp):
                    os.remove(os.path.join(tmp, f))
                os.rmdir(tmp)
    with open(tinta, "rb") as f:
        return f.read()


def raspunde(h, dosar, metoda, q):
    if metoda != "GET":
        return h.trimite_corp(405, "text/plain; charset=utf-8", b"Doar GET.")
    nr = q.get("nr", "")
    if not _TEXT.match(nr):
        return h.trimite_corp(404, "text/plain; charset=utf-8", b"negasit")
    h.trimite_corp(200, "image/jpeg", poza(dosar, nr))
