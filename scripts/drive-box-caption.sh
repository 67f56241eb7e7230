#!/usr/bin/env bash
# Starts a copy of pelmora under another file name, offscreen, with the
# test-only box caption driver preloaded, which makes the left panel's run end
# in its error box; checks the box's caption: the application title, taken
# from the file name the program was started under.
#   scripts/drive-box-caption.sh <driver.so> <executable> <file name> <expected caption>
set -euo pipefail
driver=${1:?usage: $0 <driver.so> <executable> <file name> <expected caption>}
program=${2:?}
name=${3:?}
expected=${4?}

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$program" "$dir/$name"

# As in drive-keystroke.sh: a sanitised program beside an unsanitised driver.
out=$(env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
  LD_PRELOAD="$driver" timeout 60 "$dir/$name")
echo "$out"

grep -qxF "Box='270000a' is not a valid floating point value." <<<"$out" \
  || { echo "expected the error box of the keystroke" >&2; exit 1; }
grep -qxF "Caption=$expected" <<<"$out" || { echo "expected the line: Caption=$expected" >&2; exit 1; }
