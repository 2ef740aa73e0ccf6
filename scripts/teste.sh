#!/usr/bin/env bash
# Installs, builds and runs every test, then runs the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/teste_sanitizer.sh). Each run gets its own HOME and XDG
# folders and its own session bus that activates no services, its own X display, and settings
# that point every address at a closed loopback port (tests/comun/izolare.sh); all of it ends
# with the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependinte.sh
scripts/construieste.sh

tests/comun/izolare.sh \
  ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"

scripts/teste_sanitizer.sh --fara-dependinte
