#!/usr/bin/env bash
# Unpacks Debian's source of the libunibreak that the desktop uses (the same version) into DIR,
# through the package manager, and prints its src folder. For the arm64 build: Debian's
# libunibreak packages are not multiarch, so an :arm64 copy would replace the desktop's.
# Idempotent.
set -euo pipefail
dest=${1:?usage: unibreak-source.sh DIR}
here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${source:Version}\n' libunibreak-dev | head -n 1)
upstream=${version%-*}
folder="$dest/libunibreak-$upstream/src"
if [ -f "$folder/linebreak.c" ]; then echo "$folder"; exit 0; fi
bash "$here/deb-src.sh" libunibreak="$version" >&2
mkdir -p "$dest"
(cd "$dest" && apt-get source -qq libunibreak="$version" >&2)
echo "$folder"
