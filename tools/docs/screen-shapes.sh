#!/bin/bash
# Screenshots of the home panel and the in-stage panel on four screen shapes (9:16, 9:19.5
# and 9:21 phones, a 3:4 tablet) in English and Chinese, into docs/screens/. Made by the real
# binary headless: the home panel as the game opens, the in-stage panel a second into stage 1,
# the skin panel opened from the home panel's middle button.
# Usage: tools/docs/screen-shapes.sh [path/to/vantorel]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/vantorel}
out=$root/docs/screens
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name:window pixels
shapes="9x16:360x640 9x19.5:360x780 9x21:360x840 3x4:480x640"
for lang in eng cn; do
  for shape in $shapes; do
    name=${shape%%:*}
    window=${shape##*:}
    "$bin" --headless --lang "$lang" --window "$window" --data-dir "$work/home-$name-$lang" \
      --frames 91 --screenshot "$out/home-$name-$lang.png@90" >/dev/null 2>&1
    "$bin" --headless --lang "$lang" --window "$window" --data-dir "$work/stage-$name-$lang" \
      --play 1 --frames 61 --screenshot "$out/stage-$name-$lang.png@60" >/dev/null 2>&1
    # The skin button sits 110 design units over the bottom edge's middle on every shape.
    width=${window%%x*}
    printf '60 down %d 53\n64 up\n' $((width / 2)) >"$work/skins.txt"
    "$bin" --headless --lang "$lang" --window "$window" --data-dir "$work/skins-$name-$lang" \
      --input "$work/skins.txt" --frames 121 --screenshot "$out/skins-$name-$lang.png@120" \
      >/dev/null 2>&1
  done
done
echo "screens written to $out"
