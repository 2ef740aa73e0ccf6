#!/usr/bin/env bash
# Runs the event clip benchmark on an X display of its own, then ends it.
#   bench/eveniment_clip/ruleaza.sh [BUILD_DIR] [--cicluri N]
set -euo pipefail
build=${1:-build}
shift || true
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/eveniment_clip/eveniment_clip_bench" "$@"
