#!/usr/bin/env bash
# Configures and builds one preset of CMakePresets.json into build/<preset>:
#   scripts/build.sh <preset> [extra cmake configure args...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1; shift
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
