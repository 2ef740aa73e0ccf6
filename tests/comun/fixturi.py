#!/usr/bin/python3
"""Makes RES1 bodies, as a camera's media service sends them, from short clips made by ffmpeg.

Usage: fixturi.py DOSAR [NUME ...]

For each clip NUME it writes into DOSAR:
  NUME.res1   the RES1 body (magic, then 16-byte headers and payloads);
  NUME.json   the frames in the order they are sent: [type, key, codec, pts, length];
  NUME.nut    the clip as ffmpeg made it: the same packets (AAC without its ADTS headers),
              which the benchmark gives to ffmpeg.

Audio starts 10 ms before the first key frame and is sent 40 ms after it was captured, as
cameras do: the first audio frame arrives just after the key frame yet is stamped before it.
"""
import json
import os
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction

MASCA = (1 << 33) - 1
AVANS_AUDIO = 900      # audio captured 10 ms before the first key frame
INTARZIERE_AUDIO = 3600  # and delivered 40 ms late

# name: video (codec, fps, key frame interval in frames, size), audio, seconds, first pts
CLIPURI = {
    "avc_aac": (("h264", 25, 25, "320x240"), ("aac", 48000, 2), 3, 0),
    "hevc_aac": (("hevc", 25, 25, "320x240"), ("aac", 16000, 1), 3, 0),
    "avc_alaw": (("h264", 25, 25, "320x240"), ("alaw", 8000, 1), 3, 0),
    "hevc_mulaw": (("hevc", 25, 25, "320x240"), ("mulaw", 8000, 1), 3, 0),
    "avc_video": (("h264", 25, 25, "320x240"), None, 3, 0),
    # key frames 40 s apart
    "avc_gop40": (("h264", 5, 200, "160x120"), None, 45, 0),
    # the 33-bit pts clock wraps one second into the clip
    "avc_aac_wrap": (("h264", 25, 25, "320x240"), ("aac", 48000, 2), 3, (1 << 33) - 90000),
    # one camera stream's SD and HD pictures (the live quality's tests and the demo)
    "sd": (("h264", 25, 25, "640x360"), None, 3, 0),
    "hd": (("h264", 25, 25, "1280x720"), None, 3, 0),
    # for the benchmark, made only on request
    "banc": (("h264", 25, 50, "1280x720"), ("aac", 48000, 2), 60, 0),
}
IMPLICITE = [n for n in CLIPURI if n != "banc"]

CODEC_VIDEO = {"h264": 1, "hevc": 2}
CODEC_AUDIO = {"alaw": 10, "mulaw": 11, "aac": 12}


def ruleaza(*argumente):
    return subprocess.run(argumente, check=True, capture_output=True).stdout


def pachete(fisier):
    """Per stream: its codec and the (pts in 90 kHz ticks, key frame, payload) of its packets."""
    iesire = json.loads(ruleaza(
        "ffprobe", "-v", "error", "-show_data",
        "-show_entries", "packet=stream_index,pts,flags,size,data:stream=index,codec_type,time_base",
        "-of", "json", fisier))
    fluxuri = {f["index"]: (f["codec_type"], Fraction(f["time_base"])) for f in iesire["streams"]}
    rezultat = {"video": [], "audio": []}
    for p in iesire["packets"]:
        tip, baza = fluxuri[p["stream_index"]]
        # hexdump lines: "00000000: 0000 0001 0910 ...  ascii"; the hex sits in columns 10-48
        date = bytes.fromhex("".join(r[10:49] for r in p["data"].split("\n") if r))
        if len(date) != int(p["size"]):
            raise SystemExit(f"{fisier}: a packet's data does not match its size")
        rezultat[tip].append((round(int(p["pts"]) * baza * 90000), "K" in p["flags"], date))
    return rezultat


def adts(plata, rata, canale):
    """The 7-byte ADTS header that cameras put before each AAC LC frame."""
    f = [96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000].index(rata)
    n = 7 + len(plata)
    return bytes([0xFF, 0xF1, 1 << 6 | f << 2 | canale >> 2, (canale & 3) << 6 | n >> 11,
                  (n >> 3) & 0xFF, (n & 7) << 5 | 0x1F, 0xFC]) + plata


def codeaza(cale, video, audio, secunde):
    """One ffmpeg run: the clip's streams in NUT, which keeps each packet as the encoder made it."""
    vcodec, fps, gop, marime = video
    comanda = ["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"testsrc2=size={marime}:rate={fps}"]
    if audio:
        comanda += ["-f", "lavfi", "-i", f"sine=frequency=440:sample_rate={audio[1]}"]
    comanda += ["-t", str(secunde), "-map", "0:v", "-pix_fmt", "yuv420p", "-threads", "1" if secunde < 60 else "0"]
    if vcodec == "h264":
        comanda += ["-c:v", "libx264", "-preset", "ultrafast", "-bf", "0", "-g", str(gop),
                    "-keyint_min", str(gop), "-sc_threshold", "0"]
        if marime == "1280x720":
            comanda += ["-b:v", "4M"]
    else:
        comanda += ["-c:v", "libx265", "-preset", "ultrafast", "-x265-params",
                    f"keyint={gop}:min-keyint={gop}:scenecut=0:bframes=0:pools=1:frame-threads=1:log-level=error"]
    # Annex B access units with the parameter sets before every key frame, as cameras send them.
    comanda += ["-bsf:v", "dump_extra=freq=keyframe"]
    if audio:
        acodec, rata, canale = audio
        comanda += ["-map", "1:a", "-ac", str(canale)]
        if acodec == "aac":
            comanda += ["-c:a", "aac", "-b:a", "64k"]
        else:
            # 20 ms frames of 160 samples, as G.711 cameras send them
            comanda += ["-af", "asetnsamples=n=160", "-c:a", "pcm_" + acodec]
    ruleaza(*comanda, "-f", "nut", cale)


def fa(dosar, nume):
    video, audio, secunde, primul = CLIPURI[nume]
    cale = os.path.join(dosar, nume + ".nut")
    codeaza(cale, video, audio, secunde)
    fluxuri = pachete(cale)

    cadre = []  # (delivery time, order, index, type, key, codec, pts, payload)
    v = fluxuri["video"]
    for i, (pts, cheie, date) in enumerate(v):
        p = primul + pts - v[0][0]
        cadre.append((p, 0, i, 1, cheie, CODEC_VIDEO[video[0]], p, date))
    if audio:
        acodec, rata, canale = audio
        a = fluxuri["audio"]
        for i, (pts, _, date) in enumerate(a):
            p = primul - AVANS_AUDIO + pts - a[0][0]
            if acodec == "aac":
                date = adts(date, rata, canale)
            cadre.append((p + INTARZIERE_AUDIO, 1, i, 2, False, CODEC_AUDIO[acodec], p, date))

    cadre.sort(key=lambda c: c[:3])
    with open(os.path.join(dosar, nume + ".res1"), "wb") as f:
        f.write(b"RES1")
        for _, _, _, tip, cheie, codec, pts, payload in cadre:
            f.write(struct.pack(">BBBBQI", tip, 1 if cheie else 0, codec, 0, pts & MASCA, len(payload)))
            f.write(payload)
    with open(os.path.join(dosar, nume + ".json"), "w") as f:
        json.dump([[c[3], c[4], c[5], c[6] & MASCA, len(c[7])] for c in cadre], f)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    dosar = sys.argv[1]
    os.makedirs(dosar, exist_ok=True)
    # Each clip takes a handful of short ffmpeg runs; the clips are made side by side.
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as lucratori:
        for rezultat in [lucratori.submit(fa, dosar, nume) for nume in sys.argv[2:] or IMPLICITE]:
            rezultat.result()


if __name__ == "__main__":
    main()
