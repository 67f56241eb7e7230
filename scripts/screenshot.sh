#!/usr/bin/env bash
# Runs the real window on a virtual X display, types one keystroke in each
# panel and saves the picture as docs/screenshot.png.
#   scripts/screenshot.sh [build-dir]   (default: build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/dev}
cmake --build "$dir" -j "$(nproc)" --target pelmora_screenshot
mkdir -p docs
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
  "$dir/tests/app/pelmora_screenshot" docs/screenshot.png
echo "docs/screenshot.png written"
