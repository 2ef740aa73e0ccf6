#!/usr/bin/env bash
# Runs the Windows test programs under wine, in the private prefix of the test run that
# WINEPREFIX names (CTest sets it; without it nothing runs, so no user's own prefix is ever
# touched).
#
#   wine_privat.sh pregateste                    makes the prefix anew and says how long it took
#   wine_privat.sh ruleaza PROGRAM [ARGUMENTE]   runs a program in it
#   wine_privat.sh opreste                       stops everything wine runs there, removes it
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the private wine prefix of the test run}"
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer prompts, and no menu entries or file associations written into the
# user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

opreste() {
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
}

case "${1:-}" in
  pregateste)
    opreste
    mkdir -p "$WINEPREFIX"
    inceput=$(date +%s%N)
    # The server and wine's own services stay up between the tests of the run, and end by
    # themselves a minute after the last wine program if the run never stops them.
    # They must not hold the output of the test that started them, or CTest would wait for them.
    jurnal=$(dirname "$WINEPREFIX")/prefix_wine.log
    wineserver -p60 </dev/null >"$jurnal" 2>&1
    if ! wineboot -i </dev/null >>"$jurnal" 2>&1; then
      cat "$jurnal" >&2
      exit 1
    fi
    sfarsit=$(date +%s%N)
    echo "prefix wine creat în $(( (sfarsit - inceput) / 1000000 )) ms: $WINEPREFIX"
    ;;
  ruleaza)
    shift
    exec wine "$@"
    ;;
  opreste)
    opreste
    ;;
  *)
    echo "folosire: $0 pregateste | ruleaza PROGRAM [ARGUMENTE...] | opreste" >&2
    exit 2
    ;;
esac
