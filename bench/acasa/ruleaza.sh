#!/usr/bin/env bash
# Runs the home page benchmark on an X display of its own, then ends it.
#   bench/acasa/ruleaza.sh [BUILD_DIR] [--secunde S]
set -euo pipefail
build=${1:-build}
shift || true
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/acasa/acasa_bench" "$@"
