#!/usr/bin/env bash
# Runs the unified camera screen's processor-time benchmark on an X display of its own.
#   bench/camera_unica/ruleaza.sh [BUILD_DIR] [--secunde N]
set -euo pipefail
build=${1:-build}
shift || true
export OSTREL_SETARI=${OSTREL_SETARI:-$PWD/tests/comun/setari_test.ini}
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/camera_unica/camera_unica_bench" "$@"
