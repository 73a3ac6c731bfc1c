#!/usr/bin/env bash
# The browser build's tools and libraries. Installs Debian's emscripten, Chromium and the
# font tools, then builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf (with FreeType), Box2D,
# SQLite, SQLiteCpp and libunibreak for wasm32 from Debian's source packages, once: they are
# kept outside the checkout ($VANTOREL_WEB_CACHE, default /var/cache/vantorel/web), in a folder named by
# the versions of the compiler, the sources and this recipe, so that every clone reuses them.
# Prints the environment the build needs (VAR=VALUE lines) on stdout; the rest goes to stderr.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The header-only libraries are the desktop's.
bash "$here/deps.sh" emscripten dpkg-dev tcl chromium python3-fonttools libfast-float-dev >&2
# The tests' browser driver comes from the npm registry (a Node.js of its own may bring npm).
command -v npm >/dev/null || bash "$here/deps.sh" npm >&2

# Bumped whenever the way a library is built changes.
recipe=5
sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d sqlite3 sqlitecpp libunibreak)
cache_root=${VANTOREL_WEB_CACHE:-/var/cache/vantorel/web}
jobs=${JOBS:-4}

bash "$here/deb-src.sh" libsdl2 >&2
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

emver=$(dpkg-query -W -f='${Version}' emscripten)
key="em$emver-r$recipe"
declare -A version
for s in "${sources[@]}"; do
  # The source version apt would fetch: "Version:" of the first stanza.
  version[$s]=$(apt-cache showsrc "$s" | awk '/^Version:/ {print $2; exit}')
  [ -n "${version[$s]}" ] || { echo "deps-web: no source package $s" >&2; exit 1; }
  key="$key-$s${version[$s]}"
done
key=$(printf '%s' "$key" | sha256sum | cut -c1-16)
top="$cache_root/$key"
prefix="$top/prefix"
# Emscripten's own system libraries are built on first use into a writable cache.
export EM_CACHE="$cache_root/emcache-$emver"
export EM_FROZEN_CACHE=0
# Emscripten's JavaScript tools find acorn and the rest among Debian's node modules.
export NODE_PATH=/usr/share/nodejs

print_env() {
  echo "VANTOREL_WEB_PREFIX=$prefix"
  echo "EM_CACHE=$EM_CACHE"
  echo "EM_FROZEN_CACHE=0"
  echo "NODE_PATH=/usr/share/nodejs"
}
if [ -f "$prefix/.done" ]; then print_env; exit 0; fi

if [ ! -w "$cache_root" ] && ! mkdir -p "$cache_root" 2>/dev/null; then
  "${as_root[@]}" mkdir -p "$cache_root"
  "${as_root[@]}" chown "$(id -u):$(id -g)" "$cache_root"
fi
mkdir -p "$top/src" "$top/build" "$prefix"
# Starts from the system libraries Debian ships built; the variants it lacks are added.
if [ ! -d "$EM_CACHE" ]; then
  cp -a /usr/share/emscripten/cache "$EM_CACHE.part"
  mv "$EM_CACHE.part" "$EM_CACHE"
fi
# Another build of the same key may run at once (two clones): one waits for the other.
exec 9>"$top/.lock"
flock 9
if [ -f "$prefix/.done" ]; then print_env; exit 0; fi
echo "deps-web: building the browser's libraries into $prefix (once)" >&2

unpack() {  # source package -> its unpacked folder
  local s=$1
  if [ ! -d "$top/src/$s" ]; then
    mkdir -p "$top/src/$s.part"
    (cd "$top/src/$s.part" && apt-get source -qq "$s=${version[$s]}" >/dev/null 2>&1) ||
      { echo "deps-web: apt-get source $s=${version[$s]} failed" >&2; exit 1; }
    mv "$top/src/$s.part" "$top/src/$s"
  fi
  find "$top/src/$s" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Emscripten's own SDL 1 headers come first unless told otherwise.
export CFLAGS="-sUSE_SDL=0" CXXFLAGS="-sUSE_SDL=0"

cm() {  # name source-folder cmake-options...
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$top/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$top/build/$name.log" 2>&1 ||
    { tail -n 30 "$top/build/$name.log" >&2; exit 1; }
  cmake --build "$top/build/$name" -j "$jobs" >>"$top/build/$name.log" 2>&1 ||
    { tail -n 30 "$top/build/$name.log" >&2; exit 1; }
  cmake --install "$top/build/$name" >>"$top/build/$name.log" 2>&1
  echo "deps-web: $name built" >&2
}

cm SDL2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

cm freetype "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# PNG and SVG are decoded by the library's own built-in decoders.
cm SDL2_image "$(unpack libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

# Ogg Vorbis through the library's built-in decoder; nothing else is played.
cm SDL2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_CMD=OFF

cm SDL2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF

# As on the desktop: no fused multiply-adds, and Debian's asserts kept.
cm box2d "$(unpack box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DCMAKE_CXX_FLAGS="-sUSE_SDL=0 -ffp-contract=off -UNDEBUG"

# SQLite's single-file source is generated from its tree by its own tcl script.
sqlite_src=$(unpack sqlite3)
if [ ! -f "$top/build/sqlite3/sqlite3.c" ]; then
  mkdir -p "$top/build/sqlite3"
  (cd "$top/build/sqlite3" && env -u CFLAGS -u CXXFLAGS "$sqlite_src/configure" --disable-tcl >sqlite3.log 2>&1 &&
    env -u CFLAGS -u CXXFLAGS make sqlite3.c >>sqlite3.log 2>&1) || { tail -n 30 "$top/build/sqlite3/sqlite3.log" >&2; exit 1; }
fi
(cd "$top/build/sqlite3" &&
  emcc -O2 -sUSE_SDL=0 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o &&
  mkdir -p "$prefix/include" && cp sqlite3.h sqlite3ext.h "$prefix/include/")
echo "deps-web: sqlite3 built" >&2

# SQLiteCpp reports with exceptions, which the game catches: built as the game is.
cm SQLiteCpp "$(unpack sqlitecpp)" -DSQLITECPP_INTERNAL_SQLITE=OFF -DSQLITECPP_RUN_CPPLINT=OFF \
  -DSQLITECPP_RUN_CPPCHECK=OFF -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF \
  -DSQLITE_OMIT_LOAD_EXTENSION=ON -DCMAKE_CXX_FLAGS="-sUSE_SDL=0 -fwasm-exceptions"

# Line breaking: libunibreak's four C files, compiled as its own makefile lists them.
unibreak_src=$(unpack libunibreak)/src
mkdir -p "$top/build/unibreak"
(cd "$top/build/unibreak" &&
  emcc -O2 -sUSE_SDL=0 -c "$unibreak_src"/{linebreak,linebreakdata,linebreakdef,wordbreak}.c &&
  emar rcs "$prefix/lib/libunibreak.a" linebreak.o linebreakdata.o linebreakdef.o wordbreak.o &&
  cp "$unibreak_src"/{linebreak,linebreakdef,wordbreak,wordbreakdef}.h "$prefix/include/")
echo "deps-web: libunibreak built" >&2

touch "$prefix/.done"
print_env
