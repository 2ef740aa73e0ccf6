#!/usr/bin/env bash
# Runs the swipe's paint benchmark on an X display of its own, then ends it.
#   bench/glisare/ruleaza.sh [BUILD_DIR] [--cadre N] [--marime WxH]
set -euo pipefail
build=${1:-build}
shift || true
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/glisare/glisare_bench" "$@"
