#!/usr/bin/env bash
# Starts pelmora offscreen with the test-only keystroke driver preloaded, which
# types one "0" after the left panel's loan amount, and checks what the
# calculation wrote: 2700000 over 120 months at 0.3225 % a month.
#   scripts/drive-keystroke.sh <driver.so> [executable]   (default: pelmora on PATH)
set -euo pipefail
driver=${1:?usage: $0 <driver.so> [executable]}
program=${2:-pelmora}

# The driver is no sanitised library, so a sanitised program must not insist
# on coming first; and the leak check at exit, which fails under a preloaded
# library it cannot see into, is the keystroke storm's business, not this one's.
out=$(env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
  LD_PRELOAD="$driver" timeout 60 "$program")
echo "$out"

expected=(
  'Edit1=2700000'
  'Edit12= 120'
  'Edit13=0.3225'
  'Edit4=27169.68'
  'Edit5=560361.80'
)
for line in "${expected[@]}"; do
  grep -qxF "$line" <<<"$out" || { echo "expected the line: $line" >&2; exit 1; }
done
