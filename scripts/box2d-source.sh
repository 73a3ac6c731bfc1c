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

bash "$(dirname "$0")/deb-src.sh" box2d="$version" >&2
mkdir -p "$dest"
(cd "$dest" && apt-get source -qq box2d="$version" >&2)
echo "$folder"
