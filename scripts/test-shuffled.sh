#!/usr/bin/env bash
# Runs every test binary of a build whole, once each, in a shuffled order and without the
# variables CTest sets, so a test that leans on what an earlier one left behind (or on
# CTest's environment) fails here even though CTest, one process per test, hides it.
# Usage: scripts/test-shuffled.sh [BUILD_DIR]   (default build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-test}/tests
binaries=("$dir/engine_tests" "$dir/game_tests" "$dir/app_tests" "$dir/math_binding_tests"
  "$dir/jvm/host_bridge_tests")
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for bin in "${binaries[@]}"; do
  [ -x "$bin" ] || { echo "test-shuffled: $bin is missing (build the tests first)" >&2; exit 1; }
  env -u VANTOREL_ASSETS -u VANTOREL_TEST_DATA -u VANTOREL_BIN -u LSAN_OPTIONS -u ASAN_OPTIONS \
    "$bin" --gtest_shuffle >"$logs/$(basename "$bin").txt" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!binaries[@]}"; do
  bin=${binaries[$i]}
  log="$logs/$(basename "$bin").txt"
  if wait "${pids[$i]}"; then
    echo "test-shuffled: $(basename "$bin") passed ($(grep -o 'seed of [0-9]*' "$log"))"
  else
    failed=1
    echo "test-shuffled: $(basename "$bin") FAILED ($(grep -o 'seed of [0-9]*' "$log");" \
      "rerun with --gtest_shuffle --gtest_random_seed=N):" >&2
    grep -E '^\[  FAILED  \]|Failure$|ERROR: |SUMMARY: ' "$log" | head -40 >&2 || tail -40 "$log" >&2
  fi
done
exit $failed
