#!/usr/bin/env bash
# Makes sure apt can fetch the source of PACKAGE (a Debian source package, optionally
# "name=version"): adds a deb-src entry for Debian's own mirror when there is none. Idempotent.
set -euo pipefail
package=${1:?usage: deb-src.sh PACKAGE[=VERSION]}
apt-get source --print-uris "$package" >/dev/null 2>&1 && exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
list=/etc/apt/sources.list.d/vantorel-deb-src.sources
echo "deb-src: adding $list for Debian's source packages" >&2
"${as_root[@]}" tee "$list" >/dev/null <<LIST
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
"${as_root[@]}" apt-get update -qq
