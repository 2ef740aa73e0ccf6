#!/usr/bin/env bash
# Runs a command with a private HOME, private XDG folders, a private session bus of its own,
# no sound server, and (unless --fara-keyring) a gnome-keyring-daemon on that bus, unlocked with a
# throwaway password. The bus has no service activation, so nothing else starts on it and
# "--fara-keyring" really means "no Secret Service".
#
#   keyring_privat.sh [--fara-keyring] <command> [args...]
#
# Everything started here is stopped, and the temporary folder removed, when the command ends.
set -euo pipefail

cu_keyring=1
if [ "${1:-}" = "--fara-keyring" ]; then
  cu_keyring=0
  shift
fi
[ $# -gt 0 ] || { echo "folosire: $0 [--fara-keyring] comandă [argumente...]" >&2; exit 2; }

rulare=$(mktemp -d /tmp/ostrel-keyring.XXXXXX)
pids=()
curata() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$rulare"
}
trap curata EXIT

export HOME=$rulare/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$rulare/run
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR" "$HOME"

# No sound server starts by itself for a client of the run, and none outside it is reached: a
# test that needs one starts its own (tests/comun/pulse_privat.h) and stops it.
printf 'autospawn = no\n' >"$rulare/pulse-client.conf"
export PULSE_CLIENTCONFIG=$rulare/pulse-client.conf
unset PULSE_SERVER

# A minimal session bus: no service directories, so no D-Bus activation.
cat >"$rulare/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$rulare/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
export DBUS_SESSION_BUS_ADDRESS=unix:path=$rulare/bus
dbus-daemon --config-file="$rulare/bus.conf" --nofork --nopidfile --syslog-only &
pids+=($!)

asteapta_nume() { # waits until a name is owned on the bus
  for _ in $(seq 1 200); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
         org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"; then
      return 0
    fi
    sleep 0.05
  done
  echo "keyring_privat: $1 nu a apărut pe magistrală" >&2
  return 1
}
asteapta_nume org.freedesktop.DBus

if [ $cu_keyring -eq 1 ]; then
  # --unlock reads the login keyring's password from stdin and creates that keyring. An
  # empty password creates none, so the private keyring gets a throwaway one.
  printf 'teste' | gnome-keyring-daemon --foreground --unlock --components=secrets \
    --control-directory="$XDG_RUNTIME_DIR/keyring" >/dev/null 2>"$rulare/keyring.log" &
  pids+=($!)
  asteapta_nume org.freedesktop.secrets || { cat "$rulare/keyring.log" >&2; exit 1; }
fi

set +e
"$@"
rc=$?
set -e
exit $rc
