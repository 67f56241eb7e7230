#!/usr/bin/env bash
# Validates the menu entry and the AppStream metainfo as installed, and checks
# that the icons and the manual page are where the desktop looks for them.
#   scripts/validate-install.sh <root>           an installed tree, e.g. /
#   scripts/validate-install.sh --build <dir>    installs build <dir> into a
#                                                scratch root first
set -euo pipefail
usage="usage: $0 <root> | --build <build-dir>"
if [ "${1:?$usage}" = --build ]; then
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  DESTDIR=$root cmake --install "${2:?$usage}" --prefix /usr >/dev/null
else
  root=$1
fi

id=io.github.pelmora.Pelmora
share=$root/usr/share
desktop-file-validate "$share/applications/$id.desktop"
echo "desktop-file-validate: $id.desktop passes"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"

for file in icons/hicolor/scalable/apps/$id.svg icons/hicolor/48x48/apps/$id.png \
            icons/hicolor/256x256/apps/$id.png man/man1/pelmora.1.gz doc/pelmora/copyright; do
  [ -s "$share/$file" ] || { echo "missing: /usr/share/$file" >&2; exit 1; }
done
[ -x "$root/usr/bin/pelmora" ] || { echo "missing: /usr/bin/pelmora" >&2; exit 1; }
