#!/usr/bin/env bash
# Installs what the tests need, then builds and runs every test in each test
# preset: dev (RelWithDebInfo, warnings as errors), asan (AddressSanitizer and
# UndefinedBehaviorSanitizer), release-tests (Release) and debug (Debug).
#   scripts/test.sh [preset...]   (default: all four)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

presets=("$@")
[ "${#presets[@]}" -gt 0 ] || presets=(dev asan release-tests debug)
for preset in "${presets[@]}"; do
  echo "== $preset"
  scripts/build.sh "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
