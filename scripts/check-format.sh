#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format; lists the files that
# differ and fails if any does. Fix them with: clang-format -i <files>
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.cc' '*.hpp')
status=0
for file in "${files[@]}"; do
  clang-format --dry-run -Werror "$file" 2>/dev/null || { echo "not formatted: $file"; status=1; }
done
[ "$status" -eq 0 ] && echo "all ${#files[@]} C++ files are formatted"
exit "$status"
