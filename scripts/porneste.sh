#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it against the local demo: the demo
# backend (tests/comun/demo_backend.py) and the fake camera media service
# (tests/comun/media_test.py), with the map tile server (tests/comun/dale_test.py), all on
# 127.0.0.1 with a test CA made for this run. The
# client reads a settings file that points every address at them and pins that CA; when the
# client ends, the demo ends with it. Arguments are passed on to the client.
#
# Environment:
#   OSTREL_BUILD=folder        the build folder to run from (default: build)
#   OSTREL_FARA_CONSTRUIRE=1   skip the installation and the build (already done)
#   OSTREL_DEMO_ACTUALIZARE_DUPA=s  seconds before the demo offers its update (default 60)
#   OSTREL_DEMO_MEDIA=folder   where the media service keeps the clips it makes (default: in
#                              the user's cache; the tests name the build's clip folder)
set -euo pipefail
cd "$(dirname "$0")/.."
radacina=$PWD
build=${OSTREL_BUILD:-build}
case "$build" in /*) ;; *) build=$radacina/$build ;; esac

if [ "${OSTREL_FARA_CONSTRUIRE:-}" != 1 ]; then
  scripts/dependinte.sh
  scripts/construieste.sh
fi

rulare=$(mktemp -d /tmp/ostrel-demo.XXXXXX)
pids=()
curata() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$rulare"
}
trap curata EXIT
trap 'exit 130' INT TERM

# The first line of a peer's output is {"port": N}.
port_din() {
  local fisier=$1 jurnal=$2
  for _ in $(seq 1 1200); do
    if [ -s "$fisier" ]; then
      /usr/bin/python3 -c 'import json, sys; print(json.loads(open(sys.argv[1]).readline())["port"])' "$fisier"
      return 0
    fi
    sleep 0.1
  done
  echo "porneste: $fisier nu a anunțat portul" >&2
  cat "$jurnal" >&2 || true
  return 1
}

bash tests/comun/ca_test.sh "$rulare/tls"

# The demo's own folders in the cache of the user who runs it: the media service's clips, and
# what a user changes in the demo backend (the sessions it handed out, a new password), so that
# a client that kept its session opens it again on the next run. The backend makes and checks
# its folder itself (tests/comun/demo_stare.py: 0700, never through a link).
cache_demo=${XDG_CACHE_HOME:-$HOME/.cache}

# The media service reads commands on stdin and stops when it closes: a FIFO held open here
# keeps it running until the end. With --demo it answers the demo's recorded days.
cache=${OSTREL_DEMO_MEDIA:-$cache_demo/ostrel-demo-media}
mkdir -p "$cache"
mkfifo "$rulare/media.in"
exec {media_in}<>"$rulare/media.in"
/usr/bin/python3 tests/comun/media_test.py --dosar "$cache" --demo <&"$media_in" >"$rulare/media.out" 2>"$rulare/media.log" &
pids+=($!)
port_media=$(port_din "$rulare/media.out" "$rulare/media.log")

# The map tile server in its demo style (land, a river, roads), on 127.0.0.1 with the run's CA;
# it notes each tile asked in its log, kept in the user's cache between runs (the offline
# prefetch shows there once per 7 days).
mkdir -p -m 700 "$cache_demo/ostrel-demo-harta"
/usr/bin/python3 tests/comun/dale_test.py --stil demo --fara-comenzi \
  --cert "$rulare/tls/server_a.pem" --cheie "$rulare/tls/server_a.key" --jurnal "$cache_demo/ostrel-demo-harta/dale.jurnal" \
  >"$rulare/dale.out" 2>"$rulare/dale.log" </dev/null &
pids+=($!)
port_dale=$(port_din "$rulare/dale.out" "$rulare/dale.log")

# The update-signing key pair of this run: the demo backend signs its update announcement with
# the private key; the client checks it with the public point in the run's settings. Both go
# with the run's folder.
mkdir -m 700 "$rulare/actualizare"
openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$rulare/actualizare/cheie.pem" 2>/dev/null
# The public point: the last 65 bytes of the key's DER SubjectPublicKeyInfo, in hexadecimal.
cheie_actualizare=$(openssl pkey -in "$rulare/actualizare/cheie.pem" -pubout -outform DER | tail -c 65 | od -An -v -tx1 | tr -d ' \n')

/usr/bin/python3 tests/comun/demo_backend.py --media "http://127.0.0.1:$port_media" \
  --cert "$rulare/tls/server_a.pem" --cheie "$rulare/tls/server_a.key" \
  --stare "$cache_demo/ostrel-demo/sesiuni.json" --actualizare "$rulare/actualizare" \
  --actualizare-dupa "${OSTREL_DEMO_ACTUALIZARE_DUPA:-60}" --evenimente-vii \
  >"$rulare/backend.out" 2>"$rulare/backend.log" </dev/null &
pids+=($!)
port_backend=$(port_din "$rulare/backend.out" "$rulare/backend.log")

# Every address on 127.0.0.1: the connectivity probe knocks on the demo backend itself.
cat >"$rulare/setari.ini" <<EOF
[backend]
gazda=127.0.0.1:$port_backend
domeniu=ostrel.test
radacini=$rulare/tls/ca_a.pem
rezolvitor1=127.0.0.1:$port_backend
rezolvitor2=127.0.0.1:$port_backend
[harta]
imagini=127.0.0.1:$port_dale
strada=127.0.0.1:$port_dale
[suport]
telefon=0800 000 000
[vanzator]
site=https://127.0.0.1:$port_backend/
[actualizare]
cheie_publica=$cheie_actualizare
adrese_locale=1
EOF
export OSTREL_SETARI=$rulare/setari.ini

/usr/bin/python3 - <<'EOF' "$(/usr/bin/python3 tests/comun/demo_backend.py --cont)"
import json, sys
c = json.loads(sys.argv[1])
print("Demo local: cont %s, parola %s; cod de acces %s" % (c["ident"], c["parola"], c["cod"]))
print("Cont nou (trece prin acceptarea documentelor): %s, parola %s" % (c["ident_nou"], c["parola_nou"]))
EOF

# The client keeps its session in the Secret Service. Without one running on this session bus
# it runs on a private bus with a private gnome-keyring (and a private HOME) for this run.
are_secret() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 1
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"
}

# The client runs in the background so that a signal to this script ends it (and the demo)
# at once instead of after the client.
invelis=0
if are_secret; then
  "$build/ostrel_camere" "$@" &
else
  invelis=1
  if [ -z "${XAUTHORITY:-}" ] && [ -f "$HOME/.Xauthority" ]; then
    export XAUTHORITY=$HOME/.Xauthority
  fi
  tests/comun/keyring_privat.sh "$build/ostrel_camere" "$@" &
fi
client=$!
opreste_clientul() {
  # The wrapper's children first (the client, its private bus and keyring): the wrapper then
  # cleans up after itself.
  if [ $invelis = 1 ]; then
    pkill -TERM -P "$client" 2>/dev/null || true
  else
    kill -TERM "$client" 2>/dev/null || true
  fi
  wait "$client" 2>/dev/null || true
}
trap 'opreste_clientul; curata' EXIT

set +e
wait "$client"
rc=$?
set -e
trap curata EXIT
exit $rc
