#!/usr/bin/env bash
# Installs, builds and runs every test. The run gets its own HOME and XDG folders and its own
# session bus that activates no services (tests/comun/keyring_privat.sh --fara-keyring), its
# own X display, and settings that point every address at a closed loopback port; the host's
# Windows code is cross-built beside the rest and its tests run under wine, in a wine prefix
# made for the run. All of it ends with the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependinte.sh
scripts/construieste.sh

pids=()
curata() {
  # The wine tests stop their server and remove their prefix themselves; this is for a run
  # that was cut short.
  WINEPREFIX=$PWD/build/windows/prefix_wine runner/windows/teste/wine_privat.sh opreste || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap curata EXIT

# An X display of our own, on a free number chosen by Xvfb.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -auth /dev/null >/dev/null 2>&1 &
pids+=($!)
read -r -t 20 -u "$fd" afisaj
export DISPLAY=:$afisaj
unset WAYLAND_DISPLAY

# Every address the program could reach points at a closed loopback port.
export OSTREL_SETARI=$PWD/tests/comun/setari_test.ini

tests/comun/keyring_privat.sh --fara-keyring \
  ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"
