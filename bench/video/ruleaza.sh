#!/usr/bin/env bash
# Runs the video benchmark on an X display of its own, then ends it.
#   bench/video/ruleaza.sh [BUILD_DIR] [--secunde S]
set -euo pipefail
build=${1:-build}
shift || true
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -noreset -auth /dev/null >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 -u "$fd" afisaj
DISPLAY=:$afisaj QT_QPA_PLATFORM=xcb OSTREL_XVFB_PID=$xvfb "$build/bench/video/video_bench" "$@"
