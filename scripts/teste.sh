#!/usr/bin/env bash
# Installs, builds and runs every test, then runs the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/teste_sanitizer.sh). Each run gets its own HOME and XDG
# folders and its own session bus that activates no services, its own X display, and settings
# that point every address at a closed loopback port (tests/comun/izolare.sh); the host's
# Windows code is cross-built beside the rest and its tests run under wine, in a wine prefix
# made for the run, on an X display of its own. All of it ends with the run.
#
# The sanitizer builds run beside the normal suite, at the lowest priority.
#
# Every pass runs, whatever the ones before it did (a failing normal test does not hide the
# sanitizer passes); the command then fails with the list of what failed in each pass
# (scripts/treceri.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/treceri.sh
scripts/dependinte.sh

# The wine tests stop their server and display and remove their prefix themselves; this is
# for a run that was cut short.
trap 'WINEPREFIX=$PWD/build/windows/prefix_wine runner/windows/teste/wine_privat.sh opreste || true' EXIT

if trece "Build" scripts/construieste.sh; then
  # The normal suite mostly waits (on its peers, its displays, players in real time): the
  # sanitizer builds take the processors it leaves idle, at the lowest priority, so that a test
  # gets a processor whenever it wants one. Their output goes to a file; the sanitizer command
  # below then finds the programs built, and a build that failed here fails again there, in
  # its own pass, with its errors.
  nice -n 19 ionice -c 3 -t scripts/teste_sanitizer.sh --doar-constructie >build/constructie_sanitizer.log 2>&1 &
  constructie_sanitizer=$!
  trece "Tests" tests/comun/izolare.sh \
    ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)" || true
  inceput=$SECONDS
  wait "$constructie_sanitizer" || true
  printf '%6d s  %s\n' "$((SECONDS - inceput))" "(the sanitizer builds, after the tests)" >>"$OSTREL_TRECERI/durate"
else
  sari "Tests" "the build failed"
fi

inainte=$(wc -l <"$OSTREL_TRECERI/esuate")
set +e
scripts/teste_sanitizer.sh --fara-dependinte
rc=$?
set -e
if [ "$rc" -ne 0 ] && [ "$(wc -l <"$OSTREL_TRECERI/esuate")" -eq "$inainte" ]; then
  echo "scripts/teste_sanitizer.sh: ended with exit code $rc" >>"$OSTREL_TRECERI/esuate"
fi

bilant
