#!/usr/bin/env bash
# Unpacks Debian's source of the Box2D that is installed (the same version) into DIR, through
# the package manager, adding a deb-src entry for the machine's own Debian mirror if there is
# none. Prints the source folder. Idempotent.
set -euo pipefail
dest=${1:?usage: box2d-source.sh DIR}
version=$(dpkg-query -W -f='${source:Version}\n' libbox2d-dev | head -n 1)
upstream=${version%-*}
folder="$dest/box2d-$upstream"
if [ -f "$folder/CMakeLists.txt" ]; then echo "$folder"; exit 0; fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if ! apt-get source --print-uris box2d="$version" >/dev/null 2>&1; then
  list=/etc/apt/sources.list.d/vantorel-deb-src.sources
  echo "box2d-source: adding $list for Debian's source packages" >&2
  "${as_root[@]}" tee "$list" >/dev/null <<LIST
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  "${as_root[@]}" apt-get update -qq
fi
mkdir -p "$dest"
(cd "$dest" && apt-get source -qq box2d="$version" >&2)
echo "$folder"
