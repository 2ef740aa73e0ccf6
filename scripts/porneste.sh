#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependinte.sh
scripts/construieste.sh
exec build/ostrel_camere "$@"
