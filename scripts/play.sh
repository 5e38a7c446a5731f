#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target merge-runner
exec build/dev/app/merge-runner "$@"
