#!/usr/bin/env bash
# Installs what the art tools need beyond the game's own packages (scripts/deps.sh):
# rsvg-convert, the second rasteriser that tools/art/check.py compares against.
# The generator itself needs only Python 3; check.py also uses the game's SDL2 and
# SDL2_image libraries through ctypes.
set -euo pipefail
exec bash "$(dirname "$0")/../../scripts/deps.sh" librsvg2-bin
