#!/bin/bash
# Screenshots of what a player earns, in English and Chinese, into docs/rewards/: the home
# panel and the stage select of a player in chapter 3 (opened on the chapter's heading, then in the middle of a
# drag's glide towards later stages), both pages of the skin panel and the rank list. Made by
# the real binary headless from a store seeded with sqlite3: stage 25 reached, three stars on
# most stages before it, ten skins owned, four play days.
# Usage: tools/docs/reward-shots.sh [path/to/vantorel]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/vantorel}
out=$root/docs/rewards
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$root/tools/docs/points.sh"
{
  tap 60 home.stars
  # A flick upwards: the list glides on towards later stages.
  echo "130 down 187 150"
  for i in 1 2 3 4 5 6; do echo "$((130 + i)) move 187 $((150 + 50 * i))"; done
  echo "137 up"
  tap 200 panel.close
  tap 260 home.skins
  tap 320 skinPanel.nextPage
  tap 380 panel.close
  tap 440 home.rank
} >"$work/tour.txt"

seed="INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES
  ('stage', 25, NULL), ('maxStage', 25, NULL), ('loginDay', 4, NULL),
  ('lastOnlineDate', 2099001231, NULL), ('curSkin', 9, NULL),
  ('ownSkins', NULL, '{\"skins\":[1,2,3,4,5,6,7,8,9,10]}')"
for s in $(seq 1 24); do
  seed="$seed, ('stageStar-$s', $([ $((s % 5)) = 0 ] && echo 2 || echo 3), NULL)"
done

for lang in eng cn; do
  data="$work/data-$lang"
  "$bin" --headless --data-dir "$data" --frames 2 >/dev/null 2>&1
  sqlite3 "$data/prefs.sqlite" "$seed"
  "$bin" --headless --lang "$lang" --data-dir "$data" --input "$work/tour.txt" --frames 500 \
    --screenshot "$out/home-$lang.png@50" \
    --screenshot "$out/stage-select-$lang.png@120" \
    --screenshot "$out/stage-select-scroll-$lang.png@170" \
    --screenshot "$out/skins-1-$lang.png@310" \
    --screenshot "$out/skins-2-$lang.png@370" \
    --screenshot "$out/rank-$lang.png@495" >/dev/null 2>&1
done
echo "reward screenshots in $out"
