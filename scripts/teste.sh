#!/usr/bin/env bash
# Installs, builds and runs every test. The run gets its own HOME and XDG folders, its own
# session bus and its own X display, and ends them afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependinte.sh
scripts/construieste.sh

rulare=$(mktemp -d /tmp/ostrel-teste.XXXXXX)
pids=()
curata() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$rulare"
}
trap curata EXIT

export HOME=$rulare/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$rulare/run
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A session bus of our own; never an autolaunched one. It activates no services, so nothing
# (a keyring and its password prompt, say) starts on it unless a test starts it.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$rulare/bus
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
dbus-daemon --config-file="$rulare/bus.conf" --nofork --nopidfile --syslog-only &
pids+=($!)

# An X display of our own, on a free number chosen by Xvfb.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -auth /dev/null >/dev/null 2>&1 &
pids+=($!)
read -r -t 20 -u "$fd" afisaj
export DISPLAY=:$afisaj
unset WAYLAND_DISPLAY

# Every address the program could reach points at a closed loopback port.
export OSTREL_SETARI=$PWD/tests/comun/setari_test.ini

ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"
