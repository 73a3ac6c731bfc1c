#!/usr/bin/env bash
# Installs what the art tools need beyond the game's own packages (scripts/deps.sh):
# rsvg-convert, the second rasteriser that tools/art/check.py compares against.
# The generator itself needs only Python 3; check.py also uses the game's SDL2 and
# SDL2_image libraries through ctypes.
set -euo pipefail

packages=(librsvg2-bin python3)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "art deps: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
