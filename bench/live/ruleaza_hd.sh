#!/usr/bin/env bash
# Runs the SD → HD switch benchmark on an X display of its own, then ends it.
#   bench/live/ruleaza_hd.sh [BUILD_DIR] [--comutari N]
set -euo pipefail
build=${1:-build}
shift || true
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/live/live_hd_bench" "$@"
