#!/usr/bin/env bash
# `make web`: the browser build in build-web/ (the page, its script and module, the packed
# assets, the web app's manifest, icons and offline worker), from the libraries of
# scripts/deps-web.sh. Serve it with tools/web/serve.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-4}
out=build-web
while IFS='=' read -r name value; do export "$name=$value"; done < <(bash scripts/deps-web.sh)

# Libraries of other versions leave their paths in the cache: it starts anew for new ones.
if [ "$(cat "$out/obj/.prefix" 2>/dev/null)" != "$VANTOREL_WEB_PREFIX" ]; then rm -rf "$out/obj"; fi
mkdir -p "$out/obj" && echo "$VANTOREL_WEB_PREFIX" >"$out/obj/.prefix"
emcmake cmake -S . -B "$out/obj" -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF \
  -DCMAKE_FIND_ROOT_PATH="$VANTOREL_WEB_PREFIX" >/dev/null
cmake --build "$out/obj" -j "$jobs"

# The assets as the game reads them, but for the font: only the glyphs the game's texts use
# (every character of its JSON files, and all of ASCII for numbers and names), a sixth of it.
stage="$out/obj/assets"
rm -rf "$stage" && mkdir -p "$stage"
cp -a assets/. "$stage/"
font=fonts/wqy-microhei.ttc
python3 - "$stage/glyphs.txt" <<'PY'
import pathlib, sys
chars = {chr(c) for c in range(0x20, 0x7f)}
for path in pathlib.Path("assets").rglob("*.json"):
    chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) >= 0x80)
pathlib.Path(sys.argv[1]).write_text("".join(sorted(chars)), encoding="utf-8")
PY
# Debian's fonttools belongs to Debian's python.
/usr/bin/python3 -m fontTools.subset "assets/$font" --font-number=0 --text-file="$stage/glyphs.txt" \
  --output-file="$stage/$font" --layout-features='*' --no-hinting --desubroutinize
rm "$stage/glyphs.txt"

# Packed into one file the page fetches (with a loading bar) and mounts at /assets.
python3 /usr/share/emscripten/tools/file_packager.py "$out/assets.data" --preload "$stage@/assets" \
  --js-output="$out/assets.js" --no-node >/dev/null
cp "$out/obj/vantorel.js" "$out/obj/vantorel.wasm" "$out/"
cp web/index.html web/boot.js web/manifest.webmanifest web/icon-192.png web/icon-512.png "$out/"
# The offline copy is named after what it holds.
build=$(cat "$out"/{index.html,boot.js,vantorel.js,vantorel.wasm,assets.js,assets.data} | sha256sum | cut -c1-12)
sed "s/@BUILD@/$build/" web/sw.js >"$out/sw.js"
echo "web: $out/ (build $build); tools/web/serve $out"
