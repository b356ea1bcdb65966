#!/usr/bin/env bash
# Builds the 64-bit Windows version of the game on this Debian machine, with Debian's MinGW-w64,
# into build/windows, and the zip a player unpacks and starts by double-click:
# build/windows/Tallowmere-windows.zip (tallowmere.exe, the assets, the libraries' licences).
#
#   ./scripts/build-windows.sh          build the game and the zip
#   ./scripts/build-windows.sh --test   also build the Windows test programs, run them under Wine,
#                                       and start the game under Wine on a virtual display until
#                                       its menu shows (screenshots in build/windows/shots)
#   ./scripts/build-windows.sh --deps-cached   only tells (by its status) whether the libraries
#                                       for Windows are built already, for CI to plan its time
#
# Installs the cross compiler, Wine and the rest with apt when missing. SDL2 and its libraries,
# FreeType, HarfBuzz, libcurl (on Windows' own TLS) and GoogleTest are built for Windows from
# Debian's source packages into build/windows-deps/prefix, once: they are rebuilt only when that
# prefix is missing or their recipe (scripts/windows-deps/build-deps.sh) changed. The game's
# assets come from the desktop build (build/default/assets), baked first.
#
# Environment: TM_JOBS (parallel jobs, default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TM_JOBS:-$(nproc)}
win_build=$root/build/windows
deps=$root/build/windows-deps
prefix=$deps/prefix
desktop=$root/build/default
mode=${1:-build}
case $mode in build|--test|--deps-cached) ;; *) echo "usage: $0 [--test | --deps-cached]" >&2; exit 2 ;; esac

log() { printf '[windows %s] %s\n' "$(date +%H:%M:%S)" "$*"; }
# shellcheck source=deps-common.sh
. "$root/scripts/deps-common.sh"

# The stamp of the prefix holds a digest of everything that shapes it, so a changed recipe
# rebuilds it; without the cross compiler there is nothing to digest (and nothing built).
recipe_stamp() {
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || return 1
  local digest
  digest=$( { cat "$root/scripts/windows-deps/build-deps.sh" "$root/scripts/deps-common.sh" "$root/cmake/MinGW-w64.cmake"
              x86_64-w64-mingw32-g++-posix --version | sed -n 1p; } | sha256sum | cut -c1-16)
  echo "$prefix/.recipe-$digest"
}
if [ "$mode" = --deps-cached ]; then
  stamp=$(recipe_stamp) && [ -f "$stamp" ]
  exit
fi

# --- Packages ------------------------------------------------------------------------------------
"$root/scripts/setup.sh"   # what the desktop build needs; it bakes the assets
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix dpkg-dev ninja-build cmake python3
          librsvg2-bin nlohmann-json3-dev libgtest-dev zip)
[ "$mode" = --test ] && packages+=(wine64 xvfb xauth openbox x11-apps)
install_missing "${packages[@]}"

# --- Dependencies for Windows --------------------------------------------------------------------
stamp=$(recipe_stamp)
if [ ! -f "$stamp" ]; then
  "$root/scripts/windows-deps/build-deps.sh" "$prefix" "$jobs"
  touch "$stamp"
fi

# --- Assets from the desktop build ---------------------------------------------------------------
log "baking assets (desktop build)"
[ -f "$desktop/CMakeCache.txt" ] || cmake --preset default >/dev/null
if cmake --build "$desktop" --target help | grep '^assets:' >/dev/null; then
  cmake --build "$desktop" --target assets -j "$jobs"
fi

# --- Under Wine: its prefix, made while the compiler works ---------------------------------------
export WINEPREFIX=$deps/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
make_wine_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  # Its status tells of the 32-bit half, which Debian's wine64 lacks and nothing here needs.
  wineboot -i >/dev/null 2>&1 || true
  # The server holds the new registry in memory until it ends: wait for that before looking.
  wineserver -w
  [ -f "$WINEPREFIX/system.reg" ] || { log "wineboot made no prefix in $WINEPREFIX"; return 1; }
}
if [ "$mode" = --test ]; then
  log "making the Wine prefix (alongside the build)"
  make_wine_prefix & wine_prefix=$!
fi

# --- The game and its test programs --------------------------------------------------------------
# One build for both, so that the cores never wait for the game's last objects alone; a unity
# build (a few sources compiled as one) reads the engine's and the library headers once per batch,
# which more than halves the time a cold build takes. (There, two sources that each keep a name of
# the same spelling to themselves clash: the compiler names both.)
t0=$SECONDS
tests=OFF targets=(tallowmere)
if [ "$mode" = --test ]; then tests=ON targets+=(test_programs); fi
log "building ${targets[*]} for Windows"
cmake -S "$root" -B "$win_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW-w64.cmake" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DTM_ASSET_DIR="$desktop/assets" -DTM_BUILD_TESTS=$tests -DTM_BUILD_BENCH=OFF >/dev/null
cmake --build "$win_build" -j "$jobs" --target "${targets[@]}"
log "built in $((SECONDS - t0)) s"

# --- The player's folder and zip -----------------------------------------------------------------
package=$win_build/Tallowmere
rm -rf "$package" "$win_build/Tallowmere-windows.zip"
mkdir -p "$package/licences"
x86_64-w64-mingw32-strip -o "$package/tallowmere.exe" "$win_build/tallowmere.exe"
cp -r "$desktop/assets" "$package/assets"
cp "$prefix"/licences/*.txt "$package/licences/"
cp "$root/scripts/windows-deps/README.txt" "$package/README.txt"
(cd "$win_build" && zip -qr -9 Tallowmere-windows.zip Tallowmere)
log "zip: $win_build/Tallowmere-windows.zip ($(stat -c %s "$win_build/Tallowmere-windows.zip") bytes;" \
    "tallowmere.exe $(stat -c %s "$package/tallowmere.exe") bytes)"

[ "$mode" = --test ] || exit 0

# --- Under Wine ----------------------------------------------------------------------------------
wait "$wine_prefix"
wineserver -p60   # one Wine server for every test start, gone a minute after the last
log "running the tests under Wine"
t0=$SECONDS
# Under load Wine's start of a test program can stall for minutes (seen with the platform tests), so a
# failed test runs once more before it counts; the Linux runs give no second chance.
# The soaks (label soak) stay out, as in the presets' runs.
(cd "$win_build" && ctest --output-on-failure -j "$jobs" --repeat until-pass:2 -LE soak)
log "tests ran in $((SECONDS - t0)) s"
t0=$SECONDS
"$root/scripts/windows-deps/menu-under-wine.sh" "$package/tallowmere.exe" "$desktop/tallowmere" "$win_build/shots"
log "started to the menu in $((SECONDS - t0)) s"
