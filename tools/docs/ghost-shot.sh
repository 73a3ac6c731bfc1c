#!/bin/bash
# docs/ghost.png: stage 1 with the ghost of its best run. The built-in player's search passes
# the stage and its best pass is kept; then the stage is played with the committed script of
# that pass, every press 24 frames late, so the ghost flies ahead of the hero.
# Usage: tools/docs/ghost-shot.sh [path/to/vantorel]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/vantorel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin" --headless --play 1 --autoplay-search --frames 30000 --data-dir "$work/data" 2>/dev/null
awk '/^[0-9]/ { $1 = $1 + 24 } { print }' "$root/tests/data/scripts/stage1-pass.txt" >"$work/late.txt"
"$bin" --headless --play 1 --input "$work/late.txt" --frames 161 --data-dir "$work/data" \
  --screenshot "$root/docs/ghost.png@160" 2>/dev/null
echo "docs/ghost.png"
