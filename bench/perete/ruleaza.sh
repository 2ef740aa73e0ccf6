#!/usr/bin/env bash
# Runs the wall benchmark on an X display of its own, then ends it.
#   bench/perete/ruleaza.sh [BUILD_DIR] [--secunde S] [--dale 1,4,9,16,49] [--desen automat|software|opengl] [--memorie M]
set -euo pipefail
build=${1:-build}
shift || true
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/perete/perete_bench" "$@"
