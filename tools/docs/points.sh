# Sourced by the screenshot scripts: taps at the points of tests/data/screen-points.txt (the
# tests press the same ones), as lines of an --input script. Needs $root.
points=$root/tests/data/screen-points.txt
# "X Y" of a named point.
point() {
  local at
  at=$(awk -v name="$1" '$1 == name { print $2, $3 }' "$points")
  [ -n "$at" ] || { echo "$(basename "$0"): no point $1 in $points" >&2; exit 1; }
  echo "$at"
}
# A tap at frame $1 on the point named $2, lifted four frames later.
tap() { echo "$1 down $(point "$2")"; echo "$(($1 + 4)) up"; }
