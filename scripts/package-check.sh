#!/usr/bin/env bash
# Builds the Debian package from the release preset, lints it (errors fail),
# installs it with apt and starts the installed program: --version, and one
# keystroke's calculation offscreen. Run as root on a Debian 12 machine after
# scripts/test.sh, whose dev tree provides the test-only keystroke driver.
#   scripts/package-check.sh [driver.so]   (default: build/dev/tests/install/...)
set -euo pipefail
cd "$(dirname "$0")/.."
driver=$(realpath "${1:-build/dev/tests/install/libpelmora_keystroke_driver.so}")
deb=pelmora_1.02_amd64.deb

scripts/build.sh release
(cd build/release && cpack -G DEB >/dev/null)
cp "build/release/$deb" .
ls -l "$deb"
dpkg-deb --field "$deb" Depends

echo "== lintian"
lintian --fail-on error --display-level '>=warning' "$deb"

echo "== install"
apt-get install -y -q "./$deb" >/dev/null
scripts/validate-install.sh /

echo "== start"
QT_QPA_PLATFORM=offscreen pelmora --version
scripts/drive-keystroke.sh "$driver" /usr/bin/pelmora
