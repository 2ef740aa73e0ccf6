#!/usr/bin/env bash
# Rewrites tests/durate.txt (the tests' durations, which CTest uses to start the longest first)
# from the timings CTest kept in build/ over its last runs. Run after a full test run.
set -euo pipefail
cd "$(dirname "$0")/.."
costuri=build/Testing/Temporary/CTestCostData.txt
[ -f "$costuri" ] || { echo "$costuri: no timings yet (run the tests first)" >&2; exit 1; }
{
  sed -n '/^#/p' tests/durate.txt
  # "name runs average-seconds", up to the "---" line that starts the list of failed tests.
  sed '/^---/q' "$costuri" | awk 'NF == 3 && $3 >= 3 { printf "%s %d\n", $1, $3 + 0.5 }' | sort -k2,2nr -k1,1
} >tests/durate.txt.nou
mv tests/durate.txt.nou tests/durate.txt
