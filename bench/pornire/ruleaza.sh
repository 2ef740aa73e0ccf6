#!/usr/bin/env bash
# Runs the start-up benchmark on an X display of its own and a private session (the same
# isolation as the tests, with settings that point every address at a closed loopback port).
#   bench/pornire/ruleaza.sh [BUILD_DIR] [RUNDE]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
runde=${2:-15}
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -noreset -auth /dev/null >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 -u "$fd" afisaj
export DISPLAY=:$afisaj QT_QPA_PLATFORM=xcb OSTREL_SETARI=$PWD/tests/comun/setari_test.ini
unset WAYLAND_DISPLAY
tests/comun/keyring_privat.sh --fara-keyring /usr/bin/python3 bench/pornire/masoara.py "$build" "$runde"
