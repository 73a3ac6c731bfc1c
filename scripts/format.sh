#!/usr/bin/env bash
# Formats the C++ and Java sources with the pinned clang-format (Debian 12's 14), or
# with --check lists the files that differ and fails, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=clang-format-14
files=$(git ls-files -- '*.cpp' '*.h' '*.java')
if [ "${1:-}" = "--check" ]; then
  bad=$(for f in $files; do "$fmt" --style=file "$f" | cmp -s - "$f" || echo "$f"; done)
  if [ -n "$bad" ]; then
    echo "format: these files differ from .clang-format (run make format):" >&2
    echo "$bad" >&2
    exit 1
  fi
else
  echo "$files" | xargs "$fmt" --style=file -i
fi
