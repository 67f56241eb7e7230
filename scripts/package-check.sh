#!/usr/bin/env bash
# Builds the Debian package from the release-tests tree (configured as the
# release preset is, so what its tests passed is what ships), lints it (errors
# fail), installs it with apt and starts the installed program: --version, and
# one keystroke's calculation offscreen. Run as root on a Debian 12 machine
# after scripts/test.sh, whose dev tree provides the test-only keystroke driver
# and whose release-tests tree is packaged without building anything again.
#   scripts/package-check.sh [driver.so]   (default: build/dev/tests/install/...)
set -euo pipefail
cd "$(dirname "$0")/.."
driver=$(realpath "${1:-build/dev/tests/install/libpelmora_keystroke_driver.so}")
deb=pelmora_1.02_amd64.deb

tree=build/release-tests
scripts/build.sh release-tests
(cd "$tree" && cpack -G DEB >/dev/null)
cp "$tree/$deb" .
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
