#!/usr/bin/env bash
# Runs the recordings page's held-arrow benchmark on an X display of its own, then ends it.
#   bench/inregistrari_pc/ruleaza.sh [BUILD_DIR] [--runde N]
set -euo pipefail
build=${1:-build}
shift || true
# Without a sound server the players' last audio output to try is SDL's, which here ends the
# process from one of the player's threads: give it its silent driver.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export OSTREL_SETARI=${OSTREL_SETARI:-$PWD/tests/comun/setari_test.ini}
exec "$(dirname "$0")/../pe_xvfb.sh" "$build/bench/inregistrari_pc/inregistrari_pc_bench" "$@"
