#!/usr/bin/env bash
# Builds, then runs only the tests that a change touches, isolated as the README's test command
# runs them (tests/comun/izolare.sh). The change is what differs from BASE (a commit or branch,
# main by default) since the two parted, committed or not, with the files not yet added:
#
#   scripts/teste_atinse.sh [BASE] [ctest arguments...]
#
# A test is touched when:
#   - its program depends on a changed file: a source or header compiled into it or into what
#     it links or starts (the build's own dependency information: ninja's inputs and the
#     headers each object read);
#   - a changed file is named by its command or environment, or lies in a folder they name
#     (its wrapper scripts, its settings file, the layer check's app/);
#   - its program is built outside this build (the Windows tests) or it has none: a file
#     changed in the project that adds it;
#   - a changed helper that it runs (a Python peer, a script under tests/) is named in the files
#     it is compiled from, directly or through the Python files that import it.
# A changed CMake file touches every test. This is a quick check while working: the README's
# test command (scripts/teste.sh) stays the one that says a change is done.
set -euo pipefail
cd "$(dirname "$0")/.."
baza=main
if [ $# -gt 0 ] && [ "${1:0:1}" != "-" ]; then
  baza=$1
  shift
fi
git rev-parse --verify -q "$baza^{commit}" >/dev/null || { echo "teste_atinse.sh: nu există $baza" >&2; exit 2; }

scripts/construieste.sh

mapfile -t schimbate < <({ git diff --name-only "$(git merge-base "$baza" HEAD)" --; git ls-files --others --exclude-standard; } | sort -u)
if [ ${#schimbate[@]} -eq 0 ]; then
  echo "Nicio schimbare față de $baza."
  exit 0
fi

tipar=$(printf '%s\n' "${schimbate[@]}" | python3 scripts/teste_atinse.py build)
if [ -z "$tipar" ]; then
  echo "Niciun test nu e atins de schimbările față de $baza."
  exit 0
fi
echo "Teste atinse: $(tr -cd '|' <<<"$tipar" | wc -c | awk '{print $1 + 1}')"
tests/comun/izolare.sh \
  ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)" -R "$tipar" "$@"
