#!/usr/bin/env bash
# Runs the route replay's switching benchmark on an X display of its own.
#   bench/traseu_live/ruleaza.sh [BUILD_DIR] [--comutari N]
set -euo pipefail
build=${1:-build}
shift || true
export OSTREL_SETARI=${OSTREL_SETARI:-$PWD/tests/comun/setari_test.ini}
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/traseu_live/traseu_live_bench" "$@"
