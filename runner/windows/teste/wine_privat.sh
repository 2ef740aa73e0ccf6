#!/usr/bin/env bash
# Runs the Windows test programs under wine, in the private prefix of the test run that
# WINEPREFIX names (CTest sets it; without it nothing runs, so no user's own prefix is ever
# touched), on an X display of their own: the windows that wine and its services open (the
# prefix's set-up draws some) never cover a window of another test on the run's display.
#
#   wine_privat.sh pregateste                    makes the prefix and its display anew and says
#                                                how long it took
#   wine_privat.sh ruleaza PROGRAM [ARGUMENTE]   runs a program in it, on its display
#   wine_privat.sh opreste                       stops everything wine runs there and its
#                                                display, removes the prefix
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the private wine prefix of the test run}"
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer prompts, and no menu entries or file associations written into the
# user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The display's server: "PID NUMBER", kept in the prefix.
afisaj=$WINEPREFIX/afisaj_x

opreste() {
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    local pid numar
    if read -r pid numar 2>/dev/null <"$afisaj" && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
      kill "$pid" 2>/dev/null || true
    fi
    rm -rf "$WINEPREFIX"
  fi
}

# Starts the prefix's X display, on a free number chosen by Xvfb, holding none of the caller's
# output (CTest would wait for it).
porneste_afisaj() {
  local fd numar
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -noreset -auth /dev/null \
    </dev/null >>"$1" 2>&1 &
  local pid=$!
  if ! read -r -t 30 -u "$fd" numar; then
    kill "$pid" 2>/dev/null || true
    echo "Xvfb nu a pornit pentru wine" >&2
    cat "$1" >&2
    exit 1
  fi
  exec {fd}>&-
  echo "$pid $numar" >"$afisaj"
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
    : >"$jurnal"
    porneste_afisaj "$jurnal"
    read -r _ numar <"$afisaj"
    export DISPLAY=:$numar
    wineserver -p60 </dev/null >>"$jurnal" 2>&1
    if ! wineboot -i </dev/null >>"$jurnal" 2>&1; then
      cat "$jurnal" >&2
      exit 1
    fi
    sfarsit=$(date +%s%N)
    echo "prefix wine creat în $(( (sfarsit - inceput) / 1000000 )) ms: $WINEPREFIX"
    ;;
  ruleaza)
    shift
    read -r _ numar <"$afisaj" || { echo "prefixul wine nu este pregătit: $WINEPREFIX" >&2; exit 1; }
    export DISPLAY=:$numar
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
