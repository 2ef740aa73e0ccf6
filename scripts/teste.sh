#!/usr/bin/env bash
# Installs, builds and runs every test, then runs the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/teste_sanitizer.sh). Each run gets its own HOME and XDG
# folders and its own session bus that activates no services, its own X display, and settings
# that point every address at a closed loopback port (tests/comun/izolare.sh); the host's
# Windows code is cross-built beside the rest and its tests run under wine, in a wine prefix
# made for the run. All of it ends with the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependinte.sh
scripts/construieste.sh

# The wine tests stop their server and remove their prefix themselves; this is for a run that
# was cut short.
trap 'WINEPREFIX=$PWD/build/windows/prefix_wine runner/windows/teste/wine_privat.sh opreste || true' EXIT

tests/comun/izolare.sh \
  ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"

scripts/teste_sanitizer.sh --fara-dependinte
