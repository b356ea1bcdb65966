#!/usr/bin/env bash
# Builds the libraries of the Windows version of the game with MinGW-w64, from Debian's source
# packages, as static libraries into one prefix:
#
#   scripts/windows-deps/build-deps.sh PREFIX JOBS
#
# SDL2, SDL2_image (PNG and JPEG through SDL's built-in stb decoders), SDL2_ttf (FreeType,
# HarfBuzz), SDL2_mixer (WAV, Ogg Vorbis and MP3 through its built-in decoders), libcurl on
# Windows' own TLS (Schannel: no OpenSSL is shipped), and GoogleTest for the test programs.
# Only what the game uses is built: no zlib, no libpng, no codec libraries of their own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
prefix=${1:?usage: $0 PREFIX JOBS}
jobs=${2:-$(nproc)}
deps=$(dirname "$prefix")
toolchain=$root/cmake/MinGW-w64.cmake

log() { printf '[windows %s] %s\n' "$(date +%H:%M:%S)" "$*"; }
dep_cmake=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain")
# shellcheck source=../deps-common.sh
. "$root/scripts/deps-common.sh"

t0=$SECONDS
rm -rf "$prefix" "$deps/build" "$deps/src"
mkdir -p "$deps/src" "$deps/logs" "$prefix/licences"
fetch_sources libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz curl
copy_json_headers

# The order mirrors the browser's: SDL2, FreeType, curl and GoogleTest are independent; HarfBuzz,
# SDL2_image and SDL2_mixer need SDL2 or FreeType; SDL2_ttf needs HarfBuzz.
dep sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_UNINSTALL=ON & a=$!
dep freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON & b=$!
# HTTP(S) only, TLS by Schannel, names resolved on a thread of its own; nothing else linked in.
dep curl "$(srcdir curl)" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_ENABLE_SSL=ON \
  -DHTTP_ONLY=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
  -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF \
  -DUSE_NGHTTP2=OFF -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON -DENABLE_UNIX_SOCKETS=OFF \
  -DPICKY_COMPILER=OFF & c=$!
dep googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON & d=$!
wait_all $a $b
# Without the POSIX thread package HarfBuzz locks with Windows' own critical sections, and its
# installed package asks for no Threads target of the programs that use it.
dep harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON & a=$!
dep sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF & b=$!
dep sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON & e=$!
wait_all $a
dep sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON & a=$!
wait_all $a $b $c $d $e
unrequire_image_codecs

# The licences of what the program links in, shipped beside it.
lic() { cp "$1" "$prefix/licences/$2.txt"; }
lic "$(srcdir libsdl2)/LICENSE.txt" SDL2
lic "$(srcdir libsdl2-image)/LICENSE.txt" SDL2_image
lic "$(srcdir libsdl2-ttf)/LICENSE.txt" SDL2_ttf
lic "$(srcdir libsdl2-mixer)/LICENSE.txt" SDL2_mixer
lic "$(srcdir freetype)/docs/FTL.TXT" FreeType
lic "$(srcdir harfbuzz)/COPYING" HarfBuzz
lic "$(srcdir curl)/COPYING" curl
lic /usr/share/doc/nlohmann-json3-dev/copyright nlohmann-json
lic /usr/share/doc/mingw-w64-common/copyright MinGW-w64-runtime
lic /usr/share/doc/gcc-mingw-w64-base/copyright GCC-runtime
rm -rf "$deps/build" "$deps/src"   # only the prefix is kept
log "dependencies built in $((SECONDS - t0)) s"
