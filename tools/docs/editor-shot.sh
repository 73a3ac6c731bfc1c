#!/bin/bash
# The stage editor's screenshot, docs/editor.png: the real binary headless in the 375 x 675
# window, a fresh draft with a few pieces placed from the palette by a scripted finger, and
# the board selected (its handle showing).
# Usage: tools/docs/editor-shot.sh [path/to/vantorel]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/vantorel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Palette cell N (7 to a row, 104 design pixels apart, rows at 172 and 68) and a point of the
# course at world X Y (35 pixels a unit, the view's centre at x 1.5, y 0 on pixel 187.5 365).
cell() { awk -v n="$1" 'BEGIN { printf "%d %d", 187.5 + (n % 7 - 3) * 52, n < 7 ? 86 : 34 }'; }
course() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", 187.5 + (x - 1.5) * 35, 365 + y * 35 }'; }
tap() { echo "$1 down $2"; echo "$(($1 + 3)) up"; }
{
  tap 10 "$(cell 3)"          # a board
  tap 20 "$(course 3 -2)"
  tap 30 "$(cell 11)"         # a spike
  tap 40 "$(course 0 -4.5)"
  tap 50 "$(cell 8)"          # a buddy
  tap 60 "$(course 5.5 2)"
  tap 70 "$(cell 10)"         # a hook that gives way
  tap 80 "$(course 6 -0.5)"
  tap 90 "$(cell 10)"         # nothing armed
  tap 100 "$(course 3 -2)"    # the board selected
} >"$work/edit.txt"

"$bin" --headless --lang eng --data-dir "$work/data" --editor --input "$work/edit.txt" \
  --frames 120 --screenshot "$root/docs/editor.png" >/dev/null
echo "wrote docs/editor.png"
