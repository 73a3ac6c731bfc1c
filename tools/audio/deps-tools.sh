#!/usr/bin/env bash
# Installs what regenerating the sounds needs (not the build: the committed .ogg files are
# what the game uses), on top of the project's packages. Idempotent: when everything is
# present it only checks and returns.
set -euo pipefail
exec bash "$(dirname "$0")/../../scripts/deps.sh" vorbis-tools
