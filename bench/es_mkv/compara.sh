#!/usr/bin/env bash
# RES1 to Matroska: the client's converter against `ffmpeg -c copy -f matroska` on the same
# stream, in the same run. ffmpeg reads the very packets of the RES1 body from the NUT file
# they were taken from (a container with next to no demuxing cost); both write to /dev/null
# while timed, and both figures are MB (10^6 bytes) of the RES1 body per second, best of
# several runs.
#
#   bench/es_mkv/compara.sh [BUILD_DIR]        (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bench=$build/bench/es_mkv/es_mkv_bench
[ -x "$bench" ] || { echo "lipsește $bench (ninja -C $build es_mkv_bench)" >&2; exit 1; }

dosar=$(mktemp -d /tmp/es_mkv_bench.XXXXXX)
trap 'rm -rf "$dosar"' EXIT

echo "Se pregătește fluxul (H.264 720p 4 Mbit/s + AAC, 60 s)..."
/usr/bin/python3 tests/comun/fixturi.py "$dosar" banc
res1=$dosar/banc.res1
octeti=$(stat -c %s "$res1")

# The converted file, checked once by a real reader.
"$bench" "$res1" --out "$dosar/banc.mkv" --secunde 2
ffprobe -v error -count_packets -show_entries stream=codec_name,nb_read_packets -of csv=p=0 "$dosar/banc.mkv" \
  | sed 's/^/  ffprobe pe ieșire: /'

ref=(ffmpeg -nostdin -v error -i "$dosar/banc.nut" -map 0 -c copy -f matroska -y /dev/null)
celMaiBun=
for _ in 1 2 3 4 5; do
  t0=$(date +%s%N)
  "${ref[@]}"
  t1=$(date +%s%N)
  d=$((t1 - t0))
  if [ -z "$celMaiBun" ] || [ "$d" -lt "$celMaiBun" ]; then celMaiBun=$d; fi
done
# ffmpeg's own timing of its work, without the start of the process.
rtime=$(ffmpeg -nostdin -hide_banner -nostats -benchmark "${ref[@]:4}" 2>&1 \
        | sed -n 's/.*rtime=\([0-9.]*\)s.*/\1/p' | tail -1)

awk -v b="$octeti" -v ns="$celMaiBun" -v rt="$rtime" 'BEGIN {
  printf "ffmpeg -c copy -f matroska: %.1f MB/s (procesul întreg, %.1f ms); %.1f MB/s după -benchmark (%.1f ms)\n",
         b / 1e6 / (ns / 1e9), ns / 1e6, b / 1e6 / rt, rt * 1000 }'
