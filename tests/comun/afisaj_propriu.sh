#!/usr/bin/env bash
# Runs a command on an X display of its own: a private Xvfb on a free number that Xvfb chooses,
# ended with the command. Each test that needs a real X display (XVFB in ostrel_test) runs
# under it, so those tests run side by side: no window of one takes the focus, the pointer or
# the keyboard of another, nor covers it.
#
#   afisaj_propriu.sh <command> [args...]
#
# The command sees the display in DISPLAY and the server's pid in OSTREL_XVFB_PID (the
# benchmarks count its CPU time). -noreset: an X server resets when its last client leaves, and
# a program starting during that moment cannot connect.
set -euo pipefail
[ $# -gt 0 ] || { echo "folosire: $0 comandă [argumente...]" >&2; exit 2; }
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -noreset -auth /dev/null </dev/null >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
if ! read -r -t 60 -u "$fd" afisaj; then
  echo "afisaj_propriu.sh: Xvfb nu a pornit" >&2
  exit 1
fi
exec {fd}>&-
export DISPLAY=:$afisaj OSTREL_XVFB_PID=$xvfb
unset WAYLAND_DISPLAY
"$@"
