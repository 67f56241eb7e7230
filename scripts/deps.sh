#!/usr/bin/env bash
# Installs the Debian 12 packages that Pelmora needs, and only those that are
# missing:
#   scripts/deps.sh run    building and running the program
#   scripts/deps.sh test   the above, plus what the tests, the format check
#                          and the package check need
set -euo pipefail

usage="usage: $0 run|test"

run_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins libqt6printsupport6 libgl-dev qt6-svg-dev
  libcups2-dev
  fonts-arphic-ukai fonts-arphic-uming fonts-wqy-microhei
  qt6-translations-l10n
)

test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libmpfr-dev libgmp-dev
  cups cups-client cups-bsd poppler-utils
  xvfb xauth fonts-dejavu-core
  clang-format
  desktop-file-utils appstream dpkg-dev lintian
  clang libclang-rt-14-dev
  python3
)

case ${1:?$usage} in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "$usage" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
