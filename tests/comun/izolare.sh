#!/usr/bin/env bash
# Runs a command (a test run) the way the README's test command runs the suite: its own HOME
# and XDG folders and its own session bus that activates no services (keyring_privat.sh
# --fara-keyring), its own X display, and settings that point every address at a closed
# loopback port. All of it ends with the command.
#
#   izolare.sh <command> [args...]
set -euo pipefail
[ $# -gt 0 ] || { echo "folosire: $0 comandă [argumente...]" >&2; exit 2; }
comun=$(cd "$(dirname "$0")" && pwd)

pids=()
curata() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap curata EXIT

# An X display of our own, on a free number chosen by Xvfb. -noreset: an X server resets when
# its last client leaves, and a program starting during that moment cannot connect (a test that
# starts the real program twice, with only short-lived clients in between, met it).
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -noreset -auth /dev/null >/dev/null 2>&1 &
pids+=($!)
read -r -t 20 -u "$fd" afisaj
export DISPLAY=:$afisaj
unset WAYLAND_DISPLAY

# Every address the program could reach points at a closed loopback port.
export OSTREL_SETARI=$comun/setari_test.ini

set +e
"$comun/keyring_privat.sh" --fara-keyring "$@"
rc=$?
set -e
exit $rc
