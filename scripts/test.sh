#!/usr/bin/env bash
# Installs what the tests need, then builds and runs every test in each test
# preset: dev (RelWithDebInfo, warnings as errors), asan (AddressSanitizer and
# UndefinedBehaviorSanitizer) and release-tests (Release, built as the package
# is built). The debug preset adds little over dev and asan; run it by hand.
#   scripts/test.sh [preset...]   (default: dev asan release-tests)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

presets=("$@")
[ "${#presets[@]}" -gt 0 ] || presets=(dev asan release-tests)
for preset in "${presets[@]}"; do
  start=$SECONDS
  echo "== $preset"
  scripts/build.sh "$preset"
  built=$SECONDS
  ctest --preset "$preset" -j "$(nproc)"
  echo "== $preset: built in $((built - start)) s, tested in $((SECONDS - built)) s"
done
