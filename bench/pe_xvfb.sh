#!/usr/bin/env bash
# Runs a command on an X display of its own (a private Xvfb), then ends the display.
#   bench/pe_xvfb.sh <command> [args...]      (the command sees its pid in OSTREL_XVFB_PID)
set -euo pipefail
QT_QPA_PLATFORM=xcb exec "$(dirname "$0")/../tests/comun/afisaj_propriu.sh" "$@"
