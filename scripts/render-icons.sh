#!/usr/bin/env bash
# Renders the menu icon's PNG sizes from data/icons/pelmora.svg; run by hand
# when the picture changes and commit the results (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" pelmora.svg -o "pelmora-$size.png"
done
