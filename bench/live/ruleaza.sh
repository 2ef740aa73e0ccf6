#!/usr/bin/env bash
# Runs the live benchmark on an X display of its own, then ends it.
#   bench/live/ruleaza.sh [BUILD_DIR] [--porniri N] [--secunde S] [--sunet]
set -euo pipefail
build=${1:-build}
shift || true
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -auth /dev/null >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 -u "$fd" afisaj
DISPLAY=:$afisaj QT_QPA_PLATFORM=xcb "$build/bench/live/live_bench" "$@"
