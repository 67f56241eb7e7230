#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan), preset fuzz,
# replays each seed corpus, then fuzzes each target for FUZZ_SECONDS seconds
# (60 by default) on a scratch copy of its corpus. Skipped without clang.
#   FUZZ_SECONDS=3600 scripts/fuzz.sh      # fuzz longer
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
dir=build/fuzz

probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null ||
   ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz.sh: clang++ with libFuzzer is not installed; the corpora are replayed by ctest only"
  exit 0
fi

start=$(date +%s)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in decimal_text integer_text panel_runs plan_file; do
  mkdir -p "$scratch/$target"
  dict=fuzz/numbers.dict
  [ -f "fuzz/$target.dict" ] && dict="fuzz/$target.dict"
  "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -dict="$dict" \
    -artifact_prefix="$dir/fuzz/$target-" "$scratch/$target" "fuzz/corpus/$target" 2>"$scratch/$target.log" || {
    tail -n 40 "$scratch/$target.log"
    echo "fuzz.sh: $target failed; the input is in $dir/fuzz/"
    exit 1
  }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$scratch/$target.log")
  echo "fuzz.sh: $target: $runs executions, $rate per second, $(ls "$scratch/$target" | wc -l) new inputs"
done
echo "fuzz.sh: done in $(( $(date +%s) - start )) s"
