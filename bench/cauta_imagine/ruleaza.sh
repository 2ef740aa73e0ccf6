#!/usr/bin/env bash
# Runs the search-by-image results benchmark on an X display of its own, then ends it.
#   bench/cauta_imagine/ruleaza.sh [BUILD_DIR] [--ori N]
set -euo pipefail
build=${1:-build}
shift || true
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/cauta_imagine/cauta_imagine_bench" "$@"
