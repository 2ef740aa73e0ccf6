#!/usr/bin/env bash
# Runs the camera screen's first-frame benchmark on an X display of its own, then ends it.
#   bench/camera/ruleaza.sh [BUILD_DIR] [--porniri N]
set -euo pipefail
build=${1:-build}
shift || true
export OSTREL_SETARI=${OSTREL_SETARI:-$PWD/tests/comun/setari_test.ini}
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/camera/camera_bench" "$@"
