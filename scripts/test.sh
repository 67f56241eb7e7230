#!/usr/bin/env bash
# Installs what is missing, builds Pelmora twice (plain, and with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")

scripts/build.sh build-asan -DPELMORA_SANITIZE=ON
(cd build-asan && ctest --output-on-failure -j "$(nproc)")
