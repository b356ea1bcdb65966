#!/usr/bin/env bash
# Builds the browser version of the game into build/web (index.html, tallowmere.js, .wasm, .data)
# and the folder to put on a web host, build/web/site (only what the host serves).
#
#   ./scripts/build-web.sh           build
#   ./scripts/build-web.sh --serve   build, then serve the site on http://127.0.0.1:8080/
#   ./scripts/build-web.sh --test    build, then run the browser test (web/test/play.mjs)
#
# Installs Debian's emscripten and chromium when missing. SDL2, SDL2_image, SDL2_ttf, SDL2_mixer,
# FreeType and HarfBuzz are built for WebAssembly from Debian's source packages into
# build/web-deps/prefix, once: they are rebuilt only when that prefix is missing or this recipe
# changed. The game's
# assets come from the desktop build (build/default/assets), baked first.
#
# Environment: TM_JOBS (parallel jobs, default: all cores), TM_WEB_PORT (default 8080).
set -euo pipefail
# Under pipefail a reader that stops early (head, grep -q) kills its writer with SIGPIPE and fails
# the pipeline; every pipe here reads its input to the end instead.
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TM_JOBS:-$(nproc)}
web_build=$root/build/web
deps=$root/build/web-deps
prefix=$deps/prefix
desktop=$root/build/default
mode=${1:-build}
case $mode in build|--serve|--test) ;; *) echo "usage: $0 [--serve|--test]" >&2; exit 2 ;; esac

log() { printf '[web %s] %s\n' "$(date +%H:%M:%S)" "$*"; }
dep_cmake=(emcmake cmake)
# shellcheck source=deps-common.sh
. "$root/scripts/deps-common.sh"

# --- Packages ------------------------------------------------------------------------------------
"$root/scripts/setup.sh"   # what the desktop build needs; it bakes the assets the browser loads
packages=(emscripten chromium dpkg-dev ninja-build cmake python3 fonts-dejavu-core nlohmann-json3-dev
          fonttools)
# A machine whose node came from elsewhere has no Debian nodejs package, but a working node and npm.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
install_missing "${packages[@]}"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}   # emcc's link step needs Debian's acorn

# --- Dependencies for WebAssembly ----------------------------------------------------------------
# The stamp holds a digest of everything that shapes the prefix, so a changed recipe rebuilds it.
recipe_digest=$( { sed -n '/^# --- Dependencies/,/^# --- End of dependencies/p' "$0"
                   cat "$root/scripts/deps-common.sh" "$root/scripts/web-sdl2/CMakeLists.txt"
                   emcc --version | sed -n 1p; } |
                 sha256sum | cut -c1-16)
stamp=$prefix/.recipe-$recipe_digest

build_deps() {
  local t0=$SECONDS
  rm -rf "$deps"
  mkdir -p "$deps/src" "$deps/logs" "$prefix"
  fetch_sources libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz
  copy_json_headers

  # SDL2 and FreeType first (independent); then HarfBuzz, SDL2_image and SDL2_mixer side by side;
  # SDL2_ttf last. HarfBuzz shapes text as on the desktop (kerning from the fonts' GPOS tables),
  # so that lines have the same widths and wrap at the same words in both builds.
  dep sdl2 "$root/scripts/web-sdl2" -DSDL2_SOURCE_DIR="$(srcdir libsdl2)" & local a=$!
  dep freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON & local b=$!
  wait_all $a $b
  # No threads in this build: HarfBuzz without its locks, and without -pthread, which would make
  # the whole program need shared memory.
  dep harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON & a=$!
  dep sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF & b=$!
  dep sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON & local c=$!
  wait_all $a
  dep sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON & a=$!
  wait_all $a $b $c
  unrequire_image_codecs
  rm -rf "$deps/build" "$deps/src"   # only the prefix is kept
  touch "$stamp"
  log "dependencies built in $((SECONDS - t0)) s"
}
# --- End of dependencies -------------------------------------------------------------------------

[ -f "$stamp" ] || build_deps

# --- Assets from the desktop build ---------------------------------------------------------------
log "baking assets (desktop build)"
[ -f "$desktop/CMakeCache.txt" ] || cmake --preset default >/dev/null
if cmake --build "$desktop" --target help | grep '^assets:' >/dev/null; then
  cmake --build "$desktop" --target assets tm_web_jpeg -j "$jobs"
fi
mkdir -p "$desktop/assets"

# --- The game ------------------------------------------------------------------------------------
log "building the game for the browser"
t0=$SECONDS
emcmake cmake -S "$root" -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DTM_WEB_ASSET_DIR="$desktop/assets" -DTM_WEB_JPEG_TOOL="$desktop/tools/tm_web_jpeg" -DTM_BUILD_TESTS=OFF -DTM_BUILD_BENCH=OFF >/dev/null
cmake --build "$web_build" -j "$jobs"
log "game built in $((SECONDS - t0)) s: $web_build"
log "published: $web_build/site"
for f in "$web_build"/site/*; do
  case $f in *.gz|*.br) continue ;; esac
  printf '  %-42s %9d bytes, %9d gzip, %9d brotli\n' "${f##*/}" "$(stat -c %s "$f")" \
    "$(stat -c %s "$f.gz")" "$(stat -c %s "$f.br")"
done

case $mode in
  --serve) exec "$root/scripts/web-serve.sh" "$web_build/site" ;;
  --test) exec "$root/scripts/web-test.sh" "$web_build" ;;
esac
