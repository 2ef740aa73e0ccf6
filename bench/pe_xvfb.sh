#!/usr/bin/env bash
# Runs a command on an X display of its own (a private Xvfb), then ends the display.
#   bench/pe_xvfb.sh <command> [args...]      (the command sees its pid in OSTREL_XVFB_PID)
set -euo pipefail
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -noreset -auth /dev/null >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 -u "$fd" afisaj
DISPLAY=:$afisaj QT_QPA_PLATFORM=xcb OSTREL_XVFB_PID=$xvfb "$@"
