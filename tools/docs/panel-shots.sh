#!/bin/bash
# Screenshots of the panels in English and Chinese into docs/panels/, made by the real
# binary headless with a scripted pointer that plays a round: home, in-stage panel, stage 1
# passed, result panel, home pass view, stage select, skin panel, rank list.
# Usage: tools/docs/panel-shots.sh [path/to/vantorel]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/vantorel}
out=$root/docs/panels
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Pointer script: screen pixels, origin bottom left (window 375 x 675).
cat >"$work/round.txt" <<'SCRIPT'
100 down 188 155
104 up
110 down 187 240
175 up
213 down 187 240
245 up
800 down 242 163
804 up
900 down 88 55
904 up
960 down 335 635
964 up
1020 down 188 55
1024 up
1080 down 335 635
1084 up
1140 down 288 55
1144 up
1200 down 335 635
1204 up
SCRIPT

for lang in eng cn; do
  data="$work/data-$lang"
  mkdir -p "$data"
  "$bin" --headless --lang "$lang" --data-dir "$data" --input "$work/round.txt" --frames 1210 \
    --screenshot "$out/home-$lang.png@90" \
    --screenshot "$out/stage-$lang.png@160" \
    --screenshot "$out/result-$lang.png@720" \
    --screenshot "$out/home-pass-$lang.png@880" \
    --screenshot "$out/stage-select-$lang.png@950" \
    --screenshot "$out/skin-$lang.png@1070" \
    --screenshot "$out/rank-$lang.png@1190" 2>/dev/null >/dev/null
done
echo "panel screenshots in $out"
