#!/usr/bin/env bash
# Installs what building and running need (nothing the tests need), builds
# the program alone and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh release
exec build/release/app/pelmora "$@"
