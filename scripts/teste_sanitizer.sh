#!/usr/bin/env bash
# Builds the tests labelled "sanitizer" (tests/CMakeLists.txt: the non-widget core, the stream
# plumbing, the desktop frame's most exposed parts, and the walk through the whole client, which
# builds the client itself) with AddressSanitizer
# and UndefinedBehaviorSanitizer (the "sanitizer" preset, into build-sanitizer/; only those
# tests and what they link are built, so that the README's test command stays well within
# its time on two cores) and runs them, isolated like the README's test command
# (tests/comun/izolare.sh). Any finding stops the test that hits it.
#
#   1. the labelled tests but the non-widget core, leaks not traced (Qt's GUI side, fontconfig
#      and the X and D-Bus libraries keep memory until exit on purpose);
#   2. the leak pass: the labelled tests that load neither QtGui nor QtWidgets (the non-widget
#      core), with leaks traced (stacks unwound through libraries built without frame
#      pointers, so that tests/comun/lsan.supp can name their frames; 12 deep, since unwinding
#      them costs);
#   3. the tests that preload a library (pam_wrapper), which AddressSanitizer refuses to run
#      after: built with UndefinedBehaviorSanitizer alone (the "ubsan" preset, only what they
#      need) and run by their label.
#
# Every pass runs, whatever the ones before it did; the command then fails with the list of
# what failed in each pass (scripts/treceri.sh). A pass whose build failed is noted as not run.
#
#   scripts/teste_sanitizer.sh [--fara-dependinte] [--tot] [ctest arguments for every pass...]
#   scripts/teste_sanitizer.sh --doar-constructie
#
# --tot builds and runs every test under the sanitizers instead (longer: a by-hand check).
# --doar-constructie only builds (both builds, the second whatever the first did), as passes of
# nobody's: scripts/teste.sh runs it beside the normal suite, and the full command afterwards
# finds the programs built (a build that failed there fails again, and shows why, in its pass).
set -euo pipefail
cd "$(dirname "$0")/.."

# Configures preset $1 into folder $2 unless it is configured already: a configured folder's
# build runs CMake again by itself when a CMake file changed, and configuring anew costs seconds.
configureaza() {
  [ -f "$2/build.ninja" ] && [ -f "$2/CMakeCache.txt" ] || cmake --preset "$1" >/dev/null
}

if [ "${1:-}" = "--doar-constructie" ]; then
  # The small UndefinedBehaviorSanitizer build goes beside the large one, not after it.
  (
    if configureaza ubsan build-ubsan; then
      mapfile -t preincarcate < <(ctest --test-dir build-ubsan -L '^preincarcare$' -N | sed -n 's/^ *Test *#[0-9]*: *//p')
      if [ ${#preincarcate[@]} -gt 0 ]; then
        cmake --build --preset ubsan --target "${preincarcate[@]}"
      fi
    else
      exit 1
    fi
  ) &
  ubsan=$!
  rc=0
  if configureaza sanitizer build-sanitizer && mapfile -t programe < build-sanitizer/teste_sanitizer.txt; then
    cmake --build --preset sanitizer --target "${programe[@]}" || rc=1
  else
    rc=1
  fi
  wait "$ubsan" || rc=1
  exit "$rc"
fi
. scripts/treceri.sh
if [ "${1:-}" = "--fara-dependinte" ]; then
  shift
else
  scripts/dependinte.sh
fi
eticheta=(-L '^sanitizer$')
if [ "${1:-}" = "--tot" ]; then
  shift
  eticheta=()
fi

# The builds. Each is a pass of its own: a failed one leaves out only the passes that need it.
construieste_sanitizer() {
  configureaza sanitizer build-sanitizer || return
  if [ ${#eticheta[@]} -eq 0 ]; then
    cmake --build --preset sanitizer
  else
    # The programs of the labelled tests, as the configuration listed them.
    local programe
    mapfile -t programe < build-sanitizer/teste_sanitizer.txt || return
    cmake --build --preset sanitizer --target "${programe[@]}"
  fi
}
sanitizer_construit=0
trece "Sanitizer build" construieste_sanitizer && sanitizer_construit=1

preincarcate=()
ubsan_construit=0
if trece "UndefinedBehaviorSanitizer configuration" configureaza ubsan build-ubsan; then
  mapfile -t preincarcate < <(ctest --test-dir build-ubsan -L '^preincarcare$' -N | sed -n 's/^ *Test *#[0-9]*: *//p')
  if [ ${#preincarcate[@]} -eq 0 ] || trece "UndefinedBehaviorSanitizer build" cmake --build --preset ubsan --target "${preincarcate[@]}"; then
    ubsan_construit=1
  fi
fi

# The non-widget core: tests whose executable needs neither QtGui nor QtWidgets and that do
# not run on the X display (those start the whole program).
nucleu_teste() {
  ctest --test-dir build-sanitizer --show-only=json-v1 | python3 -c '
import json, subprocess, sys, os
dosar = os.path.realpath("build-sanitizer") + "/"
nume = []
for t in json.load(sys.stdin)["tests"]:
    prop = {p["name"]: p["value"] for p in t.get("properties", [])}
    if prop.get("DISABLED") or any(m.startswith("QT_QPA_PLATFORM=xcb") for m in prop.get("ENVIRONMENT", [])):
        continue
    exe = [a for a in t.get("command", []) if os.path.realpath(a).startswith(dosar)
           and os.path.isfile(a) and open(a, "rb").read(4) == b"\x7fELF"]
    if not exe:
        continue
    dinamic = subprocess.run(["readelf", "-d", exe[-1]], capture_output=True, text=True).stdout
    if "libQt6Gui" not in dinamic and "libQt6Widgets" not in dinamic:
        nume.append(t["name"])
print("^(" + "|".join(sorted(nume)) + ")$")
'
}

suprimari=$PWD/tests/comun/lsan.supp
comun_asan=check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
izolat() { tests/comun/izolare.sh "$@"; }
paralel=(-j "$(nproc)")

if [ "$sanitizer_construit" -eq 1 ]; then
  nucleu=$(nucleu_teste)
  ASAN_OPTIONS=$comun_asan:detect_leaks=0 \
    trece "Sanitizer: the tests but the non-widget core, without the leak trace" \
    izolat ctest --test-dir build-sanitizer --output-on-failure --no-tests=error "${paralel[@]}" "${eticheta[@]}" -E "$nucleu" "$@" || true

  ASAN_OPTIONS=$comun_asan:detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=12 LSAN_OPTIONS=suppressions=$suprimari:print_suppressions=0 \
    trece "Sanitizer: the non-widget core ($(tr -cd '|' <<<"$nucleu" | wc -c | awk '{print $1 + 1}') tests), with the leak trace" \
    izolat ctest --test-dir build-sanitizer --output-on-failure --no-tests=error "${paralel[@]}" "${eticheta[@]}" -R "$nucleu" "$@" || true
else
  sari "Sanitizer: the tests but the non-widget core, without the leak trace" "the sanitizer build failed"
  sari "Sanitizer: the non-widget core, with the leak trace" "the sanitizer build failed"
fi

if [ "$ubsan_construit" -eq 0 ]; then
  sari "UndefinedBehaviorSanitizer alone: tests that preload a library" "its build failed"
elif [ ${#preincarcate[@]} -gt 0 ]; then
  trece "UndefinedBehaviorSanitizer alone: tests that preload a library" \
    izolat ctest --test-dir build-ubsan --output-on-failure --no-tests=error "${paralel[@]}" -L '^preincarcare$' "$@" || true
fi

bilant
