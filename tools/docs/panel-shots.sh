#!/bin/bash
# Screenshots of the panels in English and Chinese into docs/panels/, made by the real
# binary headless with a scripted pointer that plays a round: home, in-stage panel, stage 1
# passed, result panel, home pass view, stage select, skin panel, rank list; and the new-skin
# notice over the pass view, from a store seeded with sqlite3; the pause and settings
# panels, right- and left-handed (the store seeded with leftHanded = 1); the question the
# back key asks on the home panel.
# Usage: tools/docs/panel-shots.sh [path/to/vantorel]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/vantorel}
out=$root/docs/panels
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Pointer script: taps (tools/docs/points.sh), and stage 1 played by
# tests/data/scripts/stage1-pass.txt moved to the stage's start at frame 103.
source "$root/tools/docs/points.sh"
{
  tap 100 home.start
  awk '/^[0-9]/ { $1 += 103; print }' "$root/tests/data/scripts/stage1-pass.txt"
  tap 1000 result.next
  tap 1100 home.stars
  tap 1160 panel.close
  tap 1220 home.skins
  tap 1280 panel.close
  tap 1340 home.rank
  tap 1400 panel.close
} >"$work/round.txt"

for lang in eng cn; do
  data="$work/data-$lang"
  mkdir -p "$data"
  "$bin" --headless --lang "$lang" --data-dir "$data" --input "$work/round.txt" --frames 1410 \
    --screenshot "$out/home-$lang.png@90" \
    --screenshot "$out/stage-$lang.png@160" \
    --screenshot "$out/result-$lang.png@990" \
    --screenshot "$out/home-pass-$lang.png@1080" \
    --screenshot "$out/stage-select-$lang.png@1150" \
    --screenshot "$out/skin-$lang.png@1270" \
    --screenshot "$out/rank-$lang.png@1390" 2>/dev/null >/dev/null

  # The new-skin notice over the pass view: a store that last saw the player on an earlier
  # day counts a second login day at boot, and skin 3 (two login days) becomes unlockable.
  notice="$work/notice-$lang"
  mkdir -p "$notice"
  "$bin" --headless --data-dir "$notice" --frames 2 2>/dev/null >/dev/null
  sqlite3 "$notice/prefs.sqlite" "INSERT OR REPLACE INTO prefs(key, int_value) VALUES
    ('loginDay', 1), ('lastOnlineDate', 2000000101)"
  "$bin" --headless --lang "$lang" --data-dir "$notice" --input "$work/round.txt" --frames 1100 \
    --screenshot "$out/new-skin-$lang.png@1090" 2>/dev/null >/dev/null

  # The back key on the home panel asks before quitting.
  echo "60 back" >"$work/back.txt"
  "$bin" --headless --lang "$lang" --data-dir "$work/quit-$lang" --input "$work/back.txt" \
    --frames 100 --screenshot "$out/quit-$lang.png@90" 2>/dev/null >/dev/null

  # Start, the pause button at the top corner (right, or left for the left hand), then the
  # pause panel's settings button.
  for hand in right left; do
    pause=stage.pause
    [ "$hand" = left ] && pause=stage.pauseLeft
    { tap 100 home.start; tap 140 "$pause"; tap 200 pausePanel.settings; } >"$work/pause-$hand.txt"
    data="$work/pause-$hand-$lang"
    mkdir -p "$data"
    "$bin" --headless --data-dir "$data" --frames 2 2>/dev/null >/dev/null
    sqlite3 "$data/prefs.sqlite" "INSERT OR REPLACE INTO prefs(key, int_value) VALUES
      ('leftHanded', $([ "$hand" = left ] && echo 1 || echo 0))"
    suffix=$([ "$hand" = left ] && echo "-left" || echo "")
    # The right-handed in-stage panel is the round's shot above.
    shots=()
    [ "$hand" = left ] && shots=(--screenshot "$out/stage-left-$lang.png@130")
    "$bin" --headless --lang "$lang" --data-dir "$data" --input "$work/pause-$hand.txt" \
      --frames 240 "${shots[@]}" \
      --screenshot "$out/pause$suffix-$lang.png@180" \
      --screenshot "$out/settings$suffix-$lang.png@235" 2>/dev/null >/dev/null
  done
done
echo "panel screenshots in $out"
