#!/usr/bin/env bash
# Runs the video benchmark on an X display of its own, then ends it.
#   bench/video/ruleaza.sh [BUILD_DIR] [--secunde S]
set -euo pipefail
build=${1:-build}
shift || true
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/video/video_bench" "$@"
