#!/usr/bin/env bash
# Runs the live benchmark on an X display of its own, then ends it.
#   bench/live/ruleaza.sh [BUILD_DIR] [--porniri N] [--secunde S] [--sunet]
set -euo pipefail
build=${1:-build}
shift || true
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/live/live_bench" "$@"
